#include "formgen/print/form_run.h"
#include "formgen/store/record_views.h"

#include <algorithm>

#include "formgen/print/form_printing.h"
#include "formgen/print/job_steps.h"
#include "formgen/print/print_maps.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/form_totals.h"
#include "formgen/store/record_reader.h"

namespace formsmith {

namespace {

constexpr int kFormsBetweenSubtotals = 41;
constexpr int kSubtotalMinimum = 40;

// One Form Run's loop. `place_` counts the forms and the Subtotal Forms printed,
// so that each of them takes the next place on the stationery; the outcome
// counts forms only. The Box Totals gather since the last Subtotal Form. The
// loop writes no record, so its pass over the records stays true to the files.
class FormRunner {
 public:
  FormRunner(const PrintContext& context, PrintJob& job, RecordFile& index, int formType, bool condensedW2,
             PrintOutcome& outcome)
      : context_(context),
        job_(job),
        formType_(formType),
        pass_(context.store, index),
        layout_(formType == 1 && condensedW2 ? condensedW2Layout() : printLayout(formType)),
        outcome_(outcome) {}

  void run(int first, int last) {
    job_.pageSetup();
    const int count = EmployerView(context_.employer.record).recipientCount();
    const int end = std::min(last, count);
    const int start = std::max(first, 1);
    for (int r = start; r <= end && !job_.stopped(); ++r) {
      const RecipientPass::Recipient recipient = pass_.recipient(r);
      if (recipient.ref.formType != formType_) continue;
      // Index records come from a disk anyone may have written: a form record
      // the Form File does not hold is not printed (as Edit Mode does not open it).
      const std::optional<std::string_view> form = pass_.form(recipient.ref);
      if (!form) continue;
      job_.pauseCheck();
      job_.showProgress(progress_, r - start + 1, end - start + 1);
      job_.pageTopCheck(formType_, place_);
      accumulateTotals(totals_, formType_, *form);
      entries_.load(formType_, recipient.index, *form);
      printForm(job_, layout_, entries_, context_.employer.record, context_.settings().horizontalOffset);
      job_.afterFormSpacing(formType_, place_++);
      if (++formsSinceSubtotal_ == kFormsBetweenSubtotals) {
        printSubtotalForm();
        formsSinceSubtotal_ = 0;
      }
      countForm(outcome_, r);
      outcome_.recipients.push_back(r);
    }
    if (outcome_.formsPrinted > 0) {
      printSubtotalForm();
      job_.endOfRunEject();
    }
    job_.finish();
  }

 private:
  void printSubtotalForm() {
    if ((formType_ != 1 && formType_ != 2) || outcome_.formsPrinted < kSubtotalMinimum) return;
    job_.pageTopCheck(formType_, place_);
    const EntryBuffer totals = subtotalEntries(formType_, totals_, context_.employer.record);
    printForm(job_, printLayout(formType_), PrintEntries(totals), context_.employer.record,
              context_.settings().horizontalOffset);
    totals_.clear();
    job_.afterFormSpacing(formType_, place_++);
  }

  const PrintContext& context_;
  PrintJob& job_;
  int formType_;
  int place_ = 0;
  int formsSinceSubtotal_ = 0;
  BoxTotals totals_;
  RecipientPass pass_;
  const PrintLayout& layout_;
  const std::string progress_ = trimField(formInfo(formType_).name);
  PrintEntries entries_;
  PrintOutcome& outcome_;
};

}  // namespace

PrintOutcome formRun(const PrintContext& context, int formType, int first, int last, FormRunMode mode) {
  PrintOutcome outcome{.job = mode.singleForm ? PrintJobKind::kSingleForm : PrintJobKind::kFormRun,
                       .formType = formType,
                       .employer = context.currentEmployer};
  showPrinting(context.printer.screen);
  context.refreshEmployer();
  RecordFile& index = context.store.openRecipientIndex(context.employer.record);
  PrintJob job(context.printer);
  if (EmployerView(context.employer.record).recipientCount() <= 0) return ended(outcome, job);
  job.setOnePerPage(formType == 1 && mode.condensedW2);
  return runJob(std::move(outcome), job, [&](PrintOutcome& o) {
    FormRunner(context, job, index, formType, mode.condensedW2, o).run(first, last);
  });
}

}  // namespace formsmith
