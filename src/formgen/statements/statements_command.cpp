/*
 * Runs the statements command from typed options to a finished PDF. The options are settled first,
 * then the output file is set up and the data disk opened; on the open disk the check names
 * recipients with errors, and the drawing streams its bytes into the file. The file is committed
 * only after the PDF is finished, so a run that fails or draws nothing never reaches the commit.
 * Complaints go to err, the one summary line to out, and both kinds of trouble, recipients left
 * out and recipients with errors, decide the exit status.
 */
#include "formgen/statements/statements_command.h"
#include "formgen/store/record_views.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <vector>

#include "formgen/check/disk_check.h"
#include "formgen/statements/pdf_file.h"
#include "formgen/statements/statement_pdf.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/data_disk.h"
#include "formgen/store/file_names.h"
#include "formgen/store/record_reader.h"
#include "formgen/store/record_store.h"
#include "platform/cp437.h"

namespace formsmith {

namespace {

// Catalogue names have a fixed width of 9 characters, so the padding is trimmed before a name is
// compared or shown.
std::string formTag(int formType) { return trimField(formInfo(formType).name); }

std::string counted(int n, const std::string& thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

std::string employerLabel(int number, const Record& employer) {
  return "employer " + std::to_string(number) + " (" + cp437::toUtf8(trimField(employer.text(employer::kName))) + ")";
}

struct Choice {
  int formType = 0;  // 0: every Form Type
  int employer = 0;  // 0: every employer
};

struct PassResult {
  int recipients = 0;
  int leftOut = 0;  // recipients
};

// The employers in record order, each one's recipients in the order of its
// Recipient Index File; a recipient whose record cannot be read is told on err.
PassResult drawStatements(RecordStore& store, int employerCount, const Choice& choice, std::optional<StatementPdf>& pdf,
                          const StatementPdf::Sink& sink, std::ostream& err) {
  // pdf stays empty until a first statement can be drawn; the caller tells from this that there
  // was nothing to print.
  PassResult result;
  if (!store.isOpen()) return result;
  const Drives& drives = store.drives();
  RecordReader employers(store.employers());
  const int first = choice.employer > 0 ? choice.employer : 1;
  const int last = choice.employer > 0 ? choice.employer : employerCount;
  for (int e = first; e <= last; ++e) {
    // The record gets a string of its own, as its bytes are used again for every recipient of the
    // employer.
    const Record employer{std::string(employers.read(e))};
    const int count = EmployerView(employer).recipientCount();
    if (count == 0) continue;
    std::string indexName;
    try {
      indexName = recipientIndexFileName(employer.text(employer::kRecipientFileName));
    } catch (const DosError&) {
      err << "formgen: " << employerLabel(e, employer) << ": its Recipient File Name is damaged; its "
          << counted(count, "recipient") << " left out\n";
      // All of the employer's recipients count, whatever --form chose: their Form Types stand in
      // the index file that cannot be reached.
      result.leftOut += count;
      continue;
    }
    const std::unique_ptr<RecordFile> index =
        RecordFile::openExisting(drives, store.drive(), indexName, kRecipientLayout.length);
    if (!index) {
      err << "formgen: " << employerLabel(e, employer) << ": " << indexName << " is not on the data disk; its "
          << counted(count, "recipient") << " left out\n";
      result.leftOut += count;
      continue;
    }
    RecipientPass pass(store, *index);
    bool firstOfEmployer = true;
    for (int r = 1; r <= count; ++r) {
      const RecipientPass::Recipient recipient = pass.recipient(r);
      const int formType = recipient.ref.formType;
      // A number that is no Form Type is not skipped by --form: it goes on to the form lookup, so
      // a damaged index record is not passed over in silence.
      if (choice.formType != 0 && isFormType(formType) && formType != choice.formType) continue;
      const std::optional<std::string_view> form = pass.form(recipient.ref);
      if (!form) {
        err << "formgen: " << employerLabel(e, employer) << ": recipient record " << r << " of " << indexName
            << " names no form record on the data disk; it is left out\n";
        ++result.leftOut;
        continue;
      }
      if (!pdf) pdf.emplace(sink);
      // Employers never share a sheet. The break waits for the employer's first drawn statement,
      // so one whose recipients are all skipped causes none.
      if (firstOfEmployer) pdf->breakSheet();
      firstOfEmployer = false;
      pdf->add(formType, {employer.bytes(), recipient.index, *form});
      ++result.recipients;
    }
  }
  return result;
}

}  // namespace

// Only the typed name is raised to capitals, so "1099-misc" finds a tag stored as "1099-MISC". The
// lengths are compared first, which keeps name[i] in range.
int formTypeNamed(std::string_view name) {
  for (int t = 1; t <= kFormTypes; ++t) {
    const std::string tag = formTag(t);
    if (tag.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < tag.size(); ++i)
      same = same && std::toupper(static_cast<unsigned char>(name[i])) == static_cast<unsigned char>(tag[i]);
    if (same) return t;
  }
  return 0;
}

namespace {

// The choice --form and --employer make; the reason when one is no choice.
std::optional<std::string> readChoice(const StatementsRequest& request, Choice& choice) {
  // The condition also stores the Form Type. With no --form the assignment is not reached and
  // formType stays 0, every form.
  if (!request.form.empty() && (choice.formType = formTypeNamed(request.form)) == 0) {
    std::string names;
    for (int t = 1; t <= kFormTypes; ++t) names += (t > 1 ? ", " : "") + formTag(t);
    return "no form is named '" + request.form + "' (the forms are " + names + ")";
  }
  if (request.employer.empty()) return std::nullopt;
  const std::string& n = request.employer;
  // At most five digits, so stoi sees 99999 at the most and cannot overflow; an empty text has
  // already returned above.
  const bool digits = n.size() <= 5 && n.find_first_not_of("0123456789") == std::string::npos;
  if (digits) choice.employer = std::stoi(n);
  // "0" passes the digit test but is refused here, since 0 in Choice stands for every employer.
  if (!digits || choice.employer < 1) return std::string("--employer takes an employer's number, 1 or more");
  return std::nullopt;
}

// The check's errors run over what is printed: each recipient whose statement
// carries one is named on err with it (warnings are the check's business). A
// recipient left out is told by the drawing, not here.
class ErrorsOnStatements : public CheckReport {
 public:
  ErrorsOnStatements(const Choice& choice, std::ostream& err) : choice_(choice), err_(err) {}
  // Kept for the findings that follow, which carry no employer themselves; group has to come
  // before them.
  void group(const EmployerId& who) override {
    employer_ = "employer " + std::to_string(who.number) + " (" + who.name + ")";
  }
  void finding(const Finding& f) override {
    if (f.severity != Severity::kError || f.recipient == 0) return;
    if (choice_.formType != 0 && f.formType != choice_.formType) return;
    // These two fields lead from the index record to the form record.
    if (f.field == "form_type" || f.field == "form_record_number") return;
    err_ << "formgen: " << employer_ << ", recipient " << f.recipient << " (" << f.recipientName << ", "
         << formLabel(f.formType) << "): " << f.what << "\n";
    // Counts recipients, not findings: two errors of recipient 3 print two lines and count once.
    // This relies on one recipient's findings coming one after another. Recipient 3 of the next
    // employer counts anew because the label differs.
    if (employer_ != lastEmployer_ || f.recipient != lastRecipient_) ++recipients;
    lastEmployer_ = employer_;
    lastRecipient_ = f.recipient;
  }
  void totals(const TransmittalTotals&) override {}

  int recipients = 0;  // with an error

 private:
  // Both references are only borrowed, so the choice and the stream must outlive the report.
  const Choice& choice_;
  std::ostream& err_;
  std::string employer_, lastEmployer_;
  int lastRecipient_ = 0;
};

// One run on the data disk opened to read, the PDF drawn into its file as it goes.
int drawInto(RecordStore& store, int employers, const StatementsRequest& request, const Choice& choice, PdfFile& file,
             std::ostream& out, std::ostream& err) {
  // Keeps the drawing from reading an employer record past the count; 0, every employer, passes.
  if (choice.employer > employers) {
    err << "formgen: the data disk has no employer " << choice.employer << "; it holds " << employers << "\n";
    return 1;
  }
  // Has to come before the drawing, which returns an empty result when the store is not open.
  store.openRecordFilesToRead();
  ErrorsOnStatements errors(choice, err);
  checkDisk(store, employers, choice.employer, errors);
  std::optional<StatementPdf> pdf;
  // The sink holds file by reference and lives on inside pdf; file belongs to the caller and so
  // outlives it.
  const PassResult r = drawStatements(
      store, employers, choice, pdf, [&file](std::string_view bytes) { file.write(bytes); }, err);
  if (!pdf) {
    err << "formgen: nothing to print: no recipient" << (choice.formType ? " of Form " + formTag(choice.formType) : "")
        << (choice.employer ? " under employer " + std::to_string(choice.employer) : "")
        << " on the data disk; no file was written\n";
    return 1;
  }
  // finish still writes the last sheet through the sink and throws when cairo failed, so it must
  // precede commit; after a throw the commit is not reached.
  pdf->finish();
  file.commit();
  out << request.file << ": " << counted(r.recipients, "recipient") << ", " << counted(pdf->statements(), "statement")
      << " on " << counted(pdf->sheets(), "sheet") << "\n";
  if (errors.recipients > 0)
    err << "formgen: " << counted(errors.recipients, "recipient") << " printed with an error the check finds\n";
  if (r.leftOut > 0) err << "formgen: " << counted(r.leftOut, "recipient") << " left out\n";
  // The PDF is in place by now even when the status is 1: one recipient left out among a hundred
  // printed is enough for it.
  return r.leftOut == 0 && errors.recipients == 0 ? 0 : 1;
}

}  // namespace

int statementsCommand(const Drives& drives, SharedSettings& settings, const StatementsRequest& request,
                      std::ostream& out, std::ostream& err) {
  const auto refuse = [&](const std::string& why) {
    err << "formgen: " << why << " (try 'formgen --help')\n";
    return 2;
  };
  // Options are refused with status 2 before the file or the disk is touched.
  if (request.file.empty()) return refuse("--employer and --form go with --statements FILE");
  Choice choice;
  if (auto why = readChoice(request, choice)) return refuse(*why);

  try {
    // The file is looked at first: a name that cannot be written costs no work.
    PdfFile file(request.file);
    // The lambda's status becomes the command's. employerCount is read only when the lambda runs,
    // not when the call is set up.
    return withDataDisk(drives, settings, {DiskUse::kRead, "printed"}, err, [&](RecordStore& store) {
      return drawInto(store, settings.employerCount, request, choice, file, out, err);
    });
  } catch (const OutputError& e) {
    err << "formgen: cannot write " << request.file << ": " << e.reason << "\n";
  } catch (const std::runtime_error& e) {
    err << "formgen: the statements cannot be drawn: " << e.what() << "\n";
  }
  // Both handlers end here; the PdfFile was already destroyed, uncommitted if the failure came
  // before commit, when the exception left the try block.
  return 1;
}

}  // namespace formsmith
