#pragma once
// A random-access file of fixed-length records on a drive.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "formgen/store/record_layouts.h"
#include "platform/drives.h"

namespace formsmith {

class RecordFile {
 public:
  // Opens the file, creating it empty when it does not exist.
  RecordFile(const Drives& drives, char drive, std::string name, int recordLength);
  // An existing file for a pass that writes nothing; nullptr when it is missing.
  static std::unique_ptr<RecordFile> openExisting(const Drives& drives, char drive, std::string name, int recordLength);

  const std::string& name() const { return file_.name(); }
  int recordLength() const { return length_; }
  // Record n (from 1); whatever lies past the end reads as zero bytes.
  Record read(int n) const;
  void write(int n, const Record& r);
  int64_t byteLength() const { return file_.length(); }
  std::string readAll() const { return file_.read(0, static_cast<size_t>(file_.length())); }
  // Bytes at an offset, not counted as record reads.
  std::string readBytes(int64_t offset, size_t n) const { return file_.read(offset, n); }
  void readBytesInto(int64_t offset, char* to, size_t n) const { file_.readInto(offset, to, n); }
  // Throws what a write would (a read-only disk, a link).
  void checkWritable() const { file_.checkWritable(); }
  void sync() { file_.sync(); }
  void reopen() {
    file_.reopen();
    ++changes_;
  }
  // Counts the writes and reopenings through this object, so that a copy of its
  // bytes held elsewhere knows it is out of date.
  uint64_t changes() const { return changes_; }

  // Records read so far (the list screens promise one read per move).
  uint64_t readsCount() const { return reads_; }

 private:
  RecordFile(const Drives& drives, char drive, std::string name, int recordLength, bool createMissing);
  DosFile file_;
  int length_;
  mutable uint64_t reads_ = 0;
  uint64_t changes_ = 0;
};

}  // namespace formsmith
