#include "formgen/store/data_disk.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "formgen/store/catalogue.h"
#include "formgen/store/file_names.h"
#include "formgen/store/transaction.h"
#include "platform/outside_text.h"

namespace formsmith {

namespace {

// Why the data drive's directory cannot be a data disk at all, or nothing.
std::optional<std::string> missingDirectory(const Drives& drives, char drive) {
  struct stat st {};
  const std::filesystem::path dir = drives.mappedDirectory(drive);
  if (::stat(dir.c_str(), &st) != 0) return std::string(std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return std::string("not a directory");
  try {
    drives.directory(drive);
  } catch (const DosError&) {
    return std::string("the directory cannot be read");
  }
  return std::nullopt;
}

bool holdsRecordFiles(const Drives& drives, char drive) {
  if (dosfs::exists(drives, drive, kEmployerCountName) || dosfs::exists(drives, drive, kEmployerLayout.fileName))
    return true;
  for (int t = 1; t <= kFormTypes; ++t)
    if (dosfs::exists(drives, drive, formLayout(t).fileName)) return true;
  return false;
}

// The messages, one place for every job.
struct Messages {
  std::string disk;  // "data disk DIR (drive A)"
  char drive;

  std::string unusable(const std::string& why) const {
    return "the " + disk + " cannot be used: " + why + " (--data DIR, or FORMSMITH_DRIVE_" + drive +
           ", names its directory)";
  }
  std::string noRecordFiles(const DiskOpening& o) const {
    return "the " + disk + " holds no record files (" + std::string(kEmployerCountName) + ", " +
           std::string(kEmployerLayout.fileName) + "): nothing is " + o.notDone +
           "; --data DIR names the directory of a data disk" + o.otherwise;
  }
  std::string inUse() const { return "the " + disk + " is in use by another FORMGEN; run this again when it has quit"; }
  std::string unfinished() const {
    return "the last change on the " + disk +
           " is not finished; start formgen on it once, which finishes it, then run this again";
  }
  std::string cannotFinish(const DosError& e) const {
    return "the last change on the " + disk + " could not be finished (" + plainReason(e) +
           "); nothing else is written until it is";
  }
  std::string keptJournal(const std::string& kept) const {
    return "an unfinished change on the " + disk + " failed its check and was kept as " + kept +
           "; look at the last change made before this one";
  }
  std::string failed(const DosError& e, DiskUse use) const {
    return "the " + disk + " cannot be " + (use == DiskUse::kRead ? "read" : "read or written") + ": " + plainReason(e);
  }
};

}  // namespace

std::string diskName(const Drives& drives, char drive) {
  return "data disk " + visible(drives.shownDirectory(drive)) + " (drive " + std::string(1, drive) + ")";
}

int withDataDisk(const Drives& drives, SharedSettings& settings, const DiskOpening& opening, std::ostream& err,
                 const std::function<int(RecordStore&)>& work) {
  const char drive = settings.dataDriveLetter();
  const Messages say{diskName(drives, drive), drive};
  const auto refuse = [&err](const std::string& message) {
    err << "formgen: " << message << "\n";
    return 1;
  };
  // Looked at before the lock: nothing is created where there is no data disk.
  if (auto why = missingDirectory(drives, drive)) return refuse(say.unusable(*why));
  if (!opening.mayBeNew && !holdsRecordFiles(drives, drive)) return refuse(say.noRecordFiles(opening));
  RecordStore store(drives, settings);
  try {
    // The data disk's lock, as the screens take it, held until the store goes:
    // never a job interleaved with a FORMGEN at work on the disk.
    store.lockDisk(opening.use == DiskUse::kChange);
    if (opening.use == DiskUse::kRead) {
      // Finishing it would write; reading past it would show the disk as it was
      // before a change that counts as done.
      if (dosfs::exists(drives, drive, kJournalName)) return refuse(say.unfinished());
    } else {
      store.recover();
      if (const std::string kept = store.takeKeptJournal(); !kept.empty())
        err << "formgen: " << say.keptJournal(kept) << "\n";
    }
    try {
      store.readEmployerCount();
    } catch (const DosError& e) {
      if (e.number != dos::kFileNotFound) throw;
      settings.employerCount = 0;
    }
    return work(store);
  } catch (const DiskInUse&) {
    return refuse(say.inUse());
  } catch (const JournalPending& e) {
    return refuse(say.cannotFinish(e));
  } catch (const DosError& e) {
    return refuse(say.failed(e, opening.use));
  }
}

}  // namespace formsmith
