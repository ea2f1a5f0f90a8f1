#include "formgen/exchange/exchange_command.h"

#include <functional>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/data_export.h"
#include "formgen/exchange/data_import.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/record_store.h"
#include "formgen/error_handler.h"

namespace formsmith {

namespace {

std::string trimmedMessage(int number, char drive) {
  std::string m = errorMessage(number, drive);
  while (!m.empty() && m.front() == ' ') m.erase(m.begin());
  while (!m.empty() && m.back() == ' ') m.pop_back();
  return m;
}

// The record store made ready as the program's opening sequence does it, minus the
// screen: an interrupted operation finished first, a missing EMPDAT.90 counting
// no employers. The record files are opened only by an import about to write, so
// nothing else creates a missing file. Then the work, with every failure turned
// into a message.
int withStore(const Drives& drives, SharedSettings& settings, std::ostream& err,
              const std::function<void(RecordStore&)>& work) {
  RecordStore store(drives, settings);
  try {
    // The data disk's lock, as the screens take it, held until the store goes:
    // never an import or export interleaved with a FORMGEN at work on the disk.
    store.lockDisk();
    store.recover();
    if (std::string kept = store.takeKeptJournal(); !kept.empty())
      err << "formgen: an unfinished change on the data disk failed its check and was kept as " << kept
          << "; look at the last change made before this one\n";
    try {
      store.readEmployerCount();
    } catch (const DosError& e) {
      if (e.number != dos::kFileNotFound) throw;
      settings.employerCount = 0;
    }
    work(store);
    return 0;
  } catch (const DiskInUse& e) {
    err << "formgen: the data disk " << e.directory
        << " is in use by another FORMGEN; run this again when it has quit\n";
  } catch (const JournalPending& e) {
    err << "formgen: the last change on the data disk could not be finished ("
        << trimmedMessage(e.number, settings.dataDriveLetter()) << "); nothing else is written until it is\n";
  } catch (const ImportError& e) {
    err << "formgen: " << e.file << (e.line > 0 ? ":" + std::to_string(e.line) : "") << ": " << e.what()
        << "\nformgen: nothing was imported; the data disk is unchanged\n";
  } catch (const DosError& e) {
    err << "formgen: " << trimmedMessage(e.number, settings.dataDriveLetter()) << " (DOS error " << e.number
        << ": " << e.what() << ")\n";
  }
  return 1;
}

}  // namespace

int exportCommand(const Drives& drives, SharedSettings& settings, const std::filesystem::path& dir,
                  std::ostream& out, std::ostream& err) {
  bool complete = true;
  int rc = withStore(drives, settings, err, [&](RecordStore& store) {
    const ExportResult r = exportData(store, settings.employerCount, dir);
    for (const std::string& f : r.files) out << (dir / f).string() << "\n";
    out << r.employers << " employers, " << r.recipients << " recipients\n";
    for (const std::string& l : r.leftOut) err << "formgen: " << l << "\n";
    complete = r.leftOut.empty();
  });
  return rc == 0 && !complete ? 1 : rc;
}

int importCommand(const Drives& drives, SharedSettings& settings, const std::filesystem::path& file,
                  std::ostream& out, std::ostream& err) {
  return withStore(drives, settings, err, [&](RecordStore& store) {
    const ImportResult r = importFile(store, settings, file);
    if (r.formType == 0) out << r.rows << " employers added\n";
    else out << r.rows << " " << formTag(r.formType) << " recipients added to " << r.employers << " employers\n";
  });
}

}  // namespace formsmith
