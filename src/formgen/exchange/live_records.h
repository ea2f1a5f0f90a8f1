#pragma once
#include <string>
#include <vector>

#include "formgen/store/record_layouts.h"
#include "platform/drives.h"

namespace formsmith {

// Records 1..count of a record file, read in one go and without creating the file:
// a missing file, like the part past the end, reads as zero bytes.
std::vector<Record> readLiveRecords(const Drives& drives, char drive, const std::string& name, int length,
                                    int count);

}  // namespace formsmith
