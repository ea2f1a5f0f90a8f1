#include "formgen/print/form_run.h"
#include "formgen/store/record_views.h"

#include <algorithm>

#include "formgen/print/form_printing.h"
#include "formgen/print/print_maps.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/form_totals.h"
#include "formgen/store/record_reader.h"

namespace formsmith {

namespace {

constexpr int kFormsBetweenSubtotals = 41;
constexpr int kSubtotalMinimum = 40;

// One Form Run's loop. `place_` counts the forms and the Subtotal Forms printed,
// so that each of them takes the next place on the stationery; the Printed Count
// counts forms only. The loop writes no record, so its pass over the records
// stays true to the files.
class FormRunner {
 public:
  FormRunner(const PrintContext& context, RecordFile& index, int formType)
      : context_(context),
        job_(context.printer),
        formType_(formType),
        pass_(context.store, index),
        layout_(formType == 1 && context.job().condensedW2Choice != 0 ? condensedW2Layout() : printLayout(formType)) {}

  void run(int first, int last) {
    auto& s = context_.job();
    job_.laserPageSetup();
    s.formsSinceSubtotal = 0;
    const int count = EmployerView(context_.employer.record).recipientCount();
    const int end = std::min(last, count);
    const int start = std::max(first, 1);
    for (int r = start; r <= end; ++r) {
      if (s.abortFlag) continue;
      const RecipientPass::Recipient recipient = pass_.recipient(r);
      if (recipient.ref.formType != formType_) continue;
      // Index records come from a disk anyone may have written: a form record
      // the Form File does not hold is not printed (as Edit Mode does not open it).
      const std::optional<std::string_view> form = pass_.form(recipient.ref);
      if (!form) continue;
      job_.pauseCheck();
      job_.showProgress(progress_, r - start + 1, end - start + 1);
      job_.pageTopCheck(formType_, place_);
      accumulateTotals(s.boxTotals, formType_, *form);
      entries_.load(formType_, recipient.index, *form);
      printForm(job_, layout_, entries_, context_.employer.record, context_.settings().horizontalOffset);
      job_.afterFormSpacing(formType_, place_++);
      if (++s.formsSinceSubtotal == kFormsBetweenSubtotals) {
        printSubtotalForm();
        s.formsSinceSubtotal = 0;
      }
      ++s.printedCount;
    }
    // Nothing of the Form Type in the range: a beep. (No recipient record is held
    // between screens, so there is none to read back.)
    if (s.printedCount == 0) {
      context_.printer.screen.console.beep();
    } else {
      printSubtotalForm();
      s.boxTotals.clear();
      job_.endOfRunEject();
    }
    job_.finish();
  }

 private:
  void printSubtotalForm() {
    auto& s = context_.job();
    if ((formType_ != 1 && formType_ != 2) || s.printedCount < kSubtotalMinimum) return;
    job_.pageTopCheck(formType_, place_);
    const EntryBuffer totals = subtotalEntries(formType_, s.boxTotals, context_.employer.record);
    printForm(job_, printLayout(formType_), PrintEntries(totals), context_.employer.record,
              context_.settings().horizontalOffset);
    s.boxTotals.clear();
    job_.afterFormSpacing(formType_, place_++);
  }

  PrintContext context_;
  PrintJob job_;
  int formType_;
  int place_ = 0;
  RecipientPass pass_;
  const PrintLayout& layout_;
  const std::string progress_ = trimField(formInfo(formType_).name);
  PrintEntries entries_;
};

}  // namespace

RunEnd formRun(const PrintContext& context, int formType, int first, int last) {
  showPrinting(context.printer.screen);
  context.job().boxTotals.clear();
  context.refreshEmployer();
  RecordFile& index = context.store.openRecipientIndex(context.employer.record);
  auto& s = context.job();
  if (EmployerView(context.employer.record).recipientCount() == 0) {
    s.condensedW2Choice = 0;
    s.singleFormFlag = false;
    return RunEnd::kNoRecipients;
  }
  FormRunner(context, index, formType).run(first, last);
  s.pageStartedFlag = false;
  s.condensedW2Choice = 0;
  s.abortFlag = false;
  s.printedCount = 0;
  s.formsSinceSubtotal = 0;
  s.singleFormFlag = false;
  return RunEnd::kPrinted;
}

}  // namespace formsmith
