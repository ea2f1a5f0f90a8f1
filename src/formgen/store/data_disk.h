#pragma once
// The data disk as a job without the screens opens it: the one way in for the
// export, the import, the check and the statements, and for any later job of
// the kind. Two kinds of opening:
//   - to read (an export, a check, statements, a dry run): the lock taken as
//     reading takes it (the lock file left as it is), nothing on the disk
//     written, and an unfinished last change (a journal) refused, never replayed;
//   - to change (an import): the lock taken, an unfinished change finished
//     first, the work then one transaction of its own.
// Either way a missing EMPDAT.90 counts no employers, and every failure is said
// on err in plain words from one table of messages, never with a DOS number.
#include <functional>
#include <ostream>
#include <string>

#include "formgen/store/record_store.h"
#include "platform/drives.h"
#include "settings/shared_settings.h"

namespace formsmith {

enum class DiskUse { kRead, kChange };

struct DiskOpening {
  DiskUse use = DiskUse::kRead;
  // What a refusal leaves undone, for the messages: "exported", "checked".
  const char* notDone = "read";
  // The directory may hold no record files yet (import --new-disk).
  bool mayBeNew = false;
  // Said after the refusal of a directory without record files.
  const char* otherwise = "";
};

// "data disk /home/ann/taxes (drive A)", the directory shown with every control
// character as an escape.
std::string diskName(const Drives& drives, char drive);

// Opens the data disk of the settings and runs the work on it; the exit status
// is the work's, or 1 when the disk cannot be opened or a failure (a DosError)
// ends the work, with the message on err. The Employer Count is in the settings
// when the work starts. Record files are not opened: the work opens them, for
// reading (openRecordFilesToRead) unless it changes the disk.
int withDataDisk(const Drives& drives, SharedSettings& settings, const DiskOpening& opening, std::ostream& err,
                 const std::function<int(RecordStore&)>& work);

}  // namespace formsmith
