#include "formgen/exchange/exchange_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/data_export.h"
#include "formgen/exchange/import_file.h"
#include "formgen/exchange/outside_text.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/file_names.h"
#include "formgen/store/record_store.h"

namespace formsmith {

namespace {

std::string counted(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "data disk /home/ann/taxes (drive A)".
std::string diskName(const Drives& drives, char drive) {
  return "data disk " + visible(drives.shownDirectory(drive)) + " (drive " + std::string(1, drive) + ")";
}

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

// The record store made ready as the program's opening sequence does it, minus the
// screen: an interrupted operation finished first, a missing EMPDAT.90 counting
// no employers. The record files are opened only by an import about to write, so
// nothing else creates a missing file. For reading only (a dry run) nothing on
// the disk is written at all, and a change left unfinished there is refused
// rather than finished. Then the work, with every failure turned into a message.
int withStore(const Drives& drives, SharedSettings& settings, bool forReading, std::ostream& err,
              const std::function<void(RecordStore&)>& work) {
  RecordStore store(drives, settings);
  const std::string disk = diskName(drives, settings.dataDriveLetter());
  try {
    // The data disk's lock, as the screens take it, held until the store goes:
    // never an import or export interleaved with a FORMGEN at work on the disk.
    store.lockDisk(!forReading);
    if (forReading) {
      if (dosfs::exists(drives, settings.dataDriveLetter(), kJournalName)) {
        err << "formgen: the last change on the " << disk
            << " is not finished; run formgen, or this without --dry-run, to finish it first\n";
        return 1;
      }
    } else {
      store.recover();
      if (std::string kept = store.takeKeptJournal(); !kept.empty())
        err << "formgen: an unfinished change on the " << disk << " failed its check and was kept as " << kept
            << "; look at the last change made before this one\n";
    }
    try {
      store.readEmployerCount();
    } catch (const DosError& e) {
      if (e.number != dos::kFileNotFound) throw;
      settings.employerCount = 0;
    }
    work(store);
    return 0;
  } catch (const DiskInUse&) {
    err << "formgen: the " << disk << " is in use by another FORMGEN; run this again when it has quit\n";
  } catch (const JournalPending& e) {
    err << "formgen: the last change on the " << disk << " could not be finished (" << plainReason(e)
        << "); nothing else is written until it is\n";
  } catch (const ImportError& e) {
    err << "formgen: " << visible(e.file) << (e.line > 0 ? ":" + std::to_string(e.line) : "") << ": " << e.what()
        << "\nformgen: nothing was imported; the data disk is unchanged\n";
  } catch (const ImportPending& e) {
    err << "formgen: the import is recorded on the " << disk << " but could not be finished (" << plainReason(e)
        << "); it is finished when the data disk is next opened\n";
  } catch (const ExportError& e) {
    err << "formgen: cannot write " << visible(e.path.string()) << ": " << plainReason(e)
        << "\nformgen: nothing was exported; the files there are as they were\n";
  } catch (const DosError& e) {
    err << "formgen: the " << disk << " cannot be " << (forReading ? "read" : "read or written") << ": "
        << plainReason(e) << "\n";
  }
  return 1;
}

// The checks before the data disk is opened: a directory, and one that holds
// record files unless a new data disk may be made there. Nothing is created.
bool diskThere(const Drives& drives, char drive, bool importing, bool newDisk, std::ostream& err) {
  const std::string disk = diskName(drives, drive);
  if (auto why = missingDirectory(drives, drive)) {
    err << "formgen: the " << disk << " cannot be used: " << *why << " (FORMSMITH_DRIVE_" << drive
        << " names its directory)\n";
    return false;
  }
  if (newDisk || holdsRecordFiles(drives, drive)) return true;
  err << "formgen: the " << disk << " holds no record files (EMPDAT.90, EPLR.90): nothing is "
      << (importing ? "imported" : "exported") << "; FORMSMITH_DRIVE_" << drive << " names the directory of a data disk"
      << (importing ? ", and --new-disk makes a new one here" : "") << "\n";
  return false;
}

std::string summaryOf(const ImportResult& r, bool dryRun) {
  const std::string one = r.formType == 0 ? "employer" : formTag(r.formType) + " recipient";
  std::string s = counted(r.added, one, one + "s") + (dryRun ? " to add, " : " added, ") + std::to_string(r.changed) +
                  (dryRun ? " to change, " : " changed, ") + std::to_string(r.unchanged) + " unchanged";
  if (r.formType != 0) s += ", for " + counted(r.employers, "employer", "employers");
  return s + (dryRun ? "; nothing was written" : "");
}

}  // namespace

int exportCommand(const Drives& drives, SharedSettings& settings, const std::filesystem::path& dir, std::ostream& out,
                  std::ostream& err) {
  const char drive = settings.dataDriveLetter();
  out << diskName(drives, drive) << "\n";
  if (!diskThere(drives, drive, false, false, err)) return 1;
  bool complete = true;
  int interrupted = 0;
  int rc = withStore(drives, settings, false, err, [&](RecordStore& store) {
    try {
      const ExportResult r = exportData(store, settings.employerCount, dir);
      for (const std::string& f : r.files) out << visible((dir / f).string()) << "\n";
      out << counted(r.employers, "employer", "employers") << ", " << counted(r.recipients, "recipient", "recipients")
          << "\n";
      for (const std::string& l : r.leftOut) err << "formgen: " << l << "\n";
      complete = r.leftOut.empty();
    } catch (const ExportInterrupted& e) {
      err << "formgen: stopped by signal " << e.signal
          << " before the files were in place: nothing was exported; the files there are as they were\n";
      interrupted = e.signal;
    }
  });
  if (interrupted != 0) return 128 + interrupted;
  return rc == 0 && !complete ? 1 : rc;
}

int importCommand(const Drives& drives, SharedSettings& settings, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err, const ImportOptions& options) {
  const char drive = settings.dataDriveLetter();
  out << diskName(drives, drive) << (options.dryRun ? ", dry run: nothing is written" : "") << "\n";
  std::optional<ImportFile> input;
  try {
    // Looked at before the data disk: a file that cannot be imported never holds its lock.
    input.emplace(file);
  } catch (const ImportError& e) {
    err << "formgen: " << visible(e.file) << ": " << e.what() << "\nformgen: nothing was imported\n";
    return 1;
  }
  if (!diskThere(drives, drive, true, options.newDisk, err)) return 1;
  return withStore(drives, settings, options.dryRun, err, [&](RecordStore& store) {
    csv::Reader rows(input->source());
    const ImportResult r = importRows(store, settings, input->name(), rows, options);
    for (const std::string& line : r.plan) out << line << "\n";
    out << summaryOf(r, options.dryRun) << "\n";
  });
}

int exchangeCommand(const Drives& drives, SharedSettings& settings, const ExchangeRequest& request, std::ostream& out,
                    std::ostream& err) {
  auto refuse = [&](const char* why) {
    err << "formgen: " << why << " (try 'formgen --help')\n";
    return 2;
  };
  if (!request.exportDir.empty() && !request.importFile.empty())
    return refuse("--export and --import run one at a time");
  if (request.importFile.empty()) {
    if (request.exportDir.empty() || request.update || request.add || request.dryRun || request.newDisk)
      return refuse("--update, --add, --dry-run and --new-disk go with --import");
    return exportCommand(drives, settings, request.exportDir, out, err);
  }
  if (request.update && request.add) return refuse("--update and --add are two different imports: give one");
  ImportOptions options;
  options.mode = request.update ? ImportMode::kUpdate : request.add ? ImportMode::kAdd : ImportMode::kNew;
  options.dryRun = request.dryRun;
  options.newDisk = request.newDisk;
  return importCommand(drives, settings, request.importFile, out, err, options);
}

}  // namespace formsmith
