/*
 * Asks the operator what to print and starts the job. A print function draws its prompt on the
 * bottom rows, takes an Answer from a key table, gathers a range or a Form Selection where the job
 * needs one, and hands the job to recordJob as a function. The session's employer record supplies
 * the recipient count that bounds the ranges. Esc at a prompt brings back the menu it was opened
 * from, and so does the normal end of a job; a PrintJobFailed passes through to the caller, and
 * the menu is not redrawn here.
 */
#include "formgen/menus/print_prompts.h"
#include "formgen/store/record_views.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "formgen/menus/form_selection.h"
#include "formgen/menus/job_record.h"
#include "formgen/menus/keep_printed.h"
#include "formgen/menus/print_menus.h"
#include "formgen/print/labels.h"
#include "formgen/print/listings.h"
#include "formgen/print/printer_control.h"
#include "formgen/print/summaries.h"
#include "formgen/print/test_pattern.h"
#include "formgen/print/transmittals.h"
#include "formgen/state/error_handler.h"
#include "formgen/store/catalogue.h"
#include "formgen/ui/bars.h"
#include "settings/number_text.h"
#include "tui/key_table.h"
#include "tui/legend.h"

namespace formsmith {

namespace {

using keys::KeyText;

// Nine characters hold a pair of four-digit numbers with the slash, such as 1234/5678.
constexpr int kRangeLength = 9;

// A print prompt's keys on row 25: its choices and, but for the W-2 question,
// Esc, each with its label; every other key is ignored.
using Answer = std::optional<char>;  // the choice, or nothing for Esc
using PromptKeys = KeyTable<const Screen, Answer>;

// Two optionals are nested: the outer one, when filled, ends the key loop, and the inner one
// carries the choice. The key "1" thus ends the loop with '1' as the answer.
std::optional<Answer> chosen(const Screen&, const KeyText& key) { return Answer{key[0]}; }
// A filled outer optional around an empty Answer: the loop ends without a choice. Returning
// std::nullopt here would keep the prompt waiting for another key.
std::optional<Answer> leftPrompt(const Screen&, const KeyText&) { return Answer{}; }

// The character given as key is also what chosen hands back, so it must agree with the digit in
// the label and with the value the callers compare.
PromptKeys::value_type choice(int col, std::string_view label, char key) {
  return {{25, col}, label, keysOf({KeyText(1, key)}), nullptr, chosen};
}
// The last label of a prompt, with the blank that ends it.
PromptKeys::value_type escape(int col) { return {{25, col}, "<ESC> EXIT ", keysOf({keys::kEsc}), nullptr, leftPrompt}; }

// The columns in these tables are set by hand, so a longer label means moving those after it. Here
// "<1> PRINT" fills columns 2 to 10 and Esc starts at 14.
const PromptKeys& printOrExit() {
  static const PromptKeys table = {choice(2, "<1> PRINT", '1'), escape(14)};
  return table;
}
const PromptKeys& allOrActive() {
  static const PromptKeys table = {choice(2, "<1> ALL EMPLOYERS", '1'), choice(21, "<2> ACTIVE ONLY", '2'), escape(38)};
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
// Unlike chosen, this returns '1' whatever key came, so Esc answers the question too instead of
// leaving it empty.
std::optional<Answer> regularW2(const Screen&, const KeyText&) { return Answer{'1'}; }
// Any key but "2" is the regular W-2.
const PromptKeys& w2Question() {
  static const PromptKeys table = {
      {{25, 18}, "<2> CONDENSED W2 ", keysOf({"2"}), nullptr, chosen},
      {{25, 2}, "<1> REGULAR W2", anyKey(), nullptr, regularW2},
  };
  return table;
}

// The prompt's legend at row 25 in the reverse colours, then its keys.
Answer ask(const Screen& screen, const PromptKeys& keys) {
  // Legend and key loop take the same table, so a choice added to it is both shown and accepted.
  drawLegendRow(screen.video, 25, legendItems(keys), barLegendColours(screen.settings), LegendFill::kBetween);
  return runKeyLoop(keys, screen, [&screen] { return screen.console.waitKey(); });
}

// A job's prompt: the status rows cleared, the title at row 24 in the normal
// colours, then the keys.
Answer askPrintChoice(const Screen& screen, StatusRows rows, std::string_view title, const PromptKeys& keys) {
  // Cleared before the title is printed, since both row ranges used with this function take in row
  // 24 and would wipe it.
  clearStatusRows(screen, rows);
  screen.normalColours();
  screen.video.printAt(24, 2, title);
  return ask(screen, keys);
}

// The Current Employer of a job of the active employer alone; 0 for all.
int active(const Session& session, bool allEmployers) {
  // The 0 goes into JobAsked::employer, where nameEmployer takes it as no single employer and adds
  // no name.
  return allEmployers ? 0 : session.selection.employers.current();
}

// The W-2 question, asked for the W-2 unless the Laser Flag is "N": whether the
// condensed W-2 is chosen.
bool askW2Question(const Screen& screen, int formType) {
  // Without the question the answer is false, so every other Form Type runs with condensedW2 off.
  if (formType != 1 || screen.settings.laserFlag == "N") return false;
  return ask(screen, w2Question()) == '2';
}

// Leaves the cursor behind the form's name, where printForms goes on to print a blank.
void showFormHeading(const Screen& screen, int formType) {
  screen.normalColours();
  screen.video.printAt(24, 2, " PRINT: FORM ");
  screen.video.print(formInfo(formType).name);
}

void headingRow(const Screen& screen, const std::string& text) {
  clearStatusRows(screen, StatusRows::k23To25);
  screen.normalColours();
  screen.video.printAt(24, 2, text);
}

// A typed record number: halves round away from zero, held to 16 bits.
int recordNumber(std::string_view text) {
  // 2.5 becomes 3, and 99999 is held at kHighest16Bit. The clamp has to come before the cast,
  // because converting a double outside int's range is undefined.
  return static_cast<int>(std::clamp(std::round(leadingNumber(text)), -32768.0, double{kHighest16Bit}));
}

// A Form Run from the PRINT menu (or, single, the OTHER PRINTING menu), and that
// menu's rows again when it ends; a beep when nothing of the Form Type was there.
void runForms(Session& session, int formType, PrintRange range, FormRunMode mode) {
  PrintOutcome outcome;
  try {
    outcome = recordJob(session, {.range = range},
                        [&] { return formRun(session.printContext(), formType, range.first, range.last, mode); });
  } catch (const PrintJobFailed& failed) {
    keepPrintedForms(session, failed.outcome);  // what went out before the failure
    throw;
  }
  // Comes after recordJob, so a title about forms that could not be kept replaces the one saying
  // how the job ended.
  keepPrintedForms(session, outcome);
  // singleForm also tells which menu started the run, and so which rows to draw again.
  if (mode.singleForm)
    showOtherPrintingMenu(session);
  else
    showPrintMenu(session.screen);
  if (outcome.end == PrintEnd::kNothingToPrint) session.screen.console.beep();
}

}  // namespace

// Asks until it has a usable range or a first number below 1. With 12 recipients, "3/7" gives 3 to
// 7 and "5/99" gives 5 to 12; "7" is asked again silently, "7/3" with a beep, and "0/4" beeps and
// returns nothing, which sends chooseRange back to its heading.
std::optional<PrintRange> rangeEntry(Session& session) {
  for (;;) {
    session.screen.reverseColours();
    session.screen.video.printAt(25, 2, "ENTER RANGE:(First Record/Last Record): ");
    const std::string typed = session.editor.editText("", kRangeLength, session.lastCommandKey).text;
    // Tested before rounding, so 0.6 is refused here although recordNumber would make it 1.
    if (leadingNumber(typed) < 1) {
      session.screen.console.beep();
      return std::nullopt;
    }
    const size_t slash = typed.find('/');
    if (slash == std::string::npos) continue;
    const int first = recordNumber(typed), last = recordNumber(std::string_view(typed).substr(slash + 1));
    if (first > last || last < 1) {
      session.screen.console.beep();
      continue;
    }
    // Only the last number is held to the recipient count. With 12 recipients "20/30" becomes 20
    // to 12, an empty range that rangeText words as "no records".
    return PrintRange{first, std::min(last, EmployerView(session.employer.record).recipientCount())};
  }
}

// Esc draws the PRINT menu again in here, so a caller that gets nothing back just returns. The
// heading runs on each pass because the range entry has overwritten row 25.
std::optional<PrintRange> chooseRange(Session& session, const std::function<void()>& heading) {
  for (;;) {
    heading();
    const Answer choice = ask(session.screen, rangeChoice());
    if (!choice) {
      showPrintMenu(session.screen);
      return std::nullopt;
    }
    // An employer without recipients gives 1 to 0; the job is still started and recorded with that
    // empty range.
    if (*choice == '1') return PrintRange{1, EmployerView(session.employer.record).recipientCount()};
    if (auto range = rangeEntry(session)) return range;
  }
}

void printForms(Session& session, int formType) {
  // A range whose first number is below 1 starts the prompt again, the W-2
  // question included.
  FormRunMode mode;
  // mode is captured by reference, so when the heading runs again the new answer to the W-2
  // question overwrites the earlier one.
  const auto range = chooseRange(session, [&] {
    clearStatusRows(session.screen, StatusRows::k23To25);
    showFormHeading(session.screen, formType);
    session.screen.video.print(" ");
    mode.condensedW2 = askW2Question(session.screen, formType);
  });
  if (range) runForms(session, formType, *range, mode);
}

void printCurrentRecipientsForm(Session& session) {
  // With no recipient (the menu opened for an employer without any) there is no
  // record to print: record 0 is never read.
  if (!session.selection.hasCurrentRecipient()) return session.screen.console.beep();
  // The Form Type comes from the recipient's own index record, not from the type last picked in
  // the PRINT menu.
  const int current = session.selection.recipients.current();
  const Record index = session.store.readRecipient(current);
  const int formType = IndexView(index).formType();
  if (!isFormType(formType)) return session.screen.console.beep();
  clearStatusRows(session.screen, StatusRows::k24To25);
  showFormHeading(session.screen, formType);
  drawLegendRow(session.screen.video, 25, legendItems(printFormChoice()), barLegendColours(session.settings),
                LegendFill::kBetween);
  session.screen.video.padTo(80);
  const Screen& screen = session.screen;
  // Esc yields an empty Answer and returns to the menu; the W-2 question is put only after "1".
  if (!runKeyLoop(printFormChoice(), screen, [&screen] { return screen.console.waitKey(); }))
    return showOtherPrintingMenu(session);
  const FormRunMode mode{.condensedW2 = askW2Question(session.screen, formType), .singleForm = true};
  // First and last are both the Current Recipient, which makes a run of one record.
  runForms(session, formType, {current, current}, mode);
}

void printW3(Session& session) {
  const auto choice = askPrintChoice(session.screen, StatusRows::k23To25, " PRINT: W-3  FORM ", w3Choice());
  if (!choice) return showPrintMenu(session.screen);
  // With Esc handled above, w3Choice can only give '1' or '2', so anything but '1' means the W-2P.
  const int formType = *choice == '1' ? 1 : 2;
  const auto range = chooseRange(session, [&] {
    headingRow(session.screen, " PRINT: W-3 for FORM " + std::string(formInfo(formType).name) + " ");
  });
  if (!range) return;
  const PrintOutcome outcome =
      recordJob(session, {.range = range}, [&] { return w3Job(session.printContext(), formType, *range); });
  // Shown after the job is recorded and before the menu returns, so the operator has to
  // acknowledge the held number with Enter.
  if (!outcome.controlNumberHeld.empty())
    showMessageUntilEnter(session.screen, " CONTROL NUMBER " + outcome.controlNumberHeld + " CANNOT ADVANCE ");
  showPrintMenu(session.screen);
}

void print1096(Session& session) {
  const auto range = chooseRange(session, [&] { headingRow(session.screen, " PRINT: FORM 1096 "); });
  if (!range) return;
  FormMarks chosen;
  // Choosing no Form Type gives up the job: nothing is printed or recorded, and the PRINT menu is
  // drawn again.
  if (formSelection(session.screen, chosen, true) == 0) return showPrintMenu(session.screen);
  recordJob(session, {.range = range, .selection = chosen},
            [&] { return job1096(session.printContext(), *range, chosen); });
  // Waits until the job is over, since the labels show the marks until then. It redraws the PRINT
  // menu rows itself, so no showPrintMenu follows.
  resetFormSelection(session.screen);
}

void printSummaries(Session& session) {
  const auto choice = askPrintChoice(session.screen, StatusRows::k23To25, " PRINT: SUMMARY OF FORMS ", allOrActive());
  FormMarks chosen;
  // The order of the test matters: after Esc the Form Selection is not opened at all.
  if (!choice || formSelection(session.screen, chosen, false) == 0) return showPrintMenu(session.screen);
  const bool all = *choice == '1';
  recordJob(session,
            {.selection = chosen, .choice = all ? "all employers" : "active only", .employer = active(session, all)},
            [&] { return summaryJob(session.printContext(), all, chosen); });
  resetFormSelection(session.screen);
}

void printEmployerListing(Session& session) {
  if (!askPrintChoice(session.screen, StatusRows::k23To25, " PRINT: EMPLOYER LISTING ", printOrExit()))
    return showPrintMenu(session.screen);
  // The empty JobAsked leaves range, choice and selection blank in the history entry.
  recordJob(session, {}, [&] { return employerListingJob(session.printContext()); });
  showPrintMenu(session.screen);
}

void printRecipientListing(Session& session) {
  const auto choice =
      askPrintChoice(session.screen, StatusRows::k24To25, " PRINT: EMPLOYEE/RECIPIENTS LISTING ", allOrActive());
  // Esc only skips the job; both ways end in the same redraw of the menu.
  if (choice) {
    const bool all = *choice == '1';
    recordJob(session, {.choice = all ? "all employers" : "active only", .employer = active(session, all)},
              [&] { return recipientListingJob(session.printContext(), all); });
  }
  showOtherPrintingMenu(session);
}

void printLabels(Session& session) {
  const auto choice = askPrintChoice(session.screen, StatusRows::k24To25, " PRINT: LABELS ", labelChoice());
  // With no Current Employer (number 0) the count is taken as 0 without looking at the employer
  // record.
  const int activeCount =
      session.selection.employers.current() == 0 ? 0 : EmployerView(session.employer.record).recipientCount();
  // Choice 3 for a company without recipients goes straight back to the menu, with no job and no
  // history entry; choices 1 and 2 go ahead whatever the active count.
  if (choice && (*choice != '3' || activeCount > 0)) {
    const LabelChoice labels = *choice == '1'   ? LabelChoice::kEmployers
                               : *choice == '2' ? LabelChoice::kAllEmployees
                                                : LabelChoice::kActiveCompany;
    // Only the active company's labels belong to one employer. active() expects the flag for all
    // employers, hence the negation below.
    const bool company = labels == LabelChoice::kActiveCompany;
    recordJob(session,
              {.choice = labels == LabelChoice::kEmployers      ? "employers"
                         : labels == LabelChoice::kAllEmployees ? "all employees"
                                                                : "active company employees",
               .employer = active(session, !company)},
              [&] { return labelJob(session.printContext(), labels); });
  }
  // The whole menu, after a job too: Show Printing blanked its title on row 23.
  showOtherPrintingMenu(session);
}

// The test needs the printer alone, so its job takes no print context, and nothing about the
// operator's choice is recorded.
void printW2Test(Session& session) {
  if (askPrintChoice(session.screen, StatusRows::k24To25, " PRINT: W-2 FORM TEST ", printOrExit()))
    recordJob(session, {}, [&] { return testPatternJob(session.printer); });
  showOtherPrintingMenu(session);
}

}  // namespace formsmith
