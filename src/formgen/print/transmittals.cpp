#include "formgen/print/transmittals.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "formgen/store/box_totals.h"
#include "formgen/error_handler.h"
#include "formgen/print/form_printing.h"
#include "formgen/print/number_pictures.h"
#include "formgen/print/printer_control.h"
#include "formgen/print/transmittal_layouts.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/employer_record.h"
#include "formgen/store/record_reader.h"
#include "settings/number_text.h"

namespace formsmith {

namespace {
int recipientCount(const Session& session) {
  return std::max<int>(0, session.employer.integer(employer::kRecipientCount));
}

// Total texts of Box Totals entries 1 .. n.
std::vector<std::string> totalTexts(const BoxTotals& totals, int n) {
  std::vector<std::string> entries(n + 1);
  for (int k = 1; k <= n && k <= BoxTotals::kEntries; ++k) entries[k] = transmittalTotalText(totals.cents(k));
  return entries;
}

// The control number advanced and written back: the record on the disk is the
// one changed, in one transaction, so a cut-off leaves the old number or the new.
// A number of 0 is left as it is; one that has no room to grow (9999999) too,
// but the operator is told, since the next W-3 would carry the same number.
void advanceControlNumber(Session& session) {
  RecordFile& file = session.store.employers();
  Transaction tx = session.store.begin();
  Record record = tx.read(file, session.selection.employers.current());
  const std::string stored(record.text(employer::kControlNumber));
  const std::optional<std::string> next = controlNumberAfterW3(stored);
  if (!next) {
    if (leadingNumber(stored) != 0) showMessageUntilEnter(session.screen, " CONTROL NUMBER " + trimField(stored) + " CANNOT ADVANCE ");
    return;
  }
  record.setText(employer::kControlNumber, *next);
  tx.write(file, session.selection.employers.current(), record);
  tx.commit();
  session.employer = record;
  session.employerInHand = session.selection.employers.current();
}

void endOfJob(Session& session) {
  session.printJob.boxTotals.clear();
  session.printJob.abortFlag = false;
}
// A transmittal: its layout with the employer's record, the total texts by Box
// Totals entry, the text of the statements counted and their Form Type.
void printTransmittal(PrintJob& job, int h, const PrintLayout& layout, const Record& employer,
                      const std::vector<std::string>& totals, std::string_view statements, int formType) {
  printItems(job, layout,
             {.employer = employer.bytes(), .made = totals, .statements = statements, .formType = formType}, h);
}

}  // namespace

void w3Job(Session& session, int formType, PrintRange range) {
  showProcessingForm(session.screen);
  BoxTotals& totals = session.printJob.boxTotals;
  totals.clear();
  RecipientPass pass(session.store, session.store.openRecipientIndex(session.employer));
  PrintJob job(session);
  const std::string progress = "W-3 for " + trimField(formInfo(formType).name);
  const int statements = addUpStatements(pass, formType, range.first, range.last, totals, [&](int r) {
    job.pauseCheck();
    job.showProgress(progress, r - range.first + 1, range.last - range.first + 1);
    return !session.printJob.abortFlag;
  });
  if (statements > 0) {
    const std::vector<std::string> entries = totalTexts(totals, formInfo(formType).fieldCount);
    printTransmittal(job, session.settings.horizontalOffset, w3Layout(formType), session.employer, entries, printedNumber(statements),
                     formType);
    job.ejectWithFormFeedCode();
    job.finish();
    advanceControlNumber(session);
  }
  endOfJob(session);
}

void job1096(Session& session, PrintRange range) {
  showProcessingForm(session.screen);
  BoxTotals& totals = session.printJob.boxTotals;
  totals.clear();
  RecordFile& index = session.store.openRecipientIndex(session.employer);
  if (recipientCount(session) == 0) return;
  RecipientPass pass(session.store, index);
  PrintJob job(session);
  for (int t = 3; t <= kFormTypes; ++t) {
    const std::string progress = "1096 for " + trimField(formInfo(t).name);
    // Once aborted no further 1096 is added up.
    if (session.printJob.abortFlag || !session.printJob.isSelected(t)) continue;
    const int statements = addUpStatements(pass, t, range.first, range.last, totals, [&](int r) {
      job.pauseCheck();
      job.showProgress(progress, r - range.first + 1, range.last - range.first + 1);
      return !session.printJob.abortFlag;
    });
    if (statements > 0) {
      const std::vector<std::string> entries = totalTexts(totals, 2);
      printTransmittal(job, session.settings.horizontalOffset, form1096Layout(), session.employer, entries,
                       countPicture(statements, 4), t);
      job.ejectWithFormFeedCode();
    }
    totals.clear();
  }
  job.finish();
  endOfJob(session);
}

}  // namespace formsmith
