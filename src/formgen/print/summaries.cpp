#include "formgen/print/summaries.h"

#include <cstdio>
#include <string>

#include "formgen/print/job_steps.h"
#include "formgen/print/number_pictures.h"
#include "formgen/print/printer_control.h"
#include "formgen/print/summary_layouts.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/record_reader.h"

namespace formsmith {

namespace {
const std::string kDoubleRule(132, '=');

const std::string kSingleRule(132, '-');

// One run of the job over one or all employers.
class SummarySheets {
 public:
  // pauseFirst: the Pause Check comes before each recipient is read (Active
  // Only) rather than after (All Employers).
  SummarySheets(Formgen& g, PrintJob& job, bool pauseFirst) : g_(g), job_(job), pauseFirst_(pauseFirst) {
    // The date of the job's start on every page of it.
    const Date d = g_.clock.today();
    char date[32];
    std::snprintf(date, sizeof date, "DATE: %02d-%02d-%04d", d.month, d.day, d.year);
    dateLine_ = date;
  }

  // The sheet of one employer, without its eject.
  void sheet(const Record& employer) {
    pageHeading(employer);
    RecipientPass pass(g_.store, g_.store.openRecipientIndex(employer));
    const int n = std::max<int>(0, employer.integer(employer::kRecipientCount));
    for (int t = 1; t <= kFormTypes; ++t) section(pass, employer, t, n);
  }

 private:
  bool aborted() const { return g_.printJob.abortFlag; }

  void line(std::string_view text) {
    job_.print(text);
    job_.endLine();
  }

  void pageHeading(const Record& employer) {
    if (aborted()) return;
    job_.print("SUMMARY SHEET for ");
    line(employer.text(employer::kName));
    line(dateLine_);
    line(kDoubleRule);
    lines_ = 3;
  }

  void sectionHeading(int t) {
    const SummarySection& s = summarySection(t);
    line("SUMMARY: " + std::string(formInfo(t).name));
    for (size_t i = 0; i < s.headings.size(); ++i) job_.printAt(summaryHeadingColumn(i + 1), s.headings[i]);
    job_.endLine();
    job_.printAt(1, "Name");
    job_.printAt(kSummaryIdColumn, "S.S. No.");
    for (size_t i = 0; i < s.labels.size(); ++i) job_.printAt(summaryLabelColumn(i + 1), s.labels[i]);
    job_.endLine();
    line(kSingleRule);
    lines_ += 4;
  }

  void recipientLine(int t, std::string_view index, std::string_view form) {
    const RecordLayout& layout = formLayout(t);
    job_.print(trimmedField(fieldBytes(index, recipient::kLastName).substr(0, kSummaryLastNameLength)));
    job_.print(", ");
    job_.print(fieldBytes(index, recipient::kFirstName).substr(0, 1));
    job_.print(".");
    job_.printAt(kSummaryIdColumn, fieldBytes(index, recipient::kIdNumber));
    // Every column ends 13 places after the one before: W-2 amounts are 10 wide,
    // the others 12 (the 13-byte 1099-DIV foreign tax is its 12-column text and a
    // trailing blank).
    const size_t width = t == 1 ? 10 : 12;
    const SummarySection& s = summarySection(t);
    for (size_t i = 0; i < s.columns.size(); ++i) {
      const SummaryColumn& c = s.columns[i];
      const std::string_view stored = entryBytes(form, layout, c.entry);
      if (c.secondLine == 0) {
        job_.print(t == 1 ? "   " : " ");
        job_.print(stored.substr(0, width));
        totals().addCents(static_cast<int>(i + 1), amountCents(stored));
      } else {
        const int64_t sum = amountCents(stored) + amountCents(entryBytes(form, layout, c.secondLine));
        job_.print("  ");
        job_.print(amountPicture(sum, 11));
        totals().addCents(static_cast<int>(i + 1), sum);
      }
    }
    job_.endLine();
    lines_ += 1;
  }

  void section(RecipientPass& pass, const Record& employer, int t, int n) {
    bool started = false;
    for (int r = 1; r <= n; ++r) {
      // Once aborted nothing more is printed, but every record is still read
      // and passes the Pause Check, as in the other print loops.
      if (pauseFirst_) job_.pauseCheck();
      const RecipientPass::Recipient recipient = pass.recipient(r);
      if (!pauseFirst_) job_.pauseCheck();
      if (aborted()) continue;
      if (recipient.ref.formType != t || !g_.printJob.isSelected(t)) continue;
      const std::optional<std::string_view> form = pass.form(recipient.ref);
      if (!form) continue;
      sectionPrinted_ = true;
      if (!started) {
        sectionHeading(t);
        started = true;
      }
      recipientLine(t, recipient.index, *form);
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
      line(kSingleRule);
      job_.printAt(kSummaryTotalsCaptionColumn, "TOTALS");
      std::string pictures;
      for (int i = 1; i <= summaryTotalCount(t); ++i) pictures += amountPicture(totals().cents(i), 13);
      job_.printAt(kSummaryTotalsColumn, pictures);
      job_.endLine();
    }
    totals().clear();
    sectionPrinted_ = false;
  }

  BoxTotals& totals() { return g_.printJob.boxTotals; }

  Formgen& g_;
  PrintJob& job_;
  bool pauseFirst_;
  int lines_ = 0;
  bool sectionPrinted_ = false;
  std::string dateLine_;
};
}  // namespace

void summaryJob(Formgen& g, bool allEmployers) {
  PrintJob job(g);
  job.condensedOn();
  showPrinting(g);
  SummarySheets sheets(g, job, !allEmployers);
  if (allEmployers) {
    // Every employer gets its eject, also one without a chosen form or after Esc.
    RecordReader employers(g.store.employers());
    for (int e = 1; e <= g.settings.employerCount; ++e) {
      job.showProgress("summaries, employer", e, g.settings.employerCount);
      sheets.sheet(Record(std::string(employers.read(e))));  // after Esc its records are passed over, unprinted
      job.ejectWithFormFeedCode();
    }
  } else {
    sheets.sheet(g.store.readEmployer(g.currentEmployer));
    job.ejectWithFormFeedCode();
  }
  job.condensedOff();
  job.finish();
  g.printJob.boxTotals.clear();
  g.printJob.abortFlag = false;
  // The walk over all employers left another employer's index file open.
  if (allEmployers) refreshEmployerAndIndex(g);
}

}  // namespace formsmith
