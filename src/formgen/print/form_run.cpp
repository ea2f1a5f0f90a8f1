#include "formgen/print/form_run.h"

#include <algorithm>
#include <cmath>

#include "formgen/print/form_printing.h"
#include "formgen/print/print_menus.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/record_reader.h"

namespace formsmith {

namespace {

constexpr int kFormsBetweenSubtotals = 41;
constexpr int kSubtotalMinimum = 40;
constexpr int kRangeLength = 9;

int recipientCount(Formgen& g) { return g.employer.integer(employer::kRecipientCount); }

// The W-2 question, asked for the W-2 unless the Laser Flag is "N".
void askW2Question(Formgen& g, int formType) {
  g.printJob.condensedW2Choice = 0;
  if (formType != 1 || g.settings.laserFlag == "N") return;
  g.reverseColours();
  g.video.printAt(25, 2, "<1> REGULAR W2  <2> CONDENSED W2 ");
  g.printJob.condensedW2Choice = g.console.waitKey() == "2" ? 1 : 0;
}

void showHeading(Formgen& g, int formType) {
  g.normalColours();
  g.video.printAt(24, 2, " PRINT: FORM ");
  g.video.print(formInfo(formType).name);
}

// A typed record number: halves round away from zero, held to 16 bits.
int recordNumber(std::string_view text) {
  return static_cast<int>(std::clamp(std::round(leadingNumber(text)), -32768.0, double{kHighest16Bit}));
}

// One Form Run's loop. `place_` counts the forms and the Subtotal Forms printed,
// so that each of them takes the next place on the stationery; the Printed Count
// counts forms only. The loop writes no record, so its pass over the records
// stays true to the files.
class FormRunner {
 public:
  FormRunner(Formgen& g, RecordFile& index, int formType)
      : g_(g),
        job_(g),
        formType_(formType),
        pass_(g.store, index),
        layout_(formType == 1 && g.printJob.condensedW2Choice != 0 ? condensedW2Layout() : printLayout(formType)) {}

  void run(int first, int last) {
    auto& s = g_.printJob;
    job_.laserPageSetup();
    s.formsSinceSubtotal = 0;
    const int count = recipientCount(g_);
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
      job_.showProgress(formInfo(formType_).name, r - start + 1, end - start + 1);
      job_.pageTopCheck(formType_, place_);
      accumulateTotals(s.boxTotals, formType_, *form);
      entries_.load(formType_, recipient.index, *form);
      printForm(job_, layout_, entries_, g_.employer, g_.settings.horizontalOffset);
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
      g_.console.beep();
    } else {
      printSubtotalForm();
      s.boxTotals.clear();
      job_.endOfRunEject();
    }
    job_.finish();
  }

 private:
  void printSubtotalForm() {
    auto& s = g_.printJob;
    if ((formType_ != 1 && formType_ != 2) || s.printedCount < kSubtotalMinimum) return;
    job_.pageTopCheck(formType_, place_);
    const EntryBuffer totals = subtotalEntries(formType_, s.boxTotals, g_.employer);
    printForm(job_, printLayout(formType_), PrintEntries(totals), g_.employer, g_.settings.horizontalOffset);
    s.boxTotals.clear();
    job_.afterFormSpacing(formType_, place_++);
  }

  Formgen& g_;
  PrintJob job_;
  int formType_;
  int place_ = 0;
  RecipientPass pass_;
  const PrintLayout& layout_;
  PrintEntries entries_;
};

}  // namespace

void formRun(Formgen& g, int formType, int first, int last) {
  showPrinting(g);
  g.printJob.boxTotals.clear();
  g.refreshEmployer();
  RecordFile& index = g.store.openRecipientIndex(g.employer);
  if (recipientCount(g) <= 0) {
    g.printJob.condensedW2Choice = 0;
    g.printJob.singleFormFlag = false;
    showPrintMenu(g);
    g.console.beep();
    return;
  }
  FormRunner(g, index, formType).run(first, last);
  auto& s = g.printJob;
  s.pageStartedFlag = false;
  s.condensedW2Choice = 0;
  s.abortFlag = false;
  s.printedCount = 0;
  s.formsSinceSubtotal = 0;
  const bool single = s.singleFormFlag;
  s.singleFormFlag = false;
  if (single) showOtherPrintingMenu(g);
  else showPrintMenu(g);
}

void printForms(Formgen& g, int formType) {
  for (;;) {  // a range whose first number is below 1 starts the prompt again
    clearStatusRows(g, StatusRows::k23To25);
    showHeading(g, formType);
    g.video.print(" ");
    askW2Question(g, formType);
    g.reverseColours();
    g.video.printAt(25, 2, "<1> ALL EMPLOYEES  <2> RECORD RANGE  <ESC> EXIT ");
    const auto choice = waitForChoice(g.console, "12");
    if (!choice) {
      g.printJob.condensedW2Choice = 0;
      showPrintMenu(g);
      return;
    }
    if (*choice == '1') return formRun(g, formType, 1, recipientCount(g));
    if (const auto range = rangeEntry(g)) return formRun(g, formType, range->first, range->last);
  }
}

std::optional<PrintRange> rangeEntry(Formgen& g) {
  for (;;) {
    g.reverseColours();
    g.video.printAt(25, 2, "ENTER RANGE:(First Record/Last Record): ");
    const std::string typed = g.editor.editText("", kRangeLength, g.lastCommandKey).text;
    if (leadingNumber(typed) < 1) {
      g.console.beep();
      return std::nullopt;
    }
    const size_t slash = typed.find('/');
    if (slash == std::string::npos) continue;
    const int first = recordNumber(typed), last = recordNumber(std::string_view(typed).substr(slash + 1));
    if (first > last || last < 1) {
      g.console.beep();
      continue;
    }
    return PrintRange{first, std::min(last, recipientCount(g))};
  }
}

void printCurrentRecipientsForm(Formgen& g) {
  // With no recipient (the menu opened for an employer without any) there is no
  // record to print: record 0 is never read.
  if (g.currentRecipient < 1 || g.currentRecipient > g.workingRecipientCount) return g.console.beep();
  const int formType = g.store.readRecipient(g.currentRecipient).integer(recipient::kFormType);
  if (!isFormType(formType)) return g.console.beep();
  clearStatusRows(g, StatusRows::k24To25);
  showHeading(g, formType);
  g.reverseColours();
  g.video.printAt(25, 2, "<1> PRINT FORM  <ESC> EXIT ");
  g.video.padTo(80);
  if (!waitForChoice(g.console, "1")) return showOtherPrintingMenu(g);
  g.printJob.singleFormFlag = true;
  askW2Question(g, formType);
  formRun(g, formType, g.currentRecipient, g.currentRecipient);
}

}  // namespace formsmith
