/*
 * Compares the forms last printed with the records now on the data disk and draws a correction for
 * each recipient whose form differs. For each employer it pairs the present recipients with the
 * printed forms, collects the changed fields, draws, and then replaces the printed forms in memory
 * by what was drawn. The PDF is finished and committed before the printed forms are written to
 * disk, so a failure between the two repeats corrections instead of losing them. The print history
 * comes last and does not affect the result.
 */
#include "formgen/statements/corrections_command.h"

#include <memory>
#include <optional>
#include <vector>

#include "formgen/history/print_history.h"
#include "formgen/statements/correction_sheets.h"
#include "formgen/statements/pdf_file.h"
#include "formgen/statements/statement_forms.h"
#include "formgen/statements/statement_pdf.h"
#include "formgen/statements/statement_values.h"
#include "formgen/store/box_totals.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/data_disk.h"
#include "formgen/store/file_names.h"
#include "formgen/store/form_totals.h"
#include "formgen/store/printed_forms.h"
#include "formgen/store/record_reader.h"
#include "formgen/store/record_store.h"
#include "platform/cp437.h"
#include "platform/machine_info.h"

namespace formsmith {

namespace {

// Trims the stored field while it is still in code page 437, then converts it to UTF-8 for the
// sheets.
std::string shown(std::string_view stored) { return cp437::toUtf8(trimField(stored)); }

// A box of a form's statement by the entry it shows: its number and caption,
// the second line of a box of two noted.
CorrectedBox boxOf(int formType, const Field& f) {
  const int entry = f.entry;
  for (const StatementBox& b : statementForm(formType).boxes) {
    int line = 0;
    for (const StatementValue& v : b.values) {
      // These values are passed over before the count, so they do not turn the entry after them
      // into a second line.
      if (v.shows == Shows::kNothing || v.shows == Shows::kEmployer || v.shows == Shows::kPayer) continue;
      ++line;
      // A name value stands for entry 2 as well as its own entry, so a change to either part of
      // the name finds the same box.
      const bool shows = v.entry == entry || (v.shows == Shows::kName && entry == 2);
      if (!shows) continue;
      std::string caption(b.caption.empty() ? "Check boxes" : b.caption);
      // Choices and values on the same line as the one before take no second line of their own, so
      // the caption stays plain for them.
      if (line == 2 && v.shows != Shows::kChoice && !v.sameLine) caption += ", second line";
      return {std::string(b.number), caption, {}, {}};
    }
  }
  // An entry that no box of the statement shows still gets a row, under its field name and without
  // a number.
  return {"", std::string(f.name), {}, {}};
}

// Amounts go through cents and are formatted anew, so the before and after columns are written in
// one style however the fields were stored.
std::string valueOf(const Field& f, std::string_view stored) {
  return f.isAmount() ? amountText(amountCents(stored), false) : shown(stored);
}

Identification employerId(std::string_view record) {
  return {shown(fieldBytes(record, employer::kName)), shown(fieldBytes(record, employer::kStreet)),
          shown(fieldBytes(record, employer::kCityStateZip)), shown(fieldBytes(record, employer::kFedId))};
}

Identification recipientId(std::string_view index) {
  std::string name = shown(fieldBytes(index, recipient::kFirstName));
  const std::string last = shown(fieldBytes(index, recipient::kLastName));
  // The space goes in only between two parts that are both there, so a recipient with one name
  // gets no stray blank.
  name += name.empty() || last.empty() ? "" : " ";
  return {name + last, shown(fieldBytes(index, recipient::kStreet)), shown(fieldBytes(index, recipient::kCityStateZip)),
          shown(fieldBytes(index, recipient::kIdNumber))};
}

// A printed form with every amount taken back to nothing.
std::string zeroAmounts(int formType, std::string form) {
  // Each amount is overwritten with as many spaces, so the length of the form and the offsets of
  // its other fields stay as they were. A field reaching past the end of a shorter form is left
  // out, which keeps the replacement inside the string.
  for (const Field& f : formLayout(formType).fields)
    if (f.isAmount() && static_cast<size_t>(f.offset + f.width) <= form.size())
      form.replace(static_cast<size_t>(f.offset), static_cast<size_t>(f.width), static_cast<size_t>(f.width), ' ');
  return form;
}

// One recipient due a correction.
struct Due {
  int place;  // in PrintedForms::forms()
  int formType;
  std::string index, form;
  std::vector<const Field*> changed;
};

// Good for one run: the counts, the PDF and the printed forms build up across employers and are
// not reset.
class CorrectionsRun {
 public:
  CorrectionsRun(RecordStore& store, SharedSettings& settings, PdfFile& output, const std::string& file, int employer,
                 std::ostream& out, std::ostream& err)
      : settings_(settings), file_(file), only_(employer), out_(out), err_(err), store_(store), output_(output) {}

  // On the data disk opened to change: FORMSMTH.PRT and the history are written.
  int run() {
    const int employers = settings_.employerCount;
    // An employer number past the end is an argument error (2), unlike a run that finds nothing to
    // correct (1).
    if (only_ > employers) {
      err_ << "formgen: the data disk has no employer " << only_ << "; it holds " << employers << "\n";
      return 2;
    }
    store_.openRecordFilesToRead();
    printed_ = PrintedForms::read(store_.drives(), store_.drive());
    // Taken once for the whole run, before the loop, because formsOfEmployer needs the keys of all
    // employers and not just the one being worked on.
    employersNow_ = employerKeysNow(store_, employers);
    if (store_.isOpen() && !printed_.empty())
      for (int e = only_ > 0 ? only_ : 1; e <= (only_ > 0 ? only_ : employers); ++e) employer(e);
    // The PDF is created when the first correction is due, so its absence means that nothing was
    // drawn; the output is then left uncommitted.
    if (!pdf_) {
      err_ << "formgen: nothing to correct: no form" << (only_ ? " of employer " + std::to_string(only_) : "")
           << " changed since it was printed; no file was written\n";
      return 1;
    }
    // Finishing may still send bytes to the output, so it has to come before the commit and before
    // the byte count goes into the history.
    pdf_->finish();
    output_.commit();
    // What was drawn is now what was last printed, so a second run finds nothing.
    try {
      printed_.write(store_.drives(), store_.drive());
    } catch (const DosError& e) {
      err_ << "formgen: " << file_ << " is written, but " << kPrintedFormsName << " could not be written ("
           << plainReason(e) << "): the next run finds these corrections again\n";
      // The result is a failure although the PDF is in place, since the disk still holds the old
      // printed forms.
      return 1;
    }
    tellHistory();
    out_ << file_ << ": " << recipients_ << (recipients_ == 1 ? " recipient" : " recipients") << " corrected, "
         << pdf_->sheets() << (pdf_->sheets() == 1 ? " sheet" : " sheets") << "\n";
    return 0;
  }

 private:
  // Creates the PDF on first use. Call it only once there is something to draw: merely asking for
  // it makes the run count as having corrections and commit a file.
  StatementPdf& pdf() {
    if (!pdf_)
      pdf_.emplace([this](std::string_view bytes) {
        output_.write(bytes);
        bytes_ += static_cast<int64_t>(bytes.size());
      });
    return *pdf_;
  }

  // The run as a job of the print history; one that cannot be written is told
  // and stops nothing, as for any print job.
  void tellHistory() {
    HistoryEntry e{
        .job = "corrections", .employer = only_, .range = only_ ? "employer " + std::to_string(only_) : "all"};
    // The employer's name and number are filled in for a run limited to one employer; a run over
    // all of them leaves both empty.
    if (only_ > 0) {
      const Record record = store_.readEmployer(only_);
      e.employerName = shown(record.text(employer::kName));
      e.federalId = shown(record.text(employer::kFedId));
    }
    e.forms = recipients_;
    e.pages = pdf_->sheets();
    e.bytes = bytes_;
    e.destination = file_;
    const HistoryWrite w = appendHistory(store_.drives(), store_.drive(), e);
    if (!w.written) err_ << "formgen: the print history was not written: " << w.reason << "\n";
  }

  // One employer's recipients due a correction, in the order of its list.
  void employer(int n) {
    const Record record = store_.readEmployer(n);
    const std::vector<int> candidates = printed_.formsOfEmployer(n, employersNow_);
    // Without printed forms there is nothing to compare, and the recipient index need not be
    // opened.
    if (candidates.empty()) return;
    std::unique_ptr<RecordFile> index;
    try {
      index = RecordFile::openExisting(store_.drives(), store_.drive(),
                                       recipientIndexFileName(record.text(employer::kRecipientFileName)),
                                       kRecipientLayout.length);
    } catch (const DosError&) {
      return;  // a damaged Recipient File Name: --check tells it
    }
    if (!index) return;
    const CurrentRecipients current(*index, record.integer(employer::kRecipientCount));
    const std::vector<int> places = printed_.match(candidates, current.list());
    FormReaders forms(store_);
    std::vector<Due> due;
    // The places run parallel to the present list: entry r tells which printed form belongs to
    // recipient r, and a negative one means none, so a recipient not yet printed is passed over.
    for (size_t r = 0; r < places.size(); ++r) {
      if (places[r] < 0) continue;
      const CurrentRecipient& c = current.list()[r];
      const std::optional<std::string_view> form = forms.form(formRefOf(c.index));
      // A recipient whose form record cannot be had is left out; the others go on.
      if (!form) continue;
      const PrintedForm& was = printed_.forms()[static_cast<size_t>(places[r])];
      std::vector<const Field*> changed = changedFields(c.formType, was, c.index, *form);
      if (!changed.empty())
        due.push_back({places[r], c.formType, std::string(c.index), std::string(*form), std::move(changed)});
    }
    // Must stay ahead of the first call of pdf(), or an employer without changes would bring a PDF
    // into being.
    if (due.empty()) return;
    pdf().breakSheet();
    // Each of the two form types is drawn as a group with its own totals sheet; the remaining
    // types follow one by one, without totals.
    for (const int t : {1, 2}) w2Corrections(record.bytes(), t, due);
    for (const Due& d : due)
      if (d.formType > 2) corrected1099(record.bytes(), d);
    // Kept in a loop of its own after all the drawing, because the drawing reads the former values
    // from these same entries. This changes memory only; run() writes the disk once the PDF is
    // committed.
    for (const Due& d : due)
      printed_.keep(d.place, record.bytes(), d.formType, d.index, d.form, {localTimeText(), "corrections"});
    recipients_ += static_cast<int>(due.size());
  }

  void w2Corrections(std::string_view employerNow, int formType, const std::vector<Due>& due) {
    const TextWidth width = [this](Face f, std::string_view s) { return pdf().textWidth(f, s); };
    BoxTotals before, after;
    int statements = 0;
    std::string_view employerBefore;
    for (const Due& d : due) {
      if (d.formType != formType) continue;
      const PrintedForm& was = printed_.forms()[static_cast<size_t>(d.place)];
      // Looked up for each recipient, since each printed form refers to the employer's record it
      // was printed with, and these can differ within one group.
      employerBefore = printed_.employers()[static_cast<size_t>(was.employer)];
      CorrectionStatement s{
          formType, employerId(employerBefore), employerId(employerNow), recipientId(was.index()), recipientId(d.index),
          {}};
      for (const Field* f : d.changed) {
        // A recipient with nothing but a changed name or address still gets a statement, with an
        // empty list of boxes.
        if (f->entry <= kIndexEntries) continue;  // shown with the identification
        CorrectedBox b = boxOf(formType, *f);
        b.before = valueOf(*f, printedBytes(was, *f));
        b.after = valueOf(*f, fieldBytes(d.form, *f));
        s.boxes.push_back(std::move(b));
      }
      for (const FreeSheet& sheet : correctionSheets(s, width)) pdf().addSheet(sheet);
      // Totals take in the whole form of each corrected recipient, changed boxes or not. With one
      // recipient going from 100.00 to 150.00 and another at 200.00 whose name alone changed, the
      // box shows 300.00 before and 350.00 after.
      accumulateTotals(before, formType, was.form());
      accumulateTotals(after, formType, d.form);
      ++statements;
    }
    // A form type with no recipient due gets no totals sheet.
    if (statements == 0) return;
    std::vector<CorrectedTotal> totals;
    for (const Field* f : w3Boxes(formType)) {
      const CorrectedBox b = boxOf(formType, *f);
      totals.push_back({b.number, b.caption, before.cents(f->entry), after.cents(f->entry)});
    }
    pdf().addSheet(correctionTotalsSheet(formType, employerId(employerNow), statements, totals, width));
  }

  // The recipient's copy marked CORRECTED; where its number or name changed,
  // the form printed with nothing in its amounts marked CORRECTED, then the
  // right one.
  void corrected1099(std::string_view employerNow, const Due& d) {
    const PrintedForm& was = printed_.forms()[static_cast<size_t>(d.place)];
    // A change of number, first name or last name counts here. A new address alone does not, and
    // leads to the single corrected form.
    bool whoChanged = false;
    for (const Field* f : d.changed)
      whoChanged = whoChanged || f->entry == recipient::kIdNumber.entry || f->entry == recipient::kFirstName.entry ||
                   f->entry == recipient::kLastName.entry;
    const std::string_view employerBefore = printed_.employers()[static_cast<size_t>(was.employer)];
    if (!whoChanged) return pdf().add(d.formType, {employerNow, d.index, d.form}, "CORRECTED");
    // Held in a named string because the form is handed on as a view, which must stay valid
    // through the call.
    const std::string zeroed = zeroAmounts(d.formType, std::string(was.form()));
    // Uses the employer and recipient as printed, so that this form cancels the one the recipient
    // already has; the form after it carries the present values and no mark.
    pdf().add(d.formType, {employerBefore, was.index(), zeroed}, "CORRECTED");
    pdf().add(d.formType, {employerNow, d.index, d.form});
  }

  SharedSettings& settings_;
  std::string file_;
  int only_;
  std::ostream& out_;
  std::ostream& err_;
  RecordStore& store_;
  PdfFile& output_;
  PrintedForms printed_;
  std::vector<EmployerKey> employersNow_;
  // Empty until the first correction is due. Its output function captures this object, so the
  // object must not be copied or moved once the PDF exists.
  std::optional<StatementPdf> pdf_;
  int recipients_ = 0;
  int64_t bytes_ = 0;  // of the PDF
};

}  // namespace

int correctionsCommand(const Drives& drives, SharedSettings& settings, const std::string& file,
                       const std::string& employer, std::ostream& out, std::ostream& err) {
  // 0 stands for all employers; the test below keeps a typed 0 from being taken for it.
  int only = 0;
  if (!employer.empty()) {
    // Five digits at most keep the conversion within range: 99999 fits an int, and leading zeros
    // are accepted, so 007 is employer 7.
    const bool digits = employer.size() <= 5 && employer.find_first_not_of("0123456789") == std::string::npos;
    if (digits) only = std::stoi(employer);
    if (!digits || only < 1) {
      err << "formgen: --employer takes an employer's number, 1 or more (try 'formgen --help')\n";
      return 2;
    }
  }
  try {
    // The file is looked at first: a name that cannot be written costs no work.
    PdfFile output(file);
    return withDataDisk(drives, settings, {DiskUse::kChange, "corrected"}, err, [&](RecordStore& store) {
      return CorrectionsRun(store, settings, output, file, only, out, err).run();
    });
  } catch (const OutputError& e) {
    err << "formgen: cannot write " << file << ": " << e.reason << "\n";
  } catch (const std::runtime_error& e) {
    err << "formgen: the corrections cannot be drawn: " << e.what() << "\n";
  }
  // Reached from the two handlers alone: a failed output or drawing ends with 1, while a refused
  // employer number gives 2.
  return 1;
}

}  // namespace formsmith
