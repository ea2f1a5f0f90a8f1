#include "formgen/store/indexed_forms.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace formsmith {

namespace {

// One read of form records covers at most this many bytes; records no further
// apart than kGapBytes are read in the same read, the records between them
// included, since reading a few unwanted kilobytes costs less than another read.
constexpr size_t kSpanBytes = size_t{1} << 16;
constexpr size_t kGapBytes = size_t{1} << 14;

int16_t integerAt(const char* bytes, int offset) {
  const auto lo = static_cast<uint8_t>(bytes[offset]), hi = static_cast<uint8_t>(bytes[offset + 1]);
  return static_cast<int16_t>(lo | (hi << 8));
}

}  // namespace

IndexedForms::IndexedForms(const RecordFile& index, const RecordFile& forms, int formType, int formRecords,
                           int batchRecords)
    : index_(index),
      forms_(forms),
      formType_(formType),
      formRecords_(formRecords),
      batch_(batchRecords > 0 ? batchRecords
                              : static_cast<int>(std::max<size_t>(
                                    kMostBytes / static_cast<size_t>(index.recordLength() + forms.recordLength()), 1))),
      next_(std::min(batch_, kFirstBatch)),
      indexLength_(static_cast<size_t>(index.recordLength())),
      formLength_(static_cast<size_t>(forms.recordLength())),
      indexBytes_(std::make_unique_for_overwrite<char[]>(static_cast<size_t>(batch_) * indexLength_)),
      formBytes_(std::make_unique_for_overwrite<char[]>(static_cast<size_t>(batch_) * formLength_)),
      span_(std::make_unique_for_overwrite<char[]>(std::max(kSpanBytes, formLength_))),
      hasForm_(static_cast<size_t>(batch_)) {
  wanted_.reserve(static_cast<size_t>(batch_));
}

IndexedForms::Recipient IndexedForms::read(int r, int last) {
  if (r < 1) throw std::out_of_range("record number");
  if (r < first_ || r >= first_ + count_) {
    const int count = r <= oneAtATimeTo_ ? 1 : static_cast<int>(std::clamp<int64_t>(int64_t{last} - r + 1, 1, next_));
    try {
      fill(r, count);
    } catch (const DosError&) {
      count_ = 0;
      if (count == 1) throw;
      oneAtATimeTo_ = r + count - 1;
      fill(r, 1);
    }
  }
  const auto slot = static_cast<size_t>(r - first_);
  Recipient got{{indexBytes_.get() + slot * indexLength_, indexLength_}, {}};
  if (hasForm_[slot]) got.form = {formBytes_.get() + slot * formLength_, formLength_};
  return got;
}

void IndexedForms::fill(int first, int count) {
  count_ = 0;
  index_.readBytesInto(static_cast<int64_t>(first - 1) * static_cast<int64_t>(indexLength_), indexBytes_.get(),
                       static_cast<size_t>(count) * indexLength_);
  ++fileReads_;
  wanted_.clear();
  for (int slot = 0; slot < count; ++slot) {
    const char* record = indexBytes_.get() + static_cast<size_t>(slot) * indexLength_;
    const int number = integerAt(record, recipient::kFormRecordNumber);
    const bool has = integerAt(record, recipient::kFormType) == formType_ && number >= 1 && number <= formRecords_;
    hasForm_[static_cast<size_t>(slot)] = has;
    if (has) wanted_.push_back({number, slot});
  }
  readForms();
  first_ = first;
  count_ = count;
}

void IndexedForms::readForms() {
  const uint64_t readsBefore = fileReads_;
  const auto byRecord = [](const Wanted& a, const Wanted& b) { return a.record < b.record; };
  if (!std::is_sorted(wanted_.begin(), wanted_.end(), byRecord)) std::sort(wanted_.begin(), wanted_.end(), byRecord);
  const auto bytesOf = [this](int64_t records) { return static_cast<size_t>(records) * formLength_; };
  const auto bytesOfAll = [this](size_t records) { return static_cast<uint64_t>(records) * formLength_; };
  for (size_t i = 0; i < wanted_.size();) {
    // The records of one read: wanted_[i .. j), the first at `from`.
    const int from = wanted_[i].record;
    bool inPlace = true;  // records and slots go up together: read straight into the batch
    size_t j = i + 1;
    for (; j < wanted_.size(); ++j) {
      const Wanted& w = wanted_[j];
      const Wanted& before = wanted_[j - 1];
      // (A record wanted twice, by two index records, is no gap.)
      if (bytesOf(w.record - from + 1) > kSpanBytes || bytesOf(std::max(0, w.record - before.record - 1)) > kGapBytes)
        break;
      inPlace = inPlace && w.record == before.record + 1 && w.slot == before.slot + 1;
    }
    const int to = wanted_[j - 1].record;
    const size_t n = bytesOf(to - from + 1);
    const int64_t at = static_cast<int64_t>(from - 1) * static_cast<int64_t>(formLength_);
    if (inPlace) {
      forms_.readBytesInto(at, formBytes_.get() + bytesOf(wanted_[i].slot), n);
    } else {
      forms_.readBytesInto(at, span_.get(), n);
      for (size_t k = i; k < j; ++k)
        std::memcpy(formBytes_.get() + bytesOf(wanted_[k].slot), span_.get() + bytesOf(wanted_[k].record - from),
                    formLength_);
    }
    ++fileReads_;
    i = j;
  }
  // Form records that lie in the order of the index come in reads of the longest
  // span: the next batch stays short, so that what it reads is still in the
  // processor's cache when it prints. Scattered ones are read in many shorter
  // spans, and the longest batch reads the Form File the fewest times.
  const uint64_t inOrderReads = bytesOfAll(wanted_.size()) / kSpanBytes + 2;
  next_ = fileReads_ - readsBefore <= inOrderReads ? std::min(batch_, kFirstBatch) : batch_;
}

}  // namespace formsmith
