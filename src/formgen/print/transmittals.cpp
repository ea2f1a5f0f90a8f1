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
constexpr int kKindOfPayerEntry = 7;
constexpr int kControlNumberEntry = 11;

int recipientCount(const Formgen& g) {
  return std::max<int>(0, g.employer.integer(employer::kRecipientCount));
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
void advanceControlNumber(Formgen& g) {
  RecordFile& file = g.store.employers();
  Transaction tx = g.store.begin();
  Record record = tx.read(file, g.currentEmployer);
  const std::string stored = record.field(kEmployerLayout, kControlNumberEntry);
  const std::optional<std::string> next = controlNumberAfterW3(stored);
  if (!next) {
    if (leadingNumber(stored) != 0) showMessageUntilEnter(g, " CONTROL NUMBER " + trimField(stored) + " CANNOT ADVANCE ");
    return;
  }
  record.setField(kEmployerLayout, kControlNumberEntry, *next);
  tx.write(file, g.currentEmployer, record);
  tx.commit();
  g.employer = record;
  g.employerInHand = g.currentEmployer;
}

void endOfJob(Formgen& g) {
  g.printJob.boxTotals.clear();
  g.printJob.abortFlag = false;
}
// What a transmittal prints besides its layout.
struct TransmittalValues {
  const Record& employer;
  // Total texts by Entry Buffer entry (index 0 unused).
  const std::vector<std::string>& entries;
  int statementCount;
  int formType;
};

void printTransmittal(PrintJob& job, int h, const TransmittalLayout& layout, const TransmittalValues& v) {
  using S = TransmittalSource;
  auto printItem = [&](const TransmittalItem& item) {
    switch (item.source) {
      case S::kEmployerField:
        job.printAt(h + item.col, v.employer.field(kEmployerLayout, item.arg));
        break;
      case S::kTotal:
        job.printAt(h + item.col, v.entries.at(item.arg));
        break;
      case S::kStatementCount:
        job.printAt(h + item.col, basicNumber(v.statementCount));
        break;
      case S::kCount4:
        job.printAt(h + item.col, countPicture(v.statementCount, 4));
        break;
      case S::kPayerMark: {
        // One character: a digit or nothing that reads as a number.
        const int kind = static_cast<int>(leadingNumber(v.employer.field(kEmployerLayout, kKindOfPayerEntry)));
        if (kind >= item.arg && kind <= item.arg + 2) job.printAt(h + item.col + 5 * kind, "X");
        break;
      }
      case S::kIdNumber: {
        // Written like a social security number (the 4th character a "-") it goes
        // in the SSN place, otherwise in the employer identification number place.
        const std::string_view id = v.employer.text(employer::kFedId);
        job.printAt(h + (id[3] == '-' ? k1096SsnColumn : k1096EinColumn), id);
        break;
      }
      case S::kFormCheck:
        job.printAt(h + formCheckColumn(v.formType) - 2, "X");
        break;
    }
  };
  for (int line = 1; line <= layout.lines; ++line) {
    for (auto items : {layout.head, layout.body})
      for (const TransmittalItem& item : items)
        if (item.line == line) printItem(item);
    job.endLine();
  }
}

}  // namespace

void w3Job(Formgen& g, int formType, PrintRange range) {
  showProcessingForm(g);
  BoxTotals& totals = g.printJob.boxTotals;
  totals.clear();
  RecipientPass pass(g.store, g.store.openRecipientIndex(g.employer));
  PrintJob job(g);
  const std::string progress = "W-3 for " + trimField(formInfo(formType).name);
  const int statements = addUpStatements(pass, formType, range.first, range.last, totals, [&](int r) {
    job.pauseCheck();
    job.showProgress(progress, r - range.first + 1, range.last - range.first + 1);
    return !g.printJob.abortFlag;
  });
  if (statements > 0) {
    const std::vector<std::string> entries = totalTexts(totals, formInfo(formType).fieldCount);
    printTransmittal(job, g.settings.horizontalOffset, w3Layout(formType),
                     {g.employer, entries, statements, formType});
    job.ejectWithFormFeedCode();
    job.finish();
    advanceControlNumber(g);
  }
  endOfJob(g);
}

void job1096(Formgen& g, PrintRange range) {
  showProcessingForm(g);
  BoxTotals& totals = g.printJob.boxTotals;
  totals.clear();
  RecordFile& index = g.store.openRecipientIndex(g.employer);
  if (recipientCount(g) == 0) return;
  RecipientPass pass(g.store, index);
  PrintJob job(g);
  for (int t = 3; t <= kFormTypes; ++t) {
    const std::string progress = "1096 for " + trimField(formInfo(t).name);
    // Once aborted no further 1096 is added up.
    if (g.printJob.abortFlag || !g.printJob.isSelected(t)) continue;
    const int statements = addUpStatements(pass, t, range.first, range.last, totals, [&](int r) {
      job.pauseCheck();
      job.showProgress(progress, r - range.first + 1, range.last - range.first + 1);
      return !g.printJob.abortFlag;
    });
    if (statements > 0) {
      const std::vector<std::string> entries = totalTexts(totals, 2);
      printTransmittal(job, g.settings.horizontalOffset, form1096Layout(), {g.employer, entries, statements, t});
      job.ejectWithFormFeedCode();
    }
    totals.clear();
  }
  job.finish();
  endOfJob(g);
}

}  // namespace formsmith
