#include "formgen/print/listings.h"
#include "formgen/store/record_views.h"

#include <string>

#include "formgen/print/job_steps.h"
#include "formgen/print/print_items.h"
#include "formgen/print/printer_control.h"
#include "formgen/store/record_layouts.h"
#include "formgen/store/record_reader.h"

namespace formsmith {

namespace {

using namespace items;

constexpr int kDetailLinesPerPage = 56;
const std::string kRule(75, '-');

// clang-format off
const PrintItem kEmployerHeadingItems[] = {
    text(1, 5, "Employer/Payee Listing:"),
    text(3, 5, "Name"), text(3, 37, "City & State"), text(3, 69, "Fed ID No."),
    text(4, 5, kRule),
};
constexpr PrintItem kEmployerLineItems[] = {
    employerField(1, 5, employer::kName), employerField(1, 37, employer::kCityStateZip),
    employerField(1, 69, employer::kFedId),
};
const PrintItem kRecipientHeadingItems[] = {
    text(1, 5, "Employee/Recipient Listing for:"),
    employerField(2, 5, employer::kName),
    text(4, 5, "Name"), text(4, 41, "S.S. No."), text(4, 55, "Form"),
    text(5, 5, kRule),
};
// clang-format on
// The Form Name is blanks for an unknown Form Type.
// clang-format off
constexpr PrintItem kRecipientLineItems[] = {
    recipientField(1, 5, recipient::kLastName, 0, true), following(", ", recipientField(1, 1, recipient::kFirstName)),
    recipientField(1, 41, recipient::kIdNumber), formName(1, 55),
};
// clang-format on

// The employer listing's heading and lines print an employer's record; the
// recipient listing's heading that of the employer listed, its lines an index
// record.
const PrintLayout kEmployerHeading{4, kEmployerHeadingItems};
constexpr PrintLayout kEmployerLine{1, kEmployerLineItems};
const PrintLayout kRecipientHeading{5, kRecipientHeadingItems};
constexpr PrintLayout kRecipientLine{1, kRecipientLineItems};

class RecipientListing {
 public:
  RecipientListing(const PrintContext& context, PrintJob& job, PrintOutcome& outcome)
      : context_(context), job_(job), outcome_(outcome) {}

  void heading(const Record& employer) {
    employer_ = employer.bytes();
    printHeading();
  }

  // From the record's bytes, without a copy: a listing prints one for every recipient.
  void detail(std::string_view rec, int record) {
    printItems(job_, kRecipientLine, {.recipient = rec}, 0);
    countForm(outcome_, record);
    if (++detailLines_ < kDetailLinesPerPage) return;
    job_.formFeed();
    printHeading();
  }

  void allEmployers() {
    RecordReader employers(context_.store.employers());
    for (int e = 1; e <= context_.settings().employerCount; ++e) {
      job_.showProgress("employee lists, employer", e, context_.settings().employerCount);
      const Record employer(std::string(employers.read(e)));
      if (!job_.stopped()) heading(employer);
      RecordReader index(context_.store.openRecipientIndex(employer));
      const int count = EmployerView(employer).recipientCount();
      for (int r = 1; r <= count; ++r) {
        if (!job_.pauseCheck()) detail(index.read(r), r);
      }
      job_.ejectWithFormFeedCode();
    }
  }

  void currentEmployer() {
    const int count = context_.currentEmployer == 0 ? 0 : EmployerView(context_.employer.record).recipientCount();
    std::optional<RecordReader> index;
    if (context_.currentEmployer != 0) index.emplace(context_.store.openRecipientIndex(context_.employer.record));
    heading(context_.employer.record);
    for (int r = 1; r <= count; ++r) {
      if (job_.stopped()) continue;
      // As in the form job, the record just read is still listed after an Esc.
      const std::string_view rec = index->read(r);
      job_.pauseCheck();
      job_.showProgress("employee list", r, count);
      detail(rec, r);
    }
  }

 private:
  // Also after a page break, which starts the count again.
  void printHeading() {
    detailLines_ = 0;
    printItems(job_, kRecipientHeading, {.employer = employer_}, 0);
  }

  const PrintContext& context_;
  PrintJob& job_;
  PrintOutcome& outcome_;
  int detailLines_ = 0;
  std::string employer_;  // the record of the employer listed, for its name on every page
};

}  // namespace

PrintOutcome employerListingJob(const PrintContext& context) {
  showPrinting(context.printer.screen);
  PrintJob job(context.printer);
  return runJob(PrintOutcome{.job = PrintJobKind::kEmployerListing}, job, [&](PrintOutcome& outcome) {
    printItems(job, kEmployerHeading, {}, 0);
    RecordReader employers(context.store.employers());
    for (int e = 1; e <= context.settings().employerCount; ++e) {
      if (!job.stopped()) {
        printItems(job, kEmployerLine, {.employer = employers.read(e)}, 0);
        countForm(outcome, e);
      }
      job.pauseCheck();
      job.showProgress("employer listing", e, context.settings().employerCount);
    }
    job.formFeed();
    job.finish();
    context.refreshEmployer();
  });
}

PrintOutcome recipientListingJob(const PrintContext& context, bool allEmployers) {
  showPrinting(context.printer.screen);
  PrintJob job(context.printer);
  return runJob(PrintOutcome{.job = PrintJobKind::kRecipientListing}, job, [&](PrintOutcome& outcome) {
    RecipientListing listing(context, job, outcome);
    if (allEmployers) {
      listing.allEmployers();
      refreshEmployerAndIndex(context);  // the menu shows the open index's Current Recipient
    } else {
      listing.currentEmployer();
      job.ejectWithFormFeedCode();
    }
    job.finish();
  });
}

}  // namespace formsmith
