#include "formgen/print/listings.h"

#include <string>

#include "formgen/lists/recipient_list.h"
#include "formgen/print/job_steps.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/record_layouts.h"
#include "formgen/store/record_reader.h"

namespace formsmith {

namespace {

constexpr int kDetailLinesPerPage = 56;
const std::string kRule(75, '-');

constexpr LineItem kEmployerTitle[] = {{5, "Employer/Payee Listing:"}};
constexpr LineItem kEmployerColumns[] = {{5, "Name"}, {37, "City & State"}, {69, "Fed ID No."}};
constexpr LineItem kRecipientTitle[] = {{5, "Employee/Recipient Listing for:"}};
constexpr LineItem kRecipientColumns[] = {{5, "Name"}, {41, "S.S. No."}, {55, "Form"}};

void printRule(PrintJob& job) {
  const LineItem rule[] = {{5, kRule}};
  printLine(job, rule);
}

class RecipientListing {
 public:
  explicit RecipientListing(Formgen& g) : g_(g), job_(g) {}

  PrintJob& job() { return job_; }

  void heading(const Record& employer) {
    employerName_ = employer.text(employer::kName);
    printHeading();
  }

  // From the record's bytes, without a copy: a listing prints one for every recipient.
  void detail(std::string_view rec) {
    job_.printAt(5, trimmedField(fieldBytes(rec, recipient::kLastName)));
    job_.print(", ");
    job_.print(fieldBytes(rec, recipient::kFirstName));
    job_.printAt(41, fieldBytes(rec, recipient::kIdNumber));
    job_.printAt(55, shownFormName(formRefOf(rec).formType));  // blanks for an unknown type
    job_.endLine();
    if (++detailLines_ < kDetailLinesPerPage) return;
    job_.formFeed();
    printHeading();
  }

  void allEmployers() {
    RecordReader employers(g_.store.employers());
    for (int e = 1; e <= g_.settings.employerCount; ++e) {
      job_.showProgress("employee lists, employer", e, g_.settings.employerCount);
      const Record employer(std::string(employers.read(e)));
      if (!g_.printJob.abortFlag) heading(employer);
      RecordReader index(g_.store.openRecipientIndex(employer));
      const int count = employer.integer(employer::kRecipientCount);
      for (int r = 1; r <= count; ++r) {
        if (!job_.pauseCheck()) detail(index.read(r));
      }
      job_.ejectWithFormFeedCode();
    }
  }

  void currentEmployer() {
    const int count = g_.currentEmployer == 0 ? 0 : g_.employer.integer(employer::kRecipientCount);
    std::optional<RecordReader> index;
    if (g_.currentEmployer != 0) index.emplace(g_.store.openRecipientIndex(g_.employer));
    heading(g_.employer);
    for (int r = 1; r <= count; ++r) {
      if (g_.printJob.abortFlag) continue;
      // As in the form job, the record just read is still listed after an Esc.
      const std::string_view rec = index->read(r);
      job_.pauseCheck();
      job_.showProgress("employee list", r, count);
      detail(rec);
    }
  }

 private:
  // Also after a page break, which starts the count again.
  void printHeading() {
    detailLines_ = 0;
    printLine(job_, kRecipientTitle);
    const LineItem name[] = {{5, employerName_}};
    printLine(job_, name);
    job_.endLine();
    printLine(job_, kRecipientColumns);
    printRule(job_);
  }

  Formgen& g_;
  PrintJob job_;
  int detailLines_ = 0;
  std::string employerName_;
};

}  // namespace

void employerListingJob(Formgen& g) {
  showPrinting(g);
  PrintJob job(g);
  printLine(job, kEmployerTitle);
  job.endLine();
  printLine(job, kEmployerColumns);
  printRule(job);
  RecordReader employers(g.store.employers());
  for (int e = 1; e <= g.settings.employerCount; ++e) {
    if (!g.printJob.abortFlag) {
      const std::string_view rec = employers.read(e);
      const LineItem items[] = {{5, fieldBytes(rec, employer::kName)},
                                {37, fieldBytes(rec, employer::kCityStateZip)},
                                {69, fieldBytes(rec, employer::kFedId)}};
      printLine(job, items);
    }
    job.pauseCheck();
    job.showProgress("employer listing", e, g.settings.employerCount);
  }
  g.printJob.abortFlag = false;
  job.formFeed();
  job.finish();
  g.refreshEmployer();
}

void recipientListingJob(Formgen& g, bool allEmployers) {
  showPrinting(g);
  RecipientListing listing(g);
  if (allEmployers) {
    listing.allEmployers();
    g.printJob.abortFlag = false;
    refreshEmployerAndIndex(g);  // the menu shows the open index's Current Recipient
  } else {
    listing.currentEmployer();
    g.printJob.abortFlag = false;
    listing.job().ejectWithFormFeedCode();
  }
  listing.job().finish();
}

}  // namespace formsmith
