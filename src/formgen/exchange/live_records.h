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
std::vector<Record> readLiveRecords(const Drives& drives, char drive, const std::string& name, int length,
                                    int count);
// Next Form Record Number: the Form File's length divided by its record length,
// plus one.
int nextFormRecordNumber(const Drives& drives, char drive, int formType);

}  // namespace formsmith
