#include "formgen/menus/print_prompts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "formgen/menus/form_selection.h"
#include "formgen/menus/print_menus.h"
#include "formgen/print/labels.h"
#include "formgen/print/listings.h"
#include "formgen/print/summaries.h"
#include "formgen/print/test_pattern.h"
#include "formgen/print/transmittals.h"
#include "formgen/store/catalogue.h"
#include "formgen/ui/bars.h"
#include "tui/key_table.h"
#include "tui/legend.h"

namespace formsmith {

namespace {

using keys::KeyText;

constexpr int kRangeLength = 9;

// A print prompt's keys on row 25: its choices and, but for the W-2 question,
// Esc, each with its label; every other key is ignored.
using Answer = std::optional<char>;  // the choice, or nothing for Esc
using PromptKeys = KeyTable<Formgen, Answer>;

std::optional<Answer> chosen(Formgen&, const KeyText& key) { return Answer{key[0]}; }
std::optional<Answer> leftPrompt(Formgen&, const KeyText&) { return Answer{}; }

PromptKeys::value_type choice(int col, std::string_view label, char key) {
  return {{25, col}, label, keysOf({KeyText(1, key)}), nullptr, chosen};
}
// The last label of a prompt, with the blank that ends it.
PromptKeys::value_type escape(int col) { return {{25, col}, "<ESC> EXIT ", keysOf({keys::kEsc}), nullptr, leftPrompt}; }

const PromptKeys& printOrExit() {
  static const PromptKeys table = {choice(2, "<1> PRINT", '1'), escape(14)};
  return table;
}
const PromptKeys& allOrActive() {
  static const PromptKeys table = {choice(2, "<1> ALL EMPLOYERS", '1'), choice(21, "<2> ACTIVE ONLY", '2'),
                                   escape(38)};
  return table;
}
const PromptKeys& rangeChoice() {
  static const PromptKeys table = {choice(2, "<1> ALL EMPLOYEES", '1'), choice(21, "<2> RECORD RANGE", '2'),
                                   escape(39)};
  return table;
}
const PromptKeys& w3Choice() {
  static const PromptKeys table = {choice(2, "<1> For W-2", '1'), choice(17, "<2> For W-2P", '2'), escape(32)};
  return table;
}
const PromptKeys& labelChoice() {
  static const PromptKeys table = {choice(2, "<1> EMPLOYERS", '1'), choice(17, "<2> ALL EMPLOYEES", '2'),
                                   choice(36, "<3> ACTIVE COMPANY EMPLOYEES", '3'), escape(66)};
  return table;
}
const PromptKeys& printFormChoice() {
  static const PromptKeys table = {choice(2, "<1> PRINT FORM", '1'), escape(18)};
  return table;
}
std::optional<Answer> regularW2(Formgen&, const KeyText&) { return Answer{'1'}; }
// Any key but "2" is the regular W-2.
const PromptKeys& w2Question() {
  static const PromptKeys table = {
      {{25, 18}, "<2> CONDENSED W2 ", keysOf({"2"}), nullptr, chosen},
      {{25, 2}, "<1> REGULAR W2", anyKey(), nullptr, regularW2},
  };
  return table;
}

// The prompt's legend at row 25 in the reverse colours, then its keys.
Answer ask(Formgen& g, const PromptKeys& keys) {
  drawLegendRow(g.video, 25, legendItems(keys), barLegendColours(g.settings), LegendFill::kBetween);
  return runKeyLoop(keys, g, [&g] { return g.console.waitKey(); });
}

// A job's prompt: the status rows cleared, the title at row 24 in the normal
// colours, then the keys.
Answer askPrintChoice(Formgen& g, StatusRows rows, std::string_view title, const PromptKeys& keys) {
  clearStatusRows(g, rows);
  g.normalColours();
  g.video.printAt(24, 2, title);
  return ask(g, keys);
}

int recipientCount(const Formgen& g) { return std::max<int>(0, g.employer.integer(employer::kRecipientCount)); }

// The W-2 question, asked for the W-2 unless the Laser Flag is "N".
void askW2Question(Formgen& g, int formType) {
  g.printJob.condensedW2Choice = 0;
  if (formType != 1 || g.settings.laserFlag == "N") return;
  g.printJob.condensedW2Choice = ask(g, w2Question()) == '2' ? 1 : 0;
}

void showFormHeading(Formgen& g, int formType) {
  g.normalColours();
  g.video.printAt(24, 2, " PRINT: FORM ");
  g.video.print(formInfo(formType).name);
}

void headingRow(Formgen& g, const std::string& text) {
  clearStatusRows(g, StatusRows::k23To25);
  g.normalColours();
  g.video.printAt(24, 2, text);
}

// A typed record number: halves round away from zero, held to 16 bits.
int recordNumber(std::string_view text) {
  return static_cast<int>(std::clamp(std::round(leadingNumber(text)), -32768.0, double{kHighest16Bit}));
}

// A Form Run from the PRINT menu (or, single, the OTHER PRINTING menu), and that
// menu's rows again when it ends.
void runForms(Formgen& g, int formType, PrintRange range, bool single) {
  if (formRun(g, formType, range.first, range.last) == RunEnd::kNoRecipients) {
    showPrintMenu(g);
    g.console.beep();
    return;
  }
  if (single) showOtherPrintingMenu(g);
  else showPrintMenu(g);
}

}  // namespace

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

std::optional<PrintRange> chooseRange(Formgen& g, const std::function<void()>& heading) {
  for (;;) {
    heading();
    const Answer choice = ask(g, rangeChoice());
    if (!choice) {
      showPrintMenu(g);
      return std::nullopt;
    }
    if (*choice == '1') return PrintRange{1, recipientCount(g)};
    if (auto range = rangeEntry(g)) return range;
  }
}

void printForms(Formgen& g, int formType) {
  // A range whose first number is below 1 starts the prompt again, the W-2
  // question included.
  const auto range = chooseRange(g, [&] {
    clearStatusRows(g, StatusRows::k23To25);
    showFormHeading(g, formType);
    g.video.print(" ");
    askW2Question(g, formType);
  });
  if (!range) {
    g.printJob.condensedW2Choice = 0;
    return;
  }
  runForms(g, formType, *range, false);
}

void printCurrentRecipientsForm(Formgen& g) {
  // With no recipient (the menu opened for an employer without any) there is no
  // record to print: record 0 is never read.
  if (g.currentRecipient < 1 || g.currentRecipient > g.workingRecipientCount) return g.console.beep();
  const int formType = g.store.readRecipient(g.currentRecipient).integer(recipient::kFormType);
  if (!isFormType(formType)) return g.console.beep();
  clearStatusRows(g, StatusRows::k24To25);
  showFormHeading(g, formType);
  drawLegendRow(g.video, 25, legendItems(printFormChoice()), barLegendColours(g.settings), LegendFill::kBetween);
  g.video.padTo(80);
  if (!runKeyLoop(printFormChoice(), g, [&g] { return g.console.waitKey(); })) return showOtherPrintingMenu(g);
  g.printJob.singleFormFlag = true;
  askW2Question(g, formType);
  runForms(g, formType, {g.currentRecipient, g.currentRecipient}, true);
}

void printW3(Formgen& g) {
  const auto choice =
      askPrintChoice(g, StatusRows::k23To25, " PRINT: W-3  FORM ", w3Choice());
  if (!choice) return showPrintMenu(g);
  const int formType = *choice == '1' ? 1 : 2;
  const auto range = chooseRange(g, [&] {
    headingRow(g, " PRINT: W-3 for FORM " + std::string(formInfo(formType).name) + " ");
  });
  if (!range) return;
  w3Job(g, formType, *range);
  showPrintMenu(g);
}

void print1096(Formgen& g) {
  const auto range = chooseRange(g, [&] { headingRow(g, " PRINT: FORM 1096 "); });
  if (!range) return;
  if (formSelection(g, true) == 0) return showPrintMenu(g);
  job1096(g, *range);
  resetFormSelection(g);
}

void printSummaries(Formgen& g) {
  const auto choice = askPrintChoice(g, StatusRows::k23To25, " PRINT: SUMMARY OF FORMS ", allOrActive());
  if (!choice || formSelection(g, false) == 0) return showPrintMenu(g);
  summaryJob(g, *choice == '1');
  resetFormSelection(g);
}

void printEmployerListing(Formgen& g) {
  if (!askPrintChoice(g, StatusRows::k23To25, " PRINT: EMPLOYER LISTING ", printOrExit())) return showPrintMenu(g);
  employerListingJob(g);
  showPrintMenu(g);
}

void printRecipientListing(Formgen& g) {
  const auto choice =
      askPrintChoice(g, StatusRows::k24To25, " PRINT: EMPLOYEE/RECIPIENTS LISTING ", allOrActive());
  if (choice) recipientListingJob(g, *choice == '1');
  showOtherPrintingMenu(g);
}

void printLabels(Formgen& g) {
  const auto choice =
      askPrintChoice(g, StatusRows::k24To25, " PRINT: LABELS ", labelChoice());
  const int activeCount = g.currentEmployer == 0 ? 0 : g.employer.integer(employer::kRecipientCount);
  if (choice && (*choice != '3' || activeCount > 0))
    labelJob(g, *choice == '1' ? LabelChoice::kEmployers
                : *choice == '2' ? LabelChoice::kAllEmployees
                                 : LabelChoice::kActiveCompany);
  // The whole menu, after a job too: Show Printing blanked its title on row 23.
  showOtherPrintingMenu(g);
}

void printW2Test(Formgen& g) {
  if (askPrintChoice(g, StatusRows::k24To25, " PRINT: W-2 FORM TEST ", printOrExit())) testPatternJob(g);
  showOtherPrintingMenu(g);
}

}  // namespace formsmith
