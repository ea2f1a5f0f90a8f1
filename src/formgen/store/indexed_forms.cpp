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
      formLength_(static_cast<size_t>(forms.recordLength())) {
  for (Batch& b : batches_) {
    b.indexBytes = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(batch_) * indexLength_);
    b.formBytes = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(batch_) * formLength_);
    b.span = std::make_unique_for_overwrite<char[]>(std::max(kSpanBytes, formLength_));
    b.hasForm.resize(static_cast<size_t>(batch_));
    b.wanted.reserve(static_cast<size_t>(batch_));
  }
}

IndexedForms::Recipient IndexedForms::read(int r, int last) {
  if (r < 1) throw std::out_of_range("record number");
  if (r < current_->first || r >= current_->first + current_->count) {
    bool ready = false;
    if (reading_) {
      reading_ = false;
      if (aheadFirst_ == r) {
        try {
          worker_->wait();
          ready = true;
        } catch (const DosError&) {
          // Read again here, where a failure stops the pass at its record.
        }
      } else {
        worker_->settle();  // a batch the pass does not want after all
      }
    }
    if (ready) {
      std::swap(current_, ahead_);
      fileReads_ += current_->reads;
      next_ = current_->inOrder ? std::min(batch_, kFirstBatch) : batch_;
    } else {
      fillNow(r, last);
    }
    readAhead(last);
  }
  const Batch& b = *current_;
  const auto slot = static_cast<size_t>(r - b.first);
  Recipient got{{b.indexBytes.get() + slot * indexLength_, indexLength_}, {}};
  if (b.hasForm[slot]) got.form = {b.formBytes.get() + slot * formLength_, formLength_};
  // The records a few forms on, written by the thread that read them, start on
  // their way to this processor's cache while this form prints.
  if (const size_t ahead = slot + kPrefetchAhead; ahead < static_cast<size_t>(b.count)) {
    const char* index = b.indexBytes.get() + ahead * indexLength_;
    const char* form = b.formBytes.get() + ahead * formLength_;
    for (size_t k = 0; k < indexLength_; k += 64) __builtin_prefetch(index + k);
    for (size_t k = 0; k < formLength_; k += 64) __builtin_prefetch(form + k);
  }
  return got;
}

void IndexedForms::fillNow(int r, int last) {
  const int count = r <= oneAtATimeTo_ ? 1 : static_cast<int>(std::clamp<int64_t>(int64_t{last} - r + 1, 1, next_));
  try {
    fill(*current_, r, count);
  } catch (const DosError&) {
    if (count == 1) throw;
    oneAtATimeTo_ = r + count - 1;
    fill(*current_, r, 1);
  }
  fileReads_ += current_->reads;
  next_ = current_->inOrder ? std::min(batch_, kFirstBatch) : batch_;
}

void IndexedForms::readAhead(int last) {
  const int first = current_->first + current_->count;
  if (first > last || first <= oneAtATimeTo_) return;
  const int count = static_cast<int>(std::min<int64_t>(int64_t{last} - first + 1, next_));
  if (!worker_) worker_ = std::make_unique<BackgroundWorker>();
  Batch& ahead = *ahead_;
  aheadFirst_ = first;
  worker_->start([this, &ahead, first, count] { fill(ahead, first, count); });
  reading_ = true;
}

void IndexedForms::fill(Batch& b, int first, int count) const {
  b.count = 0;
  b.reads = 0;
  index_.readBytesInto(static_cast<int64_t>(first - 1) * static_cast<int64_t>(indexLength_), b.indexBytes.get(),
                       static_cast<size_t>(count) * indexLength_);
  ++b.reads;
  b.wanted.clear();
  for (int slot = 0; slot < count; ++slot) {
    const char* record = b.indexBytes.get() + static_cast<size_t>(slot) * indexLength_;
    const int number = integerAt(record, recipient::kFormRecordNumber);
    const bool has = integerAt(record, recipient::kFormType) == formType_ && number >= 1 && number <= formRecords_;
    b.hasForm[static_cast<size_t>(slot)] = has;
    if (has) b.wanted.push_back({number, slot});
  }
  readForms(b);
  b.first = first;
  b.count = count;
}

void IndexedForms::readForms(Batch& b) const {
  std::vector<Wanted>& wanted = b.wanted;
  const auto byRecord = [](const Wanted& x, const Wanted& y) { return x.record < y.record; };
  if (!std::is_sorted(wanted.begin(), wanted.end(), byRecord)) std::sort(wanted.begin(), wanted.end(), byRecord);
  const auto bytesOf = [this](int64_t records) { return static_cast<size_t>(records) * formLength_; };
  uint64_t reads = 0;
  for (size_t i = 0; i < wanted.size();) {
    // The records of one read: wanted[i .. j), the first at `from`.
    const int from = wanted[i].record;
    bool inPlace = true;  // records and slots go up together: read straight into the batch
    size_t j = i + 1;
    for (; j < wanted.size(); ++j) {
      const Wanted& w = wanted[j];
      const Wanted& before = wanted[j - 1];
      // (A record wanted twice, by two index records, is no gap.)
      if (bytesOf(w.record - from + 1) > kSpanBytes || bytesOf(std::max(0, w.record - before.record - 1)) > kGapBytes)
        break;
      inPlace = inPlace && w.record == before.record + 1 && w.slot == before.slot + 1;
    }
    const int to = wanted[j - 1].record;
    const size_t n = bytesOf(to - from + 1);
    const int64_t at = static_cast<int64_t>(from - 1) * static_cast<int64_t>(formLength_);
    if (inPlace) {
      forms_.readBytesInto(at, b.formBytes.get() + bytesOf(wanted[i].slot), n);
    } else {
      forms_.readBytesInto(at, b.span.get(), n);
      for (size_t k = i; k < j; ++k)
        std::memcpy(b.formBytes.get() + bytesOf(wanted[k].slot), b.span.get() + bytesOf(wanted[k].record - from),
                    formLength_);
    }
    ++reads;
    i = j;
  }
  b.reads += reads;
  // Form records that lie in the order of the index come in reads of the longest
  // span: the next batch stays short, so that what it reads is still in the
  // processor's cache when it prints. Scattered ones are read in many shorter
  // spans, and the longest batch reads the Form File the fewest times.
  b.inOrder = reads <= static_cast<uint64_t>(wanted.size()) * formLength_ / kSpanBytes + 2;
}

}  // namespace formsmith
