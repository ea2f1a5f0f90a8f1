#include "formgen/store/record_file.h"


namespace formsmith {

RecordFile::RecordFile(const Drives& drives, char drive, std::string name, int recordLength)
    : file_(drives, drive, std::move(name)), length_(recordLength) {}

Record RecordFile::read(int n) const {
  if (n < 1) throw DosError(dos::kBadRecordNumber, "record number below 1");
  ++reads_;
  return Record(file_.read(static_cast<int64_t>(n - 1) * length_, static_cast<size_t>(length_)));
}

void RecordFile::write(int n, const Record& r) {
  if (n < 1) throw DosError(dos::kBadRecordNumber, "record number below 1");
  ++changes_;  // before: a write that fails part-way has changed the file too
  file_.write(static_cast<int64_t>(n - 1) * length_, r.bytes());
}

}  // namespace formsmith
