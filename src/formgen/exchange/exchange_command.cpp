/*
 * Carries out the export and import requests of the command line and turns their outcome into
 * messages and an exit status. exchangeCommand refuses contradictory requests with 2 before any
 * disk is opened, then hands over to exportCommand or importCommand. Both run their work inside
 * withDataDisk with exchanging nested in it, so failures of the exchange are worded here and other
 * exceptions travel on outward. Results go to out and complaints to err.
 */
#include "formgen/exchange/exchange_command.h"

#include <functional>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/data_export.h"
#include "formgen/exchange/import_file.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/data_disk.h"
#include "formgen/store/file_names.h"
#include "formgen/store/record_store.h"
#include "platform/outside_text.h"

namespace formsmith {

namespace {

std::string counted(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The failures of the exchange itself, said in plain words; a failure of the
// data disk is withDataDisk's.
int exchanging(std::ostream& err, const std::function<int()>& work) {
  // The handlers print and fall through to the shared return of 1. ImportPending needs its own
  // wording: its commit point has passed, so the promise of an unchanged disk would be false.
  try {
    return work();
  } catch (const ImportError& e) {
    err << "formgen: " << visible(e.file) << (e.line > 0 ? ":" + std::to_string(e.line) : "") << ": " << e.what()
        << "\nformgen: nothing was imported; the data disk is unchanged\n";
  } catch (const ImportPending& e) {
    err << "formgen: the import is recorded on the data disk but could not be finished (" << plainReason(e)
        << "); it is finished when the data disk is next opened\n";
  } catch (const ExportError& e) {
    err << "formgen: cannot write " << visible(e.path.string()) << ": " << plainReason(e)
        << "\nformgen: nothing was exported; the files there are as they were\n";
  }
  return 1;
}

// Only the first count carries the noun: 1 added, 2 changed and 0 unchanged employers give "1
// employer added, 2 changed, 0 unchanged".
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
  out << diskName(drives, settings.dataDriveLetter()) << "\n";
  // Set from inside the nested lambdas, because the status for a signal must replace whatever
  // withDataDisk returns; 0 means no signal came.
  int interrupted = 0;
  const int rc = withDataDisk(drives, settings, {DiskUse::kRead, "exported"}, err, [&](RecordStore& store) {
    return exchanging(err, [&] {
      try {
        const ExportResult r = exportData(store, settings.employerCount, dir);
        for (const std::string& f : r.files) out << visible((dir / f).string()) << "\n";
        out << counted(r.employers, "employer", "employers") << ", " << counted(r.recipients, "recipient", "recipients")
            << "\n";
        for (const std::string& l : r.leftOut) err << "formgen: " << l << "\n";
        // Records left out make the status 1 even though the files were written, so a calling
        // script can notice.
        return r.leftOut.empty() ? 0 : 1;
      } catch (const ExportInterrupted& e) {
        err << "formgen: stopped by signal " << e.signal
            << " before the files were in place: nothing was exported; the files there are as they were\n";
        interrupted = e.signal;
        return 1;
      }
    });
  });
  // Signal 2, for example, ends as status 130.
  return interrupted != 0 ? 128 + interrupted : rc;
}

int importCommand(const Drives& drives, SharedSettings& settings, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err, const ImportOptions& options) {
  out << diskName(drives, settings.dataDriveLetter()) << (options.dryRun ? ", dry run: nothing is written" : "")
      << "\n";
  // Optional so that it can be built inside the try block and still be alive when the lambda below
  // reads from it.
  std::optional<ImportFile> input;
  try {
    // Looked at before the data disk: a file that cannot be imported never holds its lock.
    input.emplace(file);
  } catch (const ImportError& e) {
    err << "formgen: " << visible(e.file) << ": " << e.what() << "\nformgen: nothing was imported\n";
    return 1;
  }
  const DiskOpening opening{options.dryRun ? DiskUse::kRead : DiskUse::kChange, "imported", options.newDisk,
                            ", and --new-disk makes a new one here"};
  return withDataDisk(drives, settings, opening, err, [&](RecordStore& store) {
    return exchanging(err, [&] {
      csv::Reader rows(input->source());
      const ImportResult r = importRows(store, settings, input->name(), rows, options);
      // Printed only once importRows has returned, so an import that throws shows no partial plan.
      for (const std::string& line : r.plan) out << line << "\n";
      out << summaryOf(r, options.dryRun) << "\n";
      return 0;
    });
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
    // With no import file, an empty exportDir means neither action was asked for, which is refused
    // here too.
    if (request.exportDir.empty() || request.update || request.add || request.dryRun || request.newDisk)
      return refuse("--update, --add, --dry-run and --new-disk go with --import");
    return exportCommand(drives, settings, request.exportDir, out, err);
  }
  if (request.update && request.add) return refuse("--update and --add are two different imports: give one");
  ImportOptions options;
  // Both flags together were refused above, so the order of these tests does not matter; with
  // neither, a row matching a stored record is an error.
  options.mode = request.update ? ImportMode::kUpdate : request.add ? ImportMode::kAdd : ImportMode::kNew;
  options.dryRun = request.dryRun;
  options.newDisk = request.newDisk;
  return importCommand(drives, settings, request.importFile, out, err, options);
}

}  // namespace formsmith
