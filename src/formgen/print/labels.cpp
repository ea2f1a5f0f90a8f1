#include "formgen/print/labels.h"

#include <string>

#include "formgen/print/job_steps.h"
#include "formgen/store/record_layouts.h"
#include "formgen/store/record_reader.h"

namespace formsmith {

namespace {

// The Label Separator heading a group of labels, six lines like a label.
struct SeparatorStyle {
  std::string_view title;
  std::string_view marks;  // either side of the employer name
};
constexpr SeparatorStyle kBeforeRecipients{"***EMP/RECP LISTING FOR:**", "***"};
constexpr SeparatorStyle kBeforeEmployers{"***EMPLOYER LISTING FOR:**", "**"};
const std::string kStars(17, '*');

class LabelRun {
 public:
  explicit LabelRun(Formgen& g) : g_(g), job_(g), offsetColumn_(g.settings.horizontalOffset + 1) {}

  PrintJob& job() { return job_; }

  // Separators follow the Horizontal Offset, whatever labels they head.
  void separator(const SeparatorStyle& style, const Record& employer) {
    std::string name(style.marks);
    name += employer.text(employer::kName);
    name += style.marks;
    lines({style.title, name, kStars, kStars, kStars, ""}, offsetColumn_);
  }

  // From the record's bytes, without a copy: a run prints one for every recipient.
  void recipientLabel(std::string_view rec, int column) {
    job_.endLine();
    job_.printAt(column, trimmedField(fieldBytes(rec, recipient::kFirstName)));
    job_.print(" ");
    job_.print(fieldBytes(rec, recipient::kLastName));
    job_.endLine();
    lines({fieldBytes(rec, *kRecipientLayout.byEntry(3)), fieldBytes(rec, *kRecipientLayout.byEntry(4)), "", ""},
          column);
  }

  void employerLabel(std::string_view rec) {
    lines({fieldBytes(rec, employer::kName), fieldBytes(rec, *kEmployerLayout.byEntry(2)),
           fieldBytes(rec, *kEmployerLayout.byEntry(3)), fieldBytes(rec, employer::kFedId), "", ""},
          1);
  }

  // Choice 1.
  void employers() {
    separator(kBeforeEmployers, g_.employer);
    RecordReader employers(g_.store.employers());
    for (int e = 1; e <= g_.settings.employerCount; ++e) {
      if (!job_.pauseCheck()) employerLabel(employers.read(e));
      job_.showProgress("labels, employer", e, g_.settings.employerCount);
    }
  }

  // Choice 2: every employer's separator, even one without recipients.
  void allEmployees() {
    RecordReader employers(g_.store.employers());
    for (int e = 1; e <= g_.settings.employerCount; ++e) {
      job_.showProgress("labels, employer", e, g_.settings.employerCount);
      const Record employer(std::string(employers.read(e)));
      if (!g_.printJob.abortFlag) separator(kBeforeRecipients, employer);
      RecordReader index(g_.store.openRecipientIndex(employer));
      const int count = employer.integer(employer::kRecipientCount);
      for (int r = 1; r <= count; ++r) {
        const std::string_view rec = index.read(r);
        if (!job_.pauseCheck()) recipientLabel(rec, offsetColumn_);
      }
    }
  }

  // Choice 3, for an employer with recipients.
  void activeCompany(int count) {
    RecordReader index(g_.store.openRecipientIndex(g_.employer));
    separator(kBeforeRecipients, g_.employer);
    for (int r = 1; r <= count; ++r) {
      if (!job_.pauseCheck()) recipientLabel(index.read(r), 1);
      job_.showProgress("labels", r, count);
    }
  }

 private:
  void lines(std::initializer_list<std::string_view> texts, int column) {
    for (std::string_view text : texts) {
      if (!text.empty()) job_.printAt(column, text);
      job_.endLine();
    }
  }

  Formgen& g_;
  PrintJob job_;
  int offsetColumn_;
};

}  // namespace

void labelJob(Formgen& g, LabelChoice choice) {
  showPrintingForLabels(g);
  LabelRun run(g);
  switch (choice) {
    case LabelChoice::kEmployers: run.employers(); break;
    case LabelChoice::kAllEmployees: run.allEmployees(); break;
    case LabelChoice::kActiveCompany: run.activeCompany(g.employer.integer(employer::kRecipientCount)); break;
  }
  g.printJob.abortFlag = false;
  // The Current Employer's records back first: the menu shows the Current
  // Recipient of the index that is open.
  if (choice == LabelChoice::kEmployers) g.refreshEmployer();
  else if (choice == LabelChoice::kAllEmployees) refreshEmployerAndIndex(g);
  run.job().finish();
}

}  // namespace formsmith
