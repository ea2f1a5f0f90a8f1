#pragma once
// Reading the record files without opening them the way the store does, which
// creates a missing file: an export, and an import until it is sure to write,
// leave the data disk exactly as they found it.
#include <string>
#include <vector>

#include "formgen/store/record_layouts.h"
#include "platform/drives.h"

namespace formsmith {

// The file's bytes; empty when it does not exist.
std::string readIfExists(const Drives& drives, char drive, const std::string& name);
// Records 1..count of a record file, read in one go: a missing file, like the part
// past the end, reads as zero bytes.
std::vector<Record> readLiveRecords(const Drives& drives, char drive, const std::string& name, int length, int count);
// Next Form Record Number: the Form File's length divided by its record length,
// plus one.
int nextFormRecordNumber(const Drives& drives, char drive, int formType);

// A record file opened for reading only, its records read one at a time where
// they lie: a missing file holds none.
class RecordsForReading {
 public:
  RecordsForReading(const Drives& drives, char drive, const std::string& name, int length);
  ~RecordsForReading();
  RecordsForReading(const RecordsForReading&) = delete;
  RecordsForReading& operator=(const RecordsForReading&) = delete;
  // Record n (from 1); what lies past the end reads as zero bytes.
  Record read(int n) const;

 private:
  std::string path_;
  int fd_ = -1;
  int length_;
};

}  // namespace formsmith
