/*
 * Runs formRun on small sets of recipients and checks the captured printer bytes, whole pages
 * against golden files and single rules by counts and searches. Each run has its own PrintFixture:
 * settings are changed first, writePrintData stores the records, then the run prints, so
 * f.printed() holds that fixture's output alone. pages() reduces the bytes to the control numbers
 * on each page, range() and addPairs() build the list it is compared with, and lineOf() builds one
 * whole line to search for. Other cases call subtotalEntries, printEntries and markColumn
 * directly, or compare the print maps with the form layouts, without printing.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "formgen/menus/print_prompts.h"
#include "formgen/print/form_printing.h"
#include "formgen/print/form_run.h"
#include "formgen/print/print_maps.h"
#include "platform/window_title.h"
#include "settings/printer_bytes.h"
#include "support/print_data.h"

namespace formsmith::testing {
namespace {

// What each page holds: the control numbers of its W-2 forms in order, "SUB" for
// a Subtotal Form (the employer's control number). Pages end at byte 12.
std::vector<std::string> pages(const std::string& bytes) {
  // Starts with one empty page and adds another at each form feed, so output that ends with an
  // eject gives a last page of "". Expected lists must hold that empty string for such a run.
  std::vector<std::string> out(1);
  std::istringstream in(readablePrint(bytes));
  for (std::string line; std::getline(in, line);) {
    // A line with a form feed counts only as a page end. It is not searched, so a control number
    // on the same line would be missed.
    if (line.find("<FF>") != std::string::npos) {
      out.emplace_back();
      continue;
    }
    // Line 1 of a form: the control number at H+6, after any PCL sequences.
    static const std::regex kControl("^(<ESC>[^A-Z]*[A-Z])*     (R[0-9]{4}|C-00042)");
    std::smatch m;
    if (std::regex_search(line, m, kControl)) {
      std::string& page = out.back();
      // The Subtotal Form carries the employer's control number C-00042, which is how it is told
      // from the recipients' R numbers.
      page += (page.empty() ? "" : " ") + (m[2] == "C-00042" ? std::string("SUB") : m[2].str());
    }
  }
  return out;
}

// Builds the text pages() gives for consecutive forms: range(1, 2) is "R0001 R0002", and from
// equal to to gives a single number.
std::string range(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) {
    char w[24];
    std::snprintf(w, sizeof w, "R%04d", i);
    s += (s.empty() ? "" : " ") + std::string(w);
  }
  return s;
}

// Two forms to a page from `from` to `to`.
void addPairs(std::vector<std::string>& v, int from, int to) {
  // The last page may hold one form: the upper end is held to `to`, so 1 to 5 gives "R0001 R0002",
  // "R0003 R0004" and "R0005".
  for (int i = from; i <= to; i += 2) v.push_back(range(i, std::min(i + 1, to)));
}

// One printed line (readable, with its line end) of items at their columns.
std::string lineOf(std::initializer_list<std::pair<int, std::string>> items) {
  std::string line;
  for (const auto& [col, text] : items) {
    line.resize(static_cast<size_t>(col - 1), ' ');
    line += text;
  }
  // The line ends on both sides make a search match the whole line and not a part of a longer one.
  // The very first line of the output has none before it and cannot be found this way.
  return "\n" + line + "\n";
}
// Fifteen characters and fifteen blanks make 30, so from column 5 the street ends at column 34,
// clear of the amounts that start at 37 or 40.
const std::string kStreet = "100 MAIN STREET" + std::string(15, ' ');

int count(const std::string& hay, const std::string& needle) {
  int n = 0;
  // The search moves on by one character after a match, so overlapping matches would each count.
  // The needles used here cannot overlap themselves.
  for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

TEST(FormRun, FiveW2OnDotMatrixWithVerticalOffset3) {
  PrintFixture f;
  f.settings.verticalOffset = 3;
  writePrintData(f, numberedW2s(5, {{8, "12.34"}, {11, "1500.00"}, {7, "3"}}));
  const PrintOutcome outcome = formRun(f.session->printContext(), 1, 1, 5);
  expectGolden(f.printed(), "w2_five_dot_matrix.txt");
  EXPECT_EQ(f.printed().back(), '\n');  // no eject at the end
  EXPECT_EQ(f.machine.printer.jobs, 1);
  // Two pages ejected, the fifth W-2 on a third left in the printer.
  EXPECT_EQ(outcome.end, PrintEnd::kComplete);
  EXPECT_EQ(outcome.pages, 3);
  EXPECT_EQ(outcome.bytes, static_cast<int64_t>(f.printed().size()));
  EXPECT_EQ(outcome.recipients, (std::vector<int>{1, 2, 3, 4, 5}));
}

// The window title says what prints and how far, and is the usual one again
// when the job ends.
TEST(FormRun, TheWindowTitleShowsHowFarItIs) {
  PrintFixture f;
  writePrintData(f, numberedW2s(3));
  formRun(f.session->printContext(), 1, 2, 3);
  // Two forms print but only the first is expected to set a progress title; the second title is
  // the usual one. The count is of the run's records, so record 2 of a run from 2 to 3 shows as "1
  // of 2".
  ASSERT_EQ(f.terminal.titles.size(), 2u);
  EXPECT_EQ(f.terminal.titles[0], "FORMGEN - printing W-2 1 of 2");
  EXPECT_EQ(f.terminal.titles[1], dataDriveTitle("FORMGEN", 'C', f.drives));
}

TEST(FormRun, FiveW2OnLaserEndsWithAnEjectFourDoNot) {
  PrintFixture f;
  f.settings.laserFlag = "Y";
  f.settings.laserVerticalOffset = 200;
  writePrintData(f, numberedW2s(5));
  formRun(f.session->printContext(), 1, 1, 5);
  expectGolden(f.printed(), "w2_five_laser.txt");
  EXPECT_EQ(f.printed().back(), printer_bytes::kFormFeed);

  PrintFixture four;
  four.settings.laserFlag = "Y";
  writePrintData(four, numberedW2s(4));
  formRun(four.session->printContext(), 1, 1, 4);
  // Four forms make two pages, with this sequence and one form feed for each.
  EXPECT_EQ(count(four.printed(), "\x1b&a1R\x1b*p-123Y"), 2);
  EXPECT_EQ(count(four.printed(), "\x0c"), 2);
  EXPECT_EQ(four.printed().back(), printer_bytes::kFormFeed);  // the spacing's eject after form 4, no second one
  // A second eject would make the last two bytes both form feeds, so the line end before the
  // single one rules it out.
  EXPECT_EQ(four.printed().substr(four.printed().size() - 3), "\r\n\x0c");
}

TEST(FormRun, Four1099MiscThreeToAPage) {
  PrintFixture f;
  std::vector<Recipient> v;
  for (int i = 1; i <= 4; ++i)
    v.push_back({"ANN", "MISC" + std::to_string(i), "2 OAK AVE", "URBANA IL 61801", "111-22-333" + std::to_string(i), 3,
                 formRecord(3, {{8, std::to_string(i) + "00.00"}})});
  writePrintData(f, v);
  formRun(f.session->printContext(), 3, 1, 4);
  expectGolden(f.printed(), "misc_four.txt");
}

// Every field of a form filled: texts with their entry number, amounts from it.
std::map<int, std::string> everyField(int formType) {
  std::map<int, std::string> v;
  for (const Field& fs : formLayout(formType).fields) {
    // Entry number 0 marks a field that is no entry of the form, so it gets no value.
    if (fs.entry == 0) continue;
    const std::string n = std::to_string(fs.entry);
    if (fs.encoding == Encoding::kAmount) {
      // The entry number is repeated so that a misplaced amount can be traced: entry 8 becomes
      // 808.08 and entry 14 becomes 14014.14.
      v[fs.entry] = n + "0" + n + "." + (n.size() == 1 ? "0" + n : n);
    } else if (fs.width == 1) {
      v[fs.entry] = "Y";
    } else {
      // Each added letter follows from its position, so a shift or a cut shows up in the golden
      // file: entry 5 in a width of 10 gives "T5cdefghij".
      std::string t = "T" + n;
      while (static_cast<int>(t.size()) < fs.width) t += static_cast<char>('a' + t.size() % 26);
      // Cuts the text when even "T" and the entry number are wider than the field.
      v[fs.entry] = t.substr(0, static_cast<size_t>(fs.width));
    }
  }
  // Entry 7 of the W-2 and W-2P picks the check box to mark, so it needs a number that markColumn
  // knows in place of the filler.
  if (formType == 1) v[7] = "3";
  if (formType == 2) v[7] = "4";
  if (formType == 7) {
    v[14] = "-1234.56";      // in parentheses
    v[16] = "-12345678.90";  // fills its field: printed as stored
    v[17] = "0.00";
  }
  return v;
}

TEST(FormRun, OneGoldenPagePerFormTypeWithEveryFieldFilled) {
  // Indexed by Form Type less one, so the order must follow the Form Types 1 to 9.
  const char* names[] = {"w2", "w2p", "misc", "div", "int", "r", "b", "s", "1098"};
  for (int t = 1; t <= 9; ++t) {
    PrintFixture f;
    writePrintData(f, {{"JOHN Q", "PUBLIC", "742 EVERGREEN TERRACE", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "123-45-6789", t,
                        formRecord(t, everyField(t))}});
    formRun(f.session->printContext(), t, 1, 1);
    expectGolden(f.printed(), std::string("full_") + names[t - 1] + ".txt");
  }
}

TEST(FormRun, The1099RCityIsCutTo29SoBox8KeepsItsColumn) {
  PrintFixture f;
  // The city is 30 characters long. Cut to 29 it takes columns 5 to 33, and the amount, 77.00
  // right-aligned in 12, begins at column 34, where a thirtieth character would be in its way.
  writePrintData(f, {{"A", "B", "S", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "1", 6, formRecord(6, {{14, "77.00"}})}});
  formRun(f.session->printContext(), 6, 1, 1);
  EXPECT_NE(f.printed().find("\r\n    ABCDEFGHIJKLMNOPQRSTUVWXYZ123       77.00"), std::string::npos);
}

TEST(FormRun, ANegativeHorizontalOffsetShiftsLeftAndStopsAtColumn1) {
  PrintFixture f;
  // The 9.99 is right-aligned in 10 characters and fills columns 1 to 10. The next amount wants
  // column 10, so it moves to a new line with nine blanks before it.
  f.settings.horizontalOffset = -4;
  writePrintData(f, numberedW2s(1, {{22, "9.99"}, {23, "8.88"}}));
  formRun(f.session->printContext(), 1, 1, 1);
  const std::string shown = readablePrint(f.printed());
  EXPECT_EQ(shown.substr(0, 7), " R0001 ");  // H+6 is column 2
  // H+3 is column 1; the state wages' H+14 (column 10) is then already passed, so
  // they begin the next line there.
  EXPECT_NE(shown.find("\n      9.99\n         "
                       "      8.88"),
            std::string::npos);
}

TEST(FormRun, CondensedW2FourCopiesAPageOfItsOwn) {
  PrintFixture f;
  writePrintData(f, numberedW2s(2, {{8, "55.00"}, {7, "2"}, {22, "9.99"}, {24, "IL"}}));
  formRun(f.session->printContext(), 1, 1, 2, {.condensedW2 = true});
  expectGolden(f.printed(), "w2_condensed_two.txt");
  EXPECT_EQ(count(f.printed(), "\x0c"), 2);
  // Each recipient takes 61 line ends and one form feed, the last recipient included.
  EXPECT_EQ(count(f.printed(), "\r\n"), 2 * 61);
}

TEST(FormRun, SubtotalFormsTakeTheNextPlace) {
  {
    PrintFixture f;
    writePrintData(f, numberedW2s(45, {{8, "10.10"}, {9, "20.20"}}));
    formRun(f.session->printContext(), 1, 1, 45);
    std::vector<std::string> want;
    addPairs(want, 1, 40);
    // Forms 1 to 40 fill 20 pages. Form 41 takes the upper half of the next one and the Subtotal
    // Form the lower, so form 42 begins a new page.
    want.push_back("R0041 SUB");
    addPairs(want, 42, 45);
    want.push_back("SUB");
    EXPECT_EQ(pages(f.printed()), want);
    const std::string shown = readablePrint(f.printed());
    // The totals of forms 1-41, then of 42-45, each right-aligned in 12.
    EXPECT_NE(shown.find(lineOf({{5, kStreet}, {40, "      414.10"}, {55, "      828.20"}})), std::string::npos);
    // Totals start over after a Subtotal Form: 41 x 10.10 = 414.10 on the first, then only 4 x
    // 10.10 = 40.40 on the second. A total carried over would show 454.50 here.
    EXPECT_NE(shown.find(lineOf({{5, kStreet}, {40, "       40.40"}, {55, "       80.80"}})), std::string::npos);
    EXPECT_EQ(count(shown, "\n" + std::string(56, ' ') + "X\n"), 2);  // the Subtotal box at H+57
  }
  {
    // 41 forms: a second Subtotal Form with no totals at all.
    PrintFixture f;
    writePrintData(f, numberedW2s(41, {{8, "1.00"}}));
    formRun(f.session->printContext(), 1, 1, 41);
    std::vector<std::string> want;
    addPairs(want, 1, 40);
    want.push_back("R0041 SUB");
    // The first Subtotal Form has used up all 41 amounts, yet the end of the run still prints one
    // of its own.
    want.push_back("SUB");
    EXPECT_EQ(pages(f.printed()), want);
    // Entries without a total are empty: nothing but the blanks up to their columns.
    EXPECT_NE(readablePrint(f.printed()).rfind(lineOf({{5, kStreet}, {40, ""}, {55, ""}})), std::string::npos);
  }
  {
    PrintFixture f;
    auto people = numberedW2s(40);
    // Only the first form has amounts, in three spellings: with cents, without a decimal point and
    // without a leading digit.
    people[0].form = formRecord(1, {{6, "R0001"}, {8, "1234.50"}, {9, "1234"}, {10, ".5"}});
    writePrintData(f, people);
    formRun(f.session->printContext(), 1, 1, 40);
    std::vector<std::string> want;
    addPairs(want, 1, 40);
    // Forty forms are enough for a Subtotal Form at the end of the run; the case of 39 below gets
    // none.
    want.push_back("SUB");
    EXPECT_EQ(pages(f.printed()), want);
    const std::string shown = readablePrint(f.printed());
    EXPECT_NE(shown.find(lineOf({{5, kStreet}, {40, "     1234.50"}, {55, "     1234.00"}})), std::string::npos);
    // The stored ".5" counts as 50 cents, and a total below one dollar prints without a zero
    // before the point.
    EXPECT_NE(shown.find(lineOf({{40, "         .50"}, {55, ""}})), std::string::npos);
  }
  {
    PrintFixture f;
    writePrintData(f, numberedW2s(39));
    formRun(f.session->printContext(), 1, 1, 39);
    EXPECT_EQ(count(f.printed(), "C-00042"), 0);
  }
}

TEST(FormRun, W2PSubtotalForm) {
  PrintFixture f;
  std::vector<Recipient> v;
  for (int i = 1; i <= 40; ++i)
    v.push_back(
        {"A", "P" + std::to_string(100 + i), "S", "C", "1", 2,
         formRecord(2,
                    {{6, "R" + std::to_string(1000 + i)}, {8, "1.25"}, {10, "100.00"}, {11, "0.10"}, {12, "2.00"}})});
  writePrintData(f, v);
  formRun(f.session->printContext(), 2, 1, 40);
  const std::string shown = readablePrint(f.printed());
  EXPECT_EQ(count(shown, "C-00042"), 1);
  const size_t sub = shown.find("     C-00042");
  ASSERT_NE(sub, std::string::npos);
  // The search is limited to the text from the Subtotal Form on, so no recipient's form can supply
  // a matching line. The totals are forty times each amount, such as 40 x 1.25 = 50.00.
  const std::string form = shown.substr(sub);
  EXPECT_NE(form.find(lineOf({{5, kStreet}, {37, "       50.00"}, {56, ""}})), std::string::npos);
  EXPECT_NE(form.find(lineOf({{53, "X"}})), std::string::npos);  // the Subtotal box of the W-2P
  EXPECT_NE(form.find(lineOf({{5, ""}, {21, "     4000.00"}, {38, "        4.00"}, {53, "       80.00"}})),
            std::string::npos);
}

TEST(FormRun, SubtotalTotalsKeepTheirSignAndEveryDigit) {
  BoxTotals t;
  t.addCents(8, -123450);
  // More cents than 32 bits can hold. The result has 15 characters, wider than the usual 12, and
  // must come out uncut.
  t.addCents(9, 12345678901234);
  const EntryBuffer e = subtotalEntries(1, t, testEmployer(0));
  EXPECT_EQ(e[8], "    -1234.50");
  EXPECT_EQ(e[9], "123456789012.34");
  // A box to which nothing was added is empty, not 0.00.
  EXPECT_EQ(e[10], "");
  EXPECT_EQ(e[6], "C-00042");
  // The value 100 is the one markColumn maps to the Subtotal box.
  EXPECT_EQ(e[7], "100");
}

TEST(FormRun, A1099RunOf41HasNoSubtotalForm) {
  PrintFixture f;
  std::vector<Recipient> v;
  for (int i = 0; i < 41; ++i)
    v.push_back({"A", "B" + std::to_string(100 + i), "S", "C", "1", 5, formRecord(5, {{6, "5.00"}})});
  writePrintData(f, v);
  formRun(f.session->printContext(), 5, 1, 41);
  EXPECT_EQ(count(f.printed(), "ACME TOOL COMPANY"), 41);
  // Thirteen full pages of three hold 39 forms; forms 40 and 41 stay on a fourteenth page that is
  // not ejected.
  EXPECT_EQ(count(f.printed(), "\x0c"), 13);
  // Each form has 17 lines. The 13 forms that end a page are followed by the eject, the other 28
  // by 5 lines of spacing.
  EXPECT_EQ(count(f.printed(), "\r\n"), 41 * 17 + 28 * 5);
}

TEST(FormRun, EscStopsAfterTheNextFormAndTheRunEndsNormally) {
  {
    PrintFixture f;
    f.settings.laserFlag = "Y";
    writePrintData(f, numberedW2s(5));
    f.keyboard.ahead[3] = keys::kEsc;  // typed while form 2 prints; seen before form 3
    const PrintOutcome outcome = formRun(f.session->printContext(), 1, 1, 5);
    // Esc is noticed before form 3, which still prints; forms 4 and 5 do not. The empty last page
    // comes from the eject after form 3.
    EXPECT_EQ(pages(f.printed()), (std::vector<std::string>{"R0001 R0002", "R0003", ""}));
    EXPECT_EQ(f.printed().back(), printer_bytes::kFormFeed);  // End-of-Run Eject of the half page
    EXPECT_EQ(outcome.end, PrintEnd::kStoppedByEsc);
    EXPECT_EQ(outcome.lastRecord, 3);
    // The empty entry that pages() gives after the last eject is not counted as a page.
    EXPECT_EQ(outcome.pages, 2);
  }
  {
    PrintFixture f;
    writePrintData(f, numberedW2s(45, {{8, "1.00"}}));
    f.keyboard.ahead[43] = keys::kEsc;
    formRun(f.session->printContext(), 1, 1, 45);
    std::vector<std::string> want;
    addPairs(want, 1, 40);
    want.push_back("R0041 SUB");
    want.push_back("R0042 R0043");
    // A run stopped by Esc still gets its closing Subtotal Form, with the totals of forms 42 and
    // 43 only: 2 x 1.00 = 2.00.
    want.push_back("SUB");
    EXPECT_EQ(pages(f.printed()), want);
    EXPECT_NE(readablePrint(f.printed()).find(lineOf({{5, kStreet}, {40, "        2.00"}, {55, ""}})),
              std::string::npos);
  }
}

TEST(FormRun, OnlyTheRunsFormTypeAndNothingMeansABeep) {
  PrintFixture f;
  writePrintData(f, {{"A", "ONE", "S", "C", "1", 5, formRecord(5, {{6, "1.00"}})},
                     {"A", "TWO", "S", "C", "2", 3, formRecord(3, {{8, "2.00"}})},
                     {"A", "THREE", "S", "C", "3", 5, formRecord(5, {{6, "3.00"}})}});
  const PrintOutcome one = formRun(f.session->printContext(), 3, 1, 3);
  EXPECT_EQ(count(f.printed(), "ACME TOOL COMPANY"), 1);
  EXPECT_NE(f.printed().find("A TWO"), std::string::npos);
  // The outcome lists positions in the index, not a count of the forms printed: the only form of
  // this type is record 2.
  EXPECT_EQ(one.recipients, std::vector<int>{2});
  EXPECT_EQ(f.countSounds(kBeep), 0);
  // The menu beeps for a run with nothing of its Form Type (ALL EMPLOYEES of the
  // 1098).
  f.keys({"1"});
  printForms(*f.session, 9);
  EXPECT_EQ(f.countSounds(kBeep), 1);
  EXPECT_EQ(f.machine.printer.jobs, 1);  // the empty run never opened the printer
}

TEST(FormRun, AnIndexRecordPointingOutsideTheFormFileIsNotPrinted) {
  for (int16_t pointer : {0, -3, 2}) {
    PrintFixture f;
    writePrintData(f, {{"A", "GOOD", "S", "C", "1", 3, formRecord(3, {{8, "1.00"}})},
                       {"A", "BAD", "S", "C", "2", 3, formRecord(3, {})}});
    // The second index record's Form Record Number is made to point elsewhere.
    std::string index = f.dir.read("ER1.90");
    // Index records are 108 bytes long, so the second one starts at byte 108.
    Record bad(index.substr(108, 108));
    // The Form File holds two records, so 2 would be valid; it stands for 3, the first number past
    // the end.
    bad.setInteger(recipient::kFormRecordNumber, pointer == 2 ? 3 : pointer);
    f.dir.write("ER1.90", index.substr(0, 108) + bad.bytes());
    // The index is opened again after the rewrite so that the run works from the changed record.
    f.session->store.openRecipientIndex(f.session->employer.record);
    formRun(f.session->printContext(), 3, 1, 2);
    EXPECT_NE(f.printed().find("A GOOD"), std::string::npos) << pointer;
    EXPECT_EQ(f.printed().find("A BAD"), std::string::npos) << pointer;
    EXPECT_EQ(f.printed().find('\0'), std::string::npos) << pointer;
  }
}

TEST(PrintEntries, ZeroAmountsPrintNothing) {
  const Record index = recipientRecord("L", "F", 1, 1);
  const EntryBuffer w2 = printEntries(1, index, formRecord(1, {{8, "10.00"}}));
  EXPECT_EQ(w2[8], "     10.00");
  EXPECT_EQ(w2[9], " ");  // "      0.00" on the W-2: one blank
  const EntryBuffer misc = printEntries(3, index, formRecord(3, {{8, "10.00"}}));
  EXPECT_EQ(misc[9], "");
  // Amounts are right-aligned to 12 characters here but to 10 on the W-2 above.
  EXPECT_EQ(misc[8], "       10.00");
  EXPECT_EQ(w2[2], std::string("L") + std::string(18, ' '));  // as stored, full width
}

TEST(PrintEntries, The1099BParentheses) {
  const Record index = recipientRecord("L", "F", 7, 1);
  const EntryBuffer b = printEntries(
      7, index, formRecord(7, {{14, "-1234.56"}, {15, "99.00"}, {16, "-12345678.90"}, {17, "0.00"}, {8, "-5.00"}}));
  // Parentheses need one character more than the minus sign, so one of the leading blanks is given
  // up and the width stays 12. With no leading blank, as in box 16 below, the amount keeps its
  // sign.
  EXPECT_EQ(b[14], "   (1234.56)");
  EXPECT_EQ(b[15], "       99.00");
  EXPECT_EQ(b[16], "-12345678.90");  // no blank to give up: the minus sign stays
  EXPECT_EQ(b[17], "");
  EXPECT_EQ(b[8], "       -5.00");  // box 2 is not a profit or loss box
  EXPECT_EQ(b[11], "");
}

// Items name their fields; what can go wrong is a field of another form, or
// of the wrong record, in a form's map.
TEST(PrintMaps, EveryItemNamesAFieldOfItsForm) {
  // Tests by address, not by name: an item must point into the employer layout's own array of
  // fields.
  const auto isEmployerField = [](const Field* f) {
    return f >= kEmployerLayout.fields.data() && f < kEmployerLayout.fields.data() + kEmployerLayout.fields.size();
  };
  for (int t = 1; t <= 10; ++t) {
    // Pass 10 stands for the condensed W-2, which has its own layout but the fields of Form Type
    // 1.
    const int formType = t == 10 ? 1 : t;
    const PrintLayout& layout = t == 10 ? condensedW2Layout() : printLayout(t);
    for (const PrintItem& item : layout.items) {
      SCOPED_TRACE("layout " + std::to_string(t) + " line " + std::to_string(item.line));
      switch (item.source) {
        case ItemSource::kEmployer: EXPECT_TRUE(isEmployerField(item.field)); break;
        case ItemSource::kEntry:
        case ItemSource::kMark: {
          // These two are ASSERTs because the lines after them read through the pointer and look
          // up the entry number.
          ASSERT_NE(item.field, nullptr);
          ASSERT_LE(item.field->entry, formInfo(formType).fieldCount);
          const Field& own = formInfo(formType).field(item.field->entry);
          // A field of another form can have the same entry number, so name, offset and width are
          // compared with the form's own field.
          EXPECT_EQ(own.name, item.field->name);
          EXPECT_EQ(own.offset, item.field->offset);
          EXPECT_EQ(own.width, item.field->width);
          EXPECT_NE(own.encoding, Encoding::kInteger);
          // A cut of 0 means none; a cut as wide as the field or wider would have no effect.
          if (item.cut != 0) {
            EXPECT_LT(item.cut, own.width);
          }
          break;
        }
        case ItemSource::kNameLine: EXPECT_EQ(item.field, nullptr); break;
        default: ADD_FAILURE() << "a form prints its entries and its employer only";
      }
    }
  }
}

TEST(PrintMaps, CheckBoxColumns) {
  const PrintLayout& w2 = printLayout(1);
  const PrintLayout& w2p = printLayout(2);
  // From column 33 the W-2 boxes are 4 columns apart, starting at 37. The 100 of the Subtotal box
  // takes the place between 5 and 7, and 0 gives column 0, no box at all.
  const std::pair<int, int> w2Marks[] = {{0, 0}, {1, 37}, {3, 45}, {5, 53}, {100, 57}, {7, 61}, {8, 65}};
  for (auto [m, col] : w2Marks) EXPECT_EQ(markColumn(w2, 33, m), col) << m;
  // The W-2P boxes start at 38 and are 5 apart up to the Subtotal box at 53; 4 comes after a gap,
  // at 63.
  const std::pair<int, int> w2pMarks[] = {{1, 38}, {2, 43}, {3, 48}, {100, 53}, {4, 63}};
  for (auto [m, col] : w2pMarks) EXPECT_EQ(markColumn(w2p, 33, m), col) << m;
  EXPECT_EQ(markColumn(condensedW2Layout(), -1, 1), 4);
}

}  // namespace
}  // namespace formsmith::testing
