#include "formgen/print/summaries.h"
#include "formgen/store/record_views.h"

#include <array>
#include <cstdio>
#include <string>

#include "formgen/print/job_steps.h"
#include "formgen/print/number_pictures.h"
#include "formgen/print/printer_control.h"
#include "formgen/print/summary_layouts.h"
#include "formgen/store/box_totals.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/record_reader.h"

namespace formsmith {

namespace {

// One run of the job over one or all employers.
class SummarySheets {
 public:
  // pauseFirst: the Pause Check comes before each recipient is read (Active
  // Only) rather than after (All Employers).
  SummarySheets(const PrintContext& context, PrintJob& job, const FormMarks& chosen, bool pauseFirst,
                PrintOutcome& outcome)
      : context_(context), job_(job), chosen_(chosen), pauseFirst_(pauseFirst), outcome_(outcome) {
    // The date of the job's start on every page of it.
    const Date d = context_.clock.today();
    char date[32];
    std::snprintf(date, sizeof date, "DATE: %02d-%02d-%04d", d.month, d.day, d.year);
    dateLine_ = date;
  }

  // The sheet of one employer, without its eject.
  void sheet(const Record& employer) {
    pageHeading(employer);
    RecipientPass pass(context_.store, context_.store.openRecipientIndex(employer));
    const int n = EmployerView(employer).recipientCount();
    for (int t = 1; t <= kFormTypes; ++t) section(pass, employer, t, n);
  }

 private:
  bool aborted() const { return job_.stopped(); }

  void pageHeading(const Record& employer) {
    if (aborted()) return;
    printItems(job_, summaryPageHeading(), {.employer = employer.bytes(), .made = std::span(&dateLine_, 1)}, 0);
    lines_ = 3;
  }

  void sectionHeading(int t) {
    printItems(job_, summarySectionHeading(t), {}, 0);
    lines_ += 4;
  }

  // Each column's amount added to its total; a column that adds two lines
  // prints their sum.
  void recipientLine(const SummarySection& s, const PrintLayout& line, std::string_view index, std::string_view form,
                     int record) {
    for (size_t i = 0; i < s.columns.size(); ++i) {
      const SummaryColumn& c = s.columns[i];
      int64_t cents = amountCents(fieldBytes(form, *c.amount));
      if (c.secondLine != nullptr) {
        cents += amountCents(fieldBytes(form, *c.secondLine));
        sums_.at(i) = amountPicture(cents, 11);
      }
      totals_.addCents(static_cast<int>(i + 1), cents);
    }
    printItems(job_, line, {.recipient = index, .form = form, .made = sums_}, 0);
    countForm(outcome_, record);
    lines_ += 1;
  }

  void section(RecipientPass& pass, const Record& employer, int t, int n) {
    const SummarySection& s = summarySection(t);
    const PrintLayout& line = summaryRecipientLine(t);
    bool started = false;
    for (int r = 1; r <= n; ++r) {
      // Once aborted nothing more is printed, but every record still passes the
      // Pause Check, as in the other print loops. A record nothing is printed of
      // (a Form Type not chosen, an abort) needs no reading.
      if (aborted() || !chosen_.isSelected(t)) {
        job_.pauseCheck();
        continue;
      }
      if (pauseFirst_) job_.pauseCheck();
      const RecipientPass::Recipient recipient = pass.recipient(r);
      if (!pauseFirst_) job_.pauseCheck();
      if (aborted() || recipient.ref.formType != t) continue;
      const std::optional<std::string_view> form = pass.form(recipient.ref);
      if (!form) continue;
      sectionPrinted_ = true;
      if (!started) {
        sectionHeading(t);
        started = true;
      }
      recipientLine(s, line, recipient.index, *form, r);
      if (lines_ >= kSummaryPageLines) {
        job_.ejectWithFormFeedCode();
        pageHeading(employer);
        sectionHeading(t);
      }
    }
    sectionTotals(t);
  }

  void sectionTotals(int t) {
    if (!aborted() && sectionPrinted_) {
      lines_ += 3;
      std::string pictures;
      for (int i = 1; i <= static_cast<int>(summarySection(t).columns.size()); ++i)
        pictures += amountPicture(totals_.cents(i), 13);
      printItems(job_, summaryTotals(), {.made = std::span(&pictures, 1)}, 0);
    }
    totals_.clear();
    sectionPrinted_ = false;
  }

  const PrintContext& context_;
  PrintJob& job_;
  const FormMarks& chosen_;
  bool pauseFirst_;
  PrintOutcome& outcome_;
  // The totals of the section being printed.
  BoxTotals totals_;
  int lines_ = 0;
  bool sectionPrinted_ = false;
  std::string dateLine_;
  // The sums of the columns that add two lines, as the recipient line prints them.
  std::array<std::string, kMostSummaryColumns> sums_;
};
}  // namespace

PrintOutcome summaryJob(const PrintContext& context, bool allEmployers, const FormMarks& chosen) {
  PrintJob job(context.printer);
  return runJob(PrintOutcome{.job = PrintJobKind::kSummaries}, job, [&](PrintOutcome& outcome) {
    job.condensedOn();
    showPrinting(context.printer.screen);
    SummarySheets sheets(context, job, chosen, !allEmployers, outcome);
    if (allEmployers) {
      // Every employer gets its eject, also one without a chosen form or after Esc.
      RecordReader employers(context.store.employers());
      for (int e = 1; e <= context.settings().employerCount; ++e) {
        job.showProgress("summaries, employer", e, context.settings().employerCount);
        sheets.sheet(Record(std::string(employers.read(e))));  // after Esc its records are passed over, unprinted
        job.ejectWithFormFeedCode();
      }
    } else {
      sheets.sheet(context.store.readEmployer(context.currentEmployer));
      job.ejectWithFormFeedCode();
    }
    job.condensedOff();
    job.finish();
    // The walk over all employers left another employer's index file open.
    if (allEmployers) refreshEmployerAndIndex(context);
  });
}

}  // namespace formsmith
