#include "formgen/print/labels.h"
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

// Each label is six printed lines. The Label Separator heads a group of labels:
// a title, the employer's name between marks and three rows of stars.
constexpr int kLabelLines = 6;
constexpr std::string_view kStars = "*****************";
// clang-format off
constexpr PrintItem kBeforeEmployersItems[] = {
    text(1, 1, "***EMPLOYER LISTING FOR:**"),
    withLead("**", employerField(2, 1, employer::kName)), text(2, kFollowing, "**"),
    text(3, 1, kStars), text(4, 1, kStars), text(5, 1, kStars),
};
constexpr PrintItem kBeforeRecipientsItems[] = {
    text(1, 1, "***EMP/RECP LISTING FOR:**"),
    withLead("***", employerField(2, 1, employer::kName)), text(2, kFollowing, "***"),
    text(3, 1, kStars), text(4, 1, kStars), text(5, 1, kStars),
};
constexpr PrintItem kEmployerLabelItems[] = {
    employerField(1, 1, employer::kName), employerField(2, 1, employer::kStreet),
    employerField(3, 1, employer::kCityStateZip), employerField(4, 1, employer::kFedId),
};
constexpr PrintItem kRecipientLabelItems[] = {
    recipientField(2, 1, recipient::kFirstName, 0, true), following(" ", recipientField(2, 1, recipient::kLastName)),
    recipientField(3, 1, recipient::kStreet), recipientField(4, 1, recipient::kCityStateZip),
};
// clang-format on

// Each printed from column 1 moved by the shift the job gives it.
constexpr PrintLayout kBeforeEmployers{kLabelLines, kBeforeEmployersItems};
constexpr PrintLayout kBeforeRecipients{kLabelLines, kBeforeRecipientsItems};
constexpr PrintLayout kEmployerLabel{kLabelLines, kEmployerLabelItems};
constexpr PrintLayout kRecipientLabel{kLabelLines, kRecipientLabelItems};

class LabelRun {
 public:
  LabelRun(const PrintContext& context, PrintJob& job, PrintOutcome& outcome)
      : context_(context), job_(job), outcome_(outcome), offset_(context.settings().horizontalOffset) {}

  // Separators follow the Horizontal Offset, whatever labels they head.
  void separator(const PrintLayout& separator, const Record& employer) {
    printItems(job_, separator, {.employer = employer.bytes()}, offset_);
  }

  // From the record's bytes, without a copy: a run prints one for every recipient.
  void recipientLabel(std::string_view rec, int record, int shift) {
    printItems(job_, kRecipientLabel, {.recipient = rec}, shift);
    countForm(outcome_, record);
  }

  void employerLabel(std::string_view rec, int record) {
    printItems(job_, kEmployerLabel, {.employer = rec}, 0);
    countForm(outcome_, record);
  }

  // Choice 1.
  void employers() {
    separator(kBeforeEmployers, context_.employer.record);
    RecordReader employers(context_.store.employers());
    for (int e = 1; e <= context_.settings().employerCount; ++e) {
      if (!job_.pauseCheck()) employerLabel(employers.read(e), e);
      job_.showProgress("labels, employer", e, context_.settings().employerCount);
    }
  }

  // Choice 2: every employer's separator, even one without recipients.
  void allEmployees() {
    RecordReader employers(context_.store.employers());
    for (int e = 1; e <= context_.settings().employerCount; ++e) {
      job_.showProgress("labels, employer", e, context_.settings().employerCount);
      const Record employer(std::string(employers.read(e)));
      if (!job_.stopped()) separator(kBeforeRecipients, employer);
      RecordReader index(context_.store.openRecipientIndex(employer));
      const int count = EmployerView(employer).recipientCount();
      for (int r = 1; r <= count; ++r) {
        const std::string_view rec = index.read(r);
        if (!job_.pauseCheck()) recipientLabel(rec, r, offset_);
      }
    }
  }

  // Choice 3, for an employer with recipients.
  void activeCompany(int count) {
    RecordReader index(context_.store.openRecipientIndex(context_.employer.record));
    separator(kBeforeRecipients, context_.employer.record);
    for (int r = 1; r <= count; ++r) {
      if (!job_.pauseCheck()) recipientLabel(index.read(r), r, 0);
      job_.showProgress("labels", r, count);
    }
  }

 private:
  const PrintContext& context_;
  PrintJob& job_;
  PrintOutcome& outcome_;
  int offset_;
};

}  // namespace

PrintOutcome labelJob(const PrintContext& context, LabelChoice choice) {
  showPrintingForLabels(context.printer.screen);
  PrintJob job(context.printer);
  return runJob(PrintOutcome{.job = PrintJobKind::kLabels}, job, [&](PrintOutcome& outcome) {
    LabelRun run(context, job, outcome);
    switch (choice) {
      case LabelChoice::kEmployers: run.employers(); break;
      case LabelChoice::kAllEmployees: run.allEmployees(); break;
      case LabelChoice::kActiveCompany:
        run.activeCompany(EmployerView(context.employer.record).recipientCount());
        break;
    }
    // The Current Employer's records back first: the menu shows the Current
    // Recipient of the index that is open.
    if (choice == LabelChoice::kEmployers)
      context.refreshEmployer();
    else if (choice == LabelChoice::kAllEmployees)
      refreshEmployerAndIndex(context);
    job.finish();
  });
}

}  // namespace formsmith
