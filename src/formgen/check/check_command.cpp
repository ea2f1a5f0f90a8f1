/*
 * Reads the values of the check's options into a CheckRequest and then runs the check on the data
 * disk. checkCommand first turns away options that do not go together, then has the disk opened
 * for reading and hands the store to checkDisk with the kind of report asked for. The number of
 * errors in the summary decides between exit status 0 and 1.
 */
#include "formgen/check/check_command.h"

#include "formgen/check/check_report.h"
#include "formgen/check/disk_check.h"
#include "formgen/store/data_disk.h"

namespace formsmith {

bool CheckRequest::limitTo(std::string_view number, std::string* error) {
  limited = true;
  // Five digits at most keep std::stoi within its range: 99999 still converts and is then refused
  // as too high. Empty text or a sign leaves n at 0, which is refused as well.
  bool digits = !number.empty() && number.size() <= 5;
  for (char c : number) digits = digits && c >= '0' && c <= '9';
  const int n = digits ? std::stoi(std::string(number)) : 0;
  if (n < 1 || n > kHighest16Bit) {
    *error = "option '--employer' needs the record number of an employer, 1 to 32767";
    return false;
  }
  employer = n;
  return true;
}

bool CheckRequest::format(std::string_view name, std::string* error) {
  formatted = true;
  if (name != "text" && name != "csv") {
    *error = "option '--format' is text or csv";
    return false;
  }
  csv = name == "csv";
  return true;
}

int checkCommand(const Drives& drives, SharedSettings settings, const CheckRequest& request, bool alone,
                 std::ostream& out, std::ostream& err) {
  if (!request.asked) {
    err << (request.formatted ? "formgen: --format goes with --check or --history\n"
                              : "formgen: --employer goes with --check, --history or --statements\n");
    return 2;
  }
  if (!alone) {
    err << "formgen: --check runs on its own, without --export, --import, --statements or --script\n";
    return 2;
  }
  return withDataDisk(drives, settings, {DiskUse::kRead, "checked"}, err, [&](RecordStore& store) {
    if (request.employer > settings.employerCount) {
      err << "formgen: there is no employer " << request.employer << ": the data disk holds " << settings.employerCount
          << "\n";
      return 2;
    }
    store.openRecordFilesToRead();
    CheckSummary summary;
    if (request.csv) {
      // CsvReport needs no closing call: leaving this block destroys it, and that writes what it
      // still holds before the flush below.
      CsvReport report(out);
      summary = checkDisk(store, settings.employerCount, request.employer, report);
    } else {
      TextReport report(out);
      summary = checkDisk(store, settings.employerCount, request.employer, report);
      report.end(summary);
    }
    out.flush();
    return summary.errors > 0 ? 1 : 0;
  });
}

}  // namespace formsmith
