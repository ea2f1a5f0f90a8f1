#include "formgen/print/transmittals.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "formgen/print/form_printing.h"
#include "formgen/print/number_pictures.h"
#include "formgen/print/printer_control.h"
#include "formgen/print/transmittal_layouts.h"
#include "formgen/state/error_handler.h"
#include "formgen/store/box_totals.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/employer_record.h"
#include "formgen/store/form_totals.h"
#include "formgen/store/record_reader.h"
#include "settings/number_text.h"

namespace formsmith {

namespace {
int recipientCount(const Record& employer) { return std::max<int>(0, employer.integer(employer::kRecipientCount)); }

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
// A preview spends nothing: the next W-3 on paper carries the number a real one
// would.
void advanceControlNumber(const PrintContext& context) {
  if (context.printer.port.isPreview()) return;
  RecordFile& file = context.store.employers();
  Transaction tx = context.store.begin();
  Record record = tx.read(file, context.currentEmployer);
  const std::string stored(record.text(employer::kControlNumber));
  const std::optional<std::string> next = controlNumberAfterW3(stored);
  if (!next) {
    if (leadingNumber(stored) != 0)
      showMessageUntilEnter(context.printer.screen, " CONTROL NUMBER " + trimField(stored) + " CANNOT ADVANCE ");
    return;
  }
  record.setText(employer::kControlNumber, *next);
  tx.write(file, context.currentEmployer, record);
  tx.commit();
  context.employer.take(context.currentEmployer, record);
}

void endOfJob(const PrintContext& context) {
  context.job().boxTotals.clear();
  context.job().abortFlag = false;
}
// A transmittal: its layout with the employer's record, the total texts by Box
// Totals entry, the text of the statements counted and their Form Type.
void printTransmittal(PrintJob& job, int h, const PrintLayout& layout, const Record& employer,
                      const std::vector<std::string>& totals, std::string_view statements, int formType) {
  printItems(job, layout,
             {.employer = employer.bytes(), .made = totals, .statements = statements, .formType = formType}, h);
}

}  // namespace

void w3Job(const PrintContext& context, int formType, PrintRange range) {
  showProcessingForm(context.printer.screen);
  BoxTotals& totals = context.job().boxTotals;
  totals.clear();
  RecipientPass pass(context.store, context.store.openRecipientIndex(context.employer.record));
  PrintJob job(context.printer);
  const std::string progress = "W-3 for " + trimField(formInfo(formType).name);
  const int statements = addUpStatements(pass, formType, range.first, range.last, totals, [&](int r) {
    const bool aborted = job.pauseCheck();
    job.showProgress(progress, r - range.first + 1, range.last - range.first + 1);
    return !aborted;
  });
  if (statements > 0) {
    const std::vector<std::string> entries = totalTexts(totals, formInfo(formType).fieldCount);
    printTransmittal(job, context.settings().horizontalOffset, w3Layout(formType), context.employer.record, entries,
                     printedNumber(statements), formType);
    job.ejectWithFormFeedCode();
    job.finish();
    advanceControlNumber(context);
  }
  endOfJob(context);
}

void job1096(const PrintContext& context, PrintRange range) {
  showProcessingForm(context.printer.screen);
  BoxTotals& totals = context.job().boxTotals;
  totals.clear();
  RecordFile& index = context.store.openRecipientIndex(context.employer.record);
  if (recipientCount(context.employer.record) == 0) return;
  RecipientPass pass(context.store, index);
  PrintJob job(context.printer);
  for (int t = 3; t <= kFormTypes; ++t) {
    const std::string progress = "1096 for " + trimField(formInfo(t).name);
    // Once aborted no further 1096 is added up.
    if (context.job().abortFlag || !context.job().isSelected(t)) continue;
    const int statements = addUpStatements(pass, t, range.first, range.last, totals, [&](int r) {
      const bool aborted = job.pauseCheck();
      job.showProgress(progress, r - range.first + 1, range.last - range.first + 1);
      return !aborted;
    });
    if (statements > 0) {
      const std::vector<std::string> entries = totalTexts(totals, 2);
      printTransmittal(job, context.settings().horizontalOffset, form1096Layout(), context.employer.record, entries,
                       countPicture(statements, 4), t);
      job.ejectWithFormFeedCode();
    }
    totals.clear();
  }
  job.finish();
  endOfJob(context);
}

}  // namespace formsmith
