/*
 * Serves a file's records as views into one buffer that the next read may refill, and finds form
 * records through one such reader for each Form Type a pass asks for. Record counts are taken
 * once, when a reader is made, so a pass keeps to the end the file had then.
 */
#include "formgen/store/record_reader.h"

#include <algorithm>

#include "formgen/store/catalogue.h"

namespace formsmith {

RecordReader::RecordReader(const RecordFile& file)
    : file_(file), length_(static_cast<size_t>(file.recordLength())), zeros_(length_, '\0') {
  // A last record cut short counts: it reads as its bytes and zero bytes after them.
  const int64_t bytes = file.byteLength();
  // Rounded up here and down below: 250 bytes of 100-byte records give 3 records, 2 of them whole.
  records_ = static_cast<int>((bytes + file.recordLength() - 1) / file.recordLength());
  whole_ = static_cast<int>(bytes / file.recordLength());
}

std::string_view RecordReader::read(int n) {
  if (n < 1) throw DosError(dos::kBadRecordNumber, "record number below 1");
  if (n > records_) return zeros_;
  if (n < first_ || n >= first_ + count_) {
    // A new reader has count_ 0, so its first read takes one record, and a block comes only with
    // the next in order.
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
  if (!f.reader) {
    f.reader.emplace(store_.formFile(ref.formType));
    f.stored = f.reader->wholeRecords();
  }
  if (!isStoredForm(ref, f.stored)) return std::nullopt;
  return f.reader->read(ref.number);
}

}  // namespace formsmith
