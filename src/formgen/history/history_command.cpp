/*
 * Lists the print history of the data disk, as text for reading or as CSV rows. The command opens
 * the disk for reading, takes in the whole history, drops the entries of other employers when one
 * is asked for, and hands the rest to one of the two listing functions. The listing goes to out,
 * while complaints go to err, so that a redirected listing holds nothing else.
 */
#include "formgen/history/history_command.h"

#include "formgen/exchange/csv.h"
#include "formgen/store/data_disk.h"
#include "formgen/store/employer_match.h"
#include "formgen/store/record_store.h"
#include "formgen/store/record_views.h"
#include "platform/cp437.h"

namespace formsmith {

namespace {

// The employer's part of an entry's first line: ", employer 2: ACME, federal ID 12-3456789".
std::string employerText(const HistoryEntry& e) {
  // An entry without a number but with a name still gets its part, as ", employer: ACME"; a
  // federal ID alone does not bring one about.
  if (e.employer == 0 && e.employerName.empty()) return "";
  std::string text = ", employer";
  if (e.employer != 0) text += " " + std::to_string(e.employer);
  if (!e.employerName.empty()) text += ": " + e.employerName;
  if (!e.federalId.empty()) text += ", federal ID " + e.federalId;
  return text;
}

// Joins whichever of the form, range and selection are set, in that order, with commas between
// them; "-" keeps the line from ending empty when none is.
std::string askedText(const HistoryEntry& e) {
  std::string text;
  for (const std::string* part : {&e.form, &e.range, &e.selection})
    if (!part->empty()) text += (text.empty() ? "" : ", ") + *part;
  return text.empty() ? "-" : text;
}

std::string plural(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string destinationText(const HistoryEntry& e) {
  std::string text = e.destination.empty() ? "LPT1.PRN" : e.destination;
  if (!e.requestId.empty()) text += ", request id " + e.requestId;
  return text;
}

}  // namespace

void listHistoryText(std::ostream& out, const std::vector<HistoryEntry>& entries) {
  for (const HistoryEntry& e : entries) {
    out << e.when << "  " << e.job << employerText(e) << "\n"
        << "  asked    " << askedText(e) << "\n"
        << "  printed  " << plural(e.forms, "form", "forms") << ", " << plural(e.pages, "page", "pages") << ", "
        << plural(e.bytes, "byte", "bytes") << (e.lastForm > 0 ? ", last form " + std::to_string(e.lastForm) : "")
        << "\n"
        << "  to       " << destinationText(e) << "\n"
        << "  ended    " << endingText(e) << "\n";
  }
}

void listHistoryCsv(std::ostream& out, const std::vector<HistoryEntry>& entries) {
  // The names here and the values of each row below are matched by position alone, so a column
  // added or moved in one must be added or moved in the other.
  out << csv::line({"when", "job", "employer", "employer_name", "employer_federal_id", "form", "range", "selection",
                    "forms", "last_form", "pages", "bytes", "destination", "request_id", "ended", "preview", "note"});
  // Indexed by the value of JobEnding, so the order must stay that of the ending names in the
  // history file, where printer-failure is the third as it is here.
  const char* const kEnded[] = {"complete", "stopped", "printer failure", "nothing to print"};
  // An employer or last form of 0 means none and leaves its cell empty, while counts of 0 are
  // written as 0. An empty destination stays empty here, where the text listing puts LPT1.PRN.
  for (const HistoryEntry& e : entries)
    out << csv::line({e.when, e.job, e.employer ? std::to_string(e.employer) : "", e.employerName, e.federalId, e.form,
                      e.range, e.selection, std::to_string(e.forms), e.lastForm ? std::to_string(e.lastForm) : "",
                      std::to_string(e.pages), std::to_string(e.bytes), e.destination, e.requestId,
                      kEnded[static_cast<size_t>(e.ending)], e.preview ? "yes" : "no", e.note});
}

int historyCommand(const Drives& drives, SharedSettings settings, const HistoryRequest& request, std::ostream& out,
                   std::ostream& err) {
  // Opened to read, as the check opens it: no listing while a FORMGEN holds the
  // disk, and nothing written, not even a journal's replay.
  const DiskOpening opening{.use = DiskUse::kRead, .notDone = "listed"};
  return withDataDisk(drives, settings, opening, err, [&](RecordStore& store) {
    HistoryRead history = readHistory(drives, store.drive());
    if (request.employer > 0) {
      // Checked before anything is written to out, so a refused number leaves the listing empty.
      if (request.employer > settings.employerCount) {
        err << "formgen: there is no employer " << request.employer << ": the data disk holds "
            << settings.employerCount << "\n";
        return 2;
      }
      store.openRecordFilesToRead();
      // Whose each entry is, found as the forms kept as printed are found: so
      // that an employer whose record number moved with a later insertion keeps
      // its entries, and two of one federal ID keep theirs apart.
      const std::vector<EmployerKey> now = employerKeysNow(store, settings.employerCount, true);
      // The number saved in the entry is not consulted, yet it is the one listed: an employer that
      // was 2 when printing and is 3 now is found by asking for 3, and its old entries still say
      // employer 2.
      std::erase_if(history.entries, [&](const HistoryEntry& e) {
        return employerNow({e.federalId, e.employerName}, now) != request.employer;
      });
    }
    if (request.csv) {
      listHistoryCsv(out, history.entries);
    } else {
      // Counts what is left after the filter. The CSV listing has no such heading, so its first
      // line is the header row.
      out << "Print history of the " << diskName(drives, store.drive()) << ": "
          << plural(static_cast<int64_t>(history.entries.size()), "entry", "entries") << "\n";
      listHistoryText(out, history.entries);
    }
    // Counted over the whole history file, whichever employer was asked for, since a damaged line
    // cannot be matched to one. The status stays 0.
    if (history.passedOver > 0)
      err << "formgen: " << plural(history.passedOver, "line", "lines") << " of " << kHistoryName
          << " cut off or damaged, passed over\n";
    out.flush();
    return 0;
  });
}

}  // namespace formsmith
