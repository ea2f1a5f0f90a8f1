/*
 * Runs a print job handed over as a function and turns its outcome into a history entry and a
 * window title. recordJob gets the outcome either from the job's return or from the PrintJobFailed
 * it throws, and both ways pass through record, which builds the entry with historyEntryOf,
 * appends it and sets the title from jobEndTitle. The small helpers translate job kind, range,
 * Form Selection and ending into what the entry holds. Destination and preview state are read from
 * the session's printer port once the job has ended.
 */
#include "formgen/menus/job_record.h"

#include "formgen/state/error_handler.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/record_views.h"
#include "platform/cp437.h"
#include "platform/window_title.h"

namespace formsmith {

namespace {

// A number that is no Form Type gives an empty name, so formInfo is asked only about types that
// exist.
std::string formName(int formType) { return isFormType(formType) ? trimField(formInfo(formType).name) : ""; }

// What each job is called, and what it counts: the history's name, the title's
// (the Form Type's name for a form job), and the unit of formsPrinted.
struct JobWords {
  const char* history;
  // Empty for the form jobs, which makes jobEndTitle take the Form Type's name instead.
  const char* title;
  const char* one;
  const char* many;
};
JobWords wordsOf(PrintJobKind kind) {
  switch (kind) {
    case PrintJobKind::kFormRun: return {"Form Run", "", "form", "forms"};
    case PrintJobKind::kSingleForm: return {"OTHER PRINTING F1", "", "form", "forms"};
    case PrintJobKind::kW3: return {"W-3", "W-3", "form", "forms"};
    case PrintJobKind::k1096: return {"1096", "1096", "form", "forms"};
    case PrintJobKind::kEmployerListing: return {"employer listing", "employer listing", "line", "lines"};
    case PrintJobKind::kSummaries: return {"summaries", "summaries", "line", "lines"};
    case PrintJobKind::kRecipientListing: return {"employee list", "employee list", "line", "lines"};
    case PrintJobKind::kLabels: return {"labels", "labels", "label", "labels"};
    case PrintJobKind::kTestPattern: return {"test pattern", "test pattern", "form", "forms"};
  }
  return {"print job", "print job", "form", "forms"};
}

std::string rangeText(const JobAsked& asked) {
  // A job without a range is described by its prompt's choice, which stays empty when nothing was
  // asked.
  if (!asked.range) return asked.choice;
  const auto [first, last] = *asked.range;
  // An employer without recipients gives the range 1 to 0, which lands here; 5 to 5 reads "record
  // 5" and 3 to 7 "records 3-7".
  if (last < first) return "no records";
  if (first == last) return "record " + std::to_string(first);
  return "records " + std::to_string(first) + "-" + std::to_string(last);
}

std::string selectionText(const JobAsked& asked) {
  std::string text;
  if (!asked.selection) return text;
  // Names come out in Form Type order, whatever order the operator marked them in.
  for (int t = 1; t <= kFormTypes; ++t)
    if (asked.selection->isSelected(t)) text += (text.empty() ? "" : " ") + formName(t);
  return text;
}

JobEnding endingOf(PrintEnd end) {
  switch (end) {
    case PrintEnd::kComplete: return JobEnding::kComplete;
    case PrintEnd::kStoppedByEsc: return JobEnding::kStopped;
    case PrintEnd::kPrinterFailure: return JobEnding::kPrinterFailure;
    case PrintEnd::kNothingToPrint: return JobEnding::kNothingToPrint;
  }
  return JobEnding::kComplete;
}

// The employer's name and federal ID as the screens show them: the record in
// hand when it is that employer's, else read again; left out when it cannot be.
void nameEmployer(Session& session, HistoryEntry& e) {
  if (e.employer <= 0) return;
  // A failed read must not cost the history its entry, so the DosError ends here and the entry
  // goes on without the employer's name and ID.
  try {
    const Record record =
        session.employer.number == e.employer ? session.employer.record : session.store.readEmployer(e.employer);
    const EmployerView view(record);
    e.employerName = cp437::toUtf8(trimField(view.name()));
    e.federalId = cp437::toUtf8(trimField(view.fedId()));
  } catch (const DosError&) {}
}

// The entry appended and the title set; false when the history could not be written.
bool record(Session& session, const JobAsked& asked, const PrintOutcome& outcome, const std::string& failure) {
  const bool preview = session.printer.port.isPreview();
  // Written before the title is composed, since the title has to say whether the writing worked.
  const HistoryWrite w = appendHistory(session.drives, session.settings.dataDriveLetter(),
                                       historyEntryOf(session, asked, outcome, failure));
  std::string title = "FORMGEN - " + jobEndTitle(outcome, preview);
  if (!w.written) title += ", HISTORY NOT WRITTEN";
  session.screen.console.setTitleUntilKey(
      title, dataDriveTitle("FORMGEN", session.settings.dataDriveLetter(), session.drives));
  return w.written;
}

}  // namespace

HistoryEntry historyEntryOf(Session& session, const JobAsked& asked, const PrintOutcome& outcome,
                            const std::string& failure) {
  HistoryEntry e;
  e.job = wordsOf(outcome.job).history;
  // An outcome that leaves the employer at 0 takes the one asked for; this is settled first
  // because nameEmployer reads e.employer.
  e.employer = outcome.employer != 0 ? outcome.employer : asked.employer;
  nameEmployer(session, e);
  e.range = rangeText(asked);
  e.form = formName(outcome.formType);
  e.selection = selectionText(asked);
  e.forms = outcome.formsPrinted;
  e.lastForm = outcome.lastRecord;
  e.pages = outcome.pages;
  e.bytes = outcome.bytes;
  const PrinterPort& port = session.printer.port;
  e.destination = port.destination();
  e.requestId = spoolerRequestId(port.jobOutput());
  e.ending = endingOf(outcome.end);
  e.preview = port.isPreview();
  e.note = failure;
  return e;
}

std::string jobEndTitle(const PrintOutcome& outcome, bool preview) {
  const JobWords words = wordsOf(outcome.job);
  std::string text = *words.title ? words.title : formName(outcome.formType);
  const int n = outcome.formsPrinted;
  // One gives "1 form printed", 0 and 3 give "0 forms printed" and "3 forms printed".
  const std::string printed = std::to_string(n) + " " + (n == 1 ? words.one : words.many) + " printed";
  switch (outcome.end) {
    case PrintEnd::kComplete: text += outcome.job == PrintJobKind::kTestPattern ? ": printed" : ": " + printed; break;
    // The count is added only when something was printed: "W-2: stopped by Esc" for 0, "W-2:
    // stopped by Esc, 3 forms printed" for 3.
    case PrintEnd::kStoppedByEsc: text += ": stopped by Esc" + (n > 0 ? ", " + printed : ""); break;
    case PrintEnd::kPrinterFailure: text += ": printer failure" + (n > 0 ? ", " + printed : ""); break;
    case PrintEnd::kNothingToPrint: text += ": nothing to print"; break;
  }
  return preview ? text + " (preview)" : text;
}

PrintOutcome recordJob(Session& session, const JobAsked& asked, const std::function<PrintOutcome()>& job) {
  PrintOutcome outcome;
  try {
    outcome = job();
  } catch (const PrintJobFailed& failed) {
    // The error handler shows the failure and waits for a key; the title says
    // whether the history has it.
    record(session, asked, failed.outcome, failed.what());
    // The same exception goes on, so a caller can still read its outcome, as runForms does to keep
    // the forms already printed.
    throw;
  }
  if (!record(session, asked, outcome, "")) showMessageUntilEnter(session.screen, " HISTORY NOT WRITTEN ");
  return outcome;
}

}  // namespace formsmith
