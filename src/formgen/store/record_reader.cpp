/*
 * Turns record numbers into views of bytes held in memory, going to the disk when the record asked
 * for is not held. RecipientPass takes a FormRef from an index record's bytes, and FormReaders
 * checks it against the Form File before any offset is computed from it. RecordReader holds one
 * block at a time; FormReaders holds many, and its blocks, order_ and kept_ have to change
 * together.
 */
#include "formgen/store/record_reader.h"

#include <algorithm>

#include "formgen/store/catalogue.h"

namespace formsmith {

RecordReader::RecordReader(const RecordFile& file)
    : file_(file), length_(static_cast<size_t>(file.recordLength())), zeros_(length_, '\0') {
  // A last record cut short counts: it reads as its bytes and zero bytes after them.
  const int64_t bytes = file.byteLength();
  // Rounded up here and down for whole_: 250 bytes of 100-byte records give 3 records, 2 of them
  // whole.
  records_ = static_cast<int>((bytes + file.recordLength() - 1) / file.recordLength());
  whole_ = static_cast<int>(bytes / file.recordLength());
}

std::string_view RecordReader::read(int n) {
  if (n < 1) throw DosError(dos::kBadRecordNumber, "record number below 1");
  if (n > records_) return zeros_;
  if (n < first_ || n >= first_ + count_) {
    // With count_ still 0 the first read takes one record, and the next in order starts a full
    // block: for 128-byte records, read(1) fetches record 1 and read(2) fetches 2 to 513.
    const bool onwards = count_ > 0 && n == first_ + count_;
    const size_t bytes = onwards ? std::max(kBlockBytes, length_) : length_;
    count_ = std::min(static_cast<int>(bytes / length_), records_ - n + 1);
    first_ = n;
    block_.resize(static_cast<size_t>(count_) * length_);
    file_.readBytesInto(static_cast<int64_t>(n - 1) * static_cast<int64_t>(length_), block_.data(), block_.size());
  }
  return {block_.data() + static_cast<size_t>(n - first_) * length_, length_};
}

RecipientPass::Recipient RecipientPass::recipient(int r) {
  const std::string_view bytes = index_.read(r);
  return {bytes, formRefOf(bytes)};
}

std::optional<std::string_view> FormReaders::form(FormRef ref) {
  // A Form File a read-only opening left closed is missing from the disk.
  if (!store_.hasFormFile(ref.formType)) return std::nullopt;
  Forms& f = forms_[static_cast<size_t>(ref.formType - 1)];
  if (!f.file) {
    f.file = &store_.formFile(ref.formType);
    f.stored = static_cast<int>(f.file->byteLength() / f.file->recordLength());
  }
  if (!isStoredForm(ref, f.stored)) return std::nullopt;
  const size_t length = static_cast<size_t>(f.file->recordLength());
  const int perBlock = static_cast<int>(std::max<size_t>(1, kBlockBytes / length));
  // For 500-byte records a block holds 32, so record 70 is in block 2, which starts at record 65,
  // at byte 2500 of it.
  const int block = (ref.number - 1) / perBlock, first = block * perBlock + 1;
  auto at = f.blocks.find(block);
  if (at == f.blocks.end()) {
    const size_t bytes = static_cast<size_t>(std::min(perBlock, f.stored - first + 1)) * length;
    const bool onwards = block == f.last + 1;
    if (kept_ + bytes > kMostKeptBytes && !onwards) {
      // f.last stays as it was, so a stray record does not move the point the pass goes on from.
      alone_.resize(length);
      f.file->readBytesInto(static_cast<int64_t>(ref.number - 1) * static_cast<int64_t>(length), alone_.data(), length);
      return alone_;
    }
    while (kept_ + bytes > kMostKeptBytes && !order_.empty()) {
      auto& blocks = forms_[static_cast<size_t>(order_.front().first - 1)].blocks;
      // Each entry of order_ has its block in a map, so the find needs no test.
      const auto gone = blocks.find(order_.front().second);
      kept_ -= gone->second.size();
      blocks.erase(gone);
      order_.pop_front();
    }
    // Read before the bookkeeping changes: a read that throws leaves kept_, the blocks and order_
    // agreeing.
    std::string read(bytes, '\0');
    f.file->readBytesInto(static_cast<int64_t>(first - 1) * static_cast<int64_t>(length), read.data(), bytes);
    kept_ += bytes;
    at = f.blocks.emplace(block, std::move(read)).first;
    order_.emplace_back(ref.formType, block);
  }
  f.last = block;
  return std::string_view(at->second).substr(static_cast<size_t>(ref.number - first) * length, length);
}

}  // namespace formsmith
