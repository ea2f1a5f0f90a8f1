#include "formgen/print/transmittals.h"
#include "formgen/store/record_views.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "formgen/print/form_printing.h"
#include "formgen/print/job_steps.h"
#include "formgen/print/number_pictures.h"
#include "formgen/print/printer_control.h"
#include "formgen/print/transmittal_layouts.h"
#include "formgen/store/box_totals.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/employer_record.h"
#include "formgen/store/form_totals.h"
#include "formgen/store/record_reader.h"
#include "settings/number_text.h"

namespace formsmith {

namespace {
// Total texts of Box Totals entries 1 .. n.
std::vector<std::string> totalTexts(const BoxTotals& totals, int n) {
  std::vector<std::string> entries(n + 1);
  for (int k = 1; k <= n && k <= BoxTotals::kEntries; ++k) entries[k] = transmittalTotalText(totals.cents(k));
  return entries;
}

// The control number advanced and written back: the record on the disk is the
// one changed, in one transaction, so a cut-off leaves the old number or the new.
// A number of 0 is left as it is; one that has no room to grow (9999999) too,
// and named in the outcome, since the next W-3 would carry the same number.
// A preview spends nothing: the next W-3 on paper carries the number a real one
// would.
void advanceControlNumber(const PrintContext& context, PrintOutcome& outcome) {
  if (context.printer.port.isPreview()) return;
  RecordFile& file = context.store.employers();
  Transaction tx = context.store.begin();
  Record record = tx.read(file, context.currentEmployer);
  const std::string stored(record.text(employer::kControlNumber));
  const std::optional<std::string> next = controlNumberAfterW3(stored);
  if (!next) {
    if (leadingNumber(stored) != 0) outcome.controlNumberHeld = trimField(stored);
    return;
  }
  record.setText(employer::kControlNumber, *next);
  tx.write(file, context.currentEmployer, record);
  tx.commit();
  context.employer.take(context.currentEmployer, record);
}

// A transmittal: its layout with the employer's record, the total texts by Box
// Totals entry, the text of the statements counted and their Form Type.
void printTransmittal(PrintJob& job, int h, const PrintLayout& layout, const Record& employer,
                      const std::vector<std::string>& totals, std::string_view statements, int formType) {
  printItems(job, layout,
             {.employer = employer.bytes(), .made = totals, .statements = statements, .formType = formType}, h);
}

// The statements of one Form Type added up with a Pause Check before each;
// nothing when Esc stopped the pass, as its totals would not be those of the
// statements.
std::optional<int> passOver(PrintJob& job, RecipientPass& pass, int formType, PrintRange range, BoxTotals& totals,
                            const std::string& progress) {
  const int statements = addUpStatements(pass, formType, range.first, range.last, totals, [&](int r) {
    const bool stopped = job.pauseCheck();
    job.showProgress(progress, r - range.first + 1, range.last - range.first + 1);
    return !stopped;
  });
  if (job.stopped()) return std::nullopt;
  return statements;
}

}  // namespace

PrintOutcome w3Job(const PrintContext& context, int formType, PrintRange range) {
  showProcessingForm(context.printer.screen);
  RecipientPass pass(context.store, context.store.openRecipientIndex(context.employer.record));
  PrintJob job(context.printer);
  const PrintOutcome outcome{.job = PrintJobKind::kW3, .formType = formType, .employer = context.currentEmployer};
  return runJob(outcome, job, [&](PrintOutcome& o) {
    BoxTotals totals;
    const std::optional<int> statements =
        passOver(job, pass, formType, range, totals, "W-3 for " + trimField(formInfo(formType).name));
    if (statements.value_or(0) == 0) return;
    const std::vector<std::string> entries = totalTexts(totals, formInfo(formType).fieldCount);
    printTransmittal(job, context.settings().horizontalOffset, w3Layout(formType), context.employer.record, entries,
                     printedNumber(*statements), formType);
    job.ejectWithFormFeedCode();
    job.finish();
    countForm(o, context.currentEmployer);
    advanceControlNumber(context, o);
  });
}

PrintOutcome job1096(const PrintContext& context, PrintRange range, const FormMarks& chosen) {
  showProcessingForm(context.printer.screen);
  RecordFile& index = context.store.openRecipientIndex(context.employer.record);
  PrintJob job(context.printer);
  const PrintOutcome outcome{.job = PrintJobKind::k1096, .employer = context.currentEmployer};
  if (EmployerView(context.employer.record).recipientCount() == 0) return ended(outcome, job);
  RecipientPass pass(context.store, index);
  return runJob(outcome, job, [&](PrintOutcome& o) {
    for (int t = 3; t <= kFormTypes && !job.stopped(); ++t) {
      if (!chosen.isSelected(t)) continue;
      BoxTotals totals;
      const std::optional<int> statements =
          passOver(job, pass, t, range, totals, "1096 for " + trimField(formInfo(t).name));
      if (statements.value_or(0) == 0) continue;
      const std::vector<std::string> entries = totalTexts(totals, 2);
      printTransmittal(job, context.settings().horizontalOffset, form1096Layout(), context.employer.record, entries,
                       countPicture(*statements, 4), t);
      job.ejectWithFormFeedCode();
      countForm(o, context.currentEmployer);
    }
    job.finish();
  });
}

}  // namespace formsmith
