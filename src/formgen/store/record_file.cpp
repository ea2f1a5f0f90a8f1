/*
 * Turns 1-based record numbers into byte offsets in a DosFile, counting record reads and changes
 * as it goes. The change count is what lets a cache of these bytes notice that it is stale.
 */
#include "formgen/store/record_file.h"

#include "platform/dos_error.h"

namespace formsmith {

RecordFile::RecordFile(const Drives& drives, char drive, std::string name, int recordLength)
    : RecordFile(drives, drive, std::move(name), recordLength, true) {}

RecordFile::RecordFile(const Drives& drives, char drive, std::string name, int recordLength, bool createMissing)
    : file_(drives, drive, std::move(name), createMissing), length_(recordLength) {}

std::unique_ptr<RecordFile> RecordFile::openExisting(const Drives& drives, char drive, std::string name,
                                                     int recordLength) {
  try {
    return std::unique_ptr<RecordFile>(new RecordFile(drives, drive, std::move(name), recordLength, false));
  } catch (const DosError& e) {
    // Only a missing file becomes nullptr; other DOS errors still reach the caller.
    if (e.number != dos::kFileNotFound) throw;
    return nullptr;
  }
}

Record RecordFile::read(int n) const {
  if (n < 1) throw DosError(dos::kBadRecordNumber, "record number below 1");
  ++reads_;
  // Record 3 of a 108-byte layout starts at offset 216. The widening comes before the
  // multiplication, so large offsets do not overflow an int.
  return Record(file_.read(static_cast<int64_t>(n - 1) * length_, static_cast<size_t>(length_)));
}

void RecordFile::write(int n, const Record& r) {
  if (n < 1) throw DosError(dos::kBadRecordNumber, "record number below 1");
  ++changes_;  // before: a write that fails part-way has changed the file too
  file_.write(static_cast<int64_t>(n - 1) * length_, r.bytes());
}

}  // namespace formsmith
