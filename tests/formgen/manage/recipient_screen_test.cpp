// The recipient screen: its rows and status values, the window and the moves.
#include <gtest/gtest.h>

#include <filesystem>

#include "formgen/manage/recipient_screen.h"
#include "formgen/state/session.h"
#include "formgen/store/catalogue.h"
#include "support/case_names.h"
#include "support/formgen_harness.h"
#include "support/list_screen.h"
#include "support/recipient_screen_helpers.h"

namespace formsmith::testing {
namespace {

using namespace keys;

// One employer whose count of 3 agrees with the three records in its index file. The recipients
// use forms 1, 5 and 9, so a form name taken from the wrong row shows. Each test gets a fresh
// Harness and may rewrite the employer before running.
class RecipientScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.writeEmployers({employerRecord("ACME TOOLS", "ER1", 3)});
    writeIndex(
        h, "ER1.90",
        {recipientRecord("ADAMS", "JOHN", 1, 1, "111-11-1111"), recipientRecord("BAKER", "SUE", 5, 1, "222-22-2222"),
         recipientRecord("O'NEIL", "MARY ANN", 9, 1, "333-33-3333")});
  }
  Harness h;
};

TEST_F(RecipientScreenTest, RowsListAndStatusValues) {
  h.keys({kF5});
  h.run();
  // The bar rows take these two swapped: text in the background colour on the foreground colour.
  const int fg = h.settings.foregroundColor, bgc = h.settings.backgroundColor;
  EXPECT_EQ(h.row(1), bar({{1, " REC  EMPLOYEE/RECIPIENT"}, {42, "S.S. No."}, {68, "FORM"}}));
  expectColours(h, 1, 80, bgc, fg);
  EXPECT_EQ(h.text(22, 1, 44), " Scroll \x18\x19 <Pg Up/Dn>       Active Emp/Recp:");
  EXPECT_EQ(h.text(22, 59, 12), "Active Form:");
  // Cut at column 44 because the company name, in colours of its own, starts at column 45.
  EXPECT_EQ(h.text(23, 1, 44), bar({{1, " <F2> EDIT EMPLOYEE REC"}, {29, "Active Company : "}}).substr(0, 44));
  EXPECT_EQ(h.row(24), bar({{1, " <F3> OTHER PRINTING"}}));
  EXPECT_EQ(h.row(25), bar({{1, " <F9> DELETE EMPLOYEE"}, {28, "<ESC> EXIT"}, {44, "<S> SEARCH"}}));
  expectColours(h, 25, 80, bgc, fg);

  EXPECT_EQ(h.text(3, 2, 40), bar({{1, "1"}, {6, "ADAMS, JOHN"}}).substr(0, 40));
  EXPECT_EQ(h.text(3, 42, 11), "111-11-1111");
  EXPECT_EQ(h.text(3, 68, 9), formName(1));
  // The name column is 35 wide: 16 characters of name and 19 blanks, which must overwrite whatever
  // stood there.
  EXPECT_EQ(h.text(5, 7, 35), "O'NEIL, MARY ANN" + std::string(19, ' '));
  EXPECT_EQ(h.text(5, 68, 9), formName(9));
  EXPECT_EQ(h.text(6, 2, 78), std::string(78, ' '));
  EXPECT_EQ(markerRow(h), 3);

  // Each status value starts with a blank in its own colour. The recipient's covers columns 45 to
  // 56 on 2, the form's 71 to 80 on 3 and the company's 45 to 75 on 4; column 76 is back in the
  // bar's colours.
  EXPECT_EQ(h.text(22, 45, 12), " 111-11-1111");
  expectColours(h, 22, 45, 0, 2);
  expectColours(h, 22, 56, 0, 2);
  EXPECT_EQ(h.text(22, 71, 10), " " + formName(1));
  expectColours(h, 22, 71, 0, 3);
  EXPECT_EQ(h.text(23, 45, 31), " ACME TOOLS" + std::string(20, ' '));
  expectColours(h, 23, 45, 0, 4);
  expectColours(h, 23, 75, 0, 4);
  expectColours(h, 23, 76, bgc, fg);
}

TEST_F(RecipientScreenTest, AMoveInsideTheWindowUpdatesTheStatusValues) {
  h.keys({kF5, kDown});
  h.run();
  EXPECT_EQ(markerRow(h), 4);
  // The marker sits on the frame, so leaving row 3 has to put the frame character back.
  EXPECT_EQ(h.video().at(3, 1).ch, 186);
  EXPECT_EQ(h.text(22, 46, 11), "222-22-2222");
  EXPECT_EQ(h.text(22, 72, 9), formName(5));
  EXPECT_EQ(h.text(23, 46, 10), "ACME TOOLS");
  EXPECT_EQ(h.countSounds(kClick), 1);
}

// The employer's count, now 0, decides, even though the setup wrote three index records. Eight
// keys lie between F5 and Esc and each gives the refusal beep, not the tone for reaching an end of
// the list.
TEST_F(RecipientScreenTest, WithNoRecipientsEveryKeyButEscBeeps) {
  h.writeEmployers({employerRecord("ACME TOOLS", "ER1", 0)});
  h.keys({kF5, kF2, kF3, kF9, "S", kUp, kDown, kPgUp, kPgDn, kEsc});
  h.run();
  EXPECT_EQ(h.countSounds(kBeep), 8);
  EXPECT_EQ(h.countSounds(kLimit), 0);
  EXPECT_EQ(h.text(1, 1, 20), " REC  EMPLOYER/PAYEE");
}

TEST_F(RecipientScreenTest, ANegativeRecipientCountOnTheDiskCountsAsNone) {
  h.writeEmployers({employerRecord("ACME TOOLS", "ER1", -3)});
  h.keys({kF5, kDown, kF2});
  h.run();
  // A marker row of 0 means that no marker is shown.
  EXPECT_EQ(markerRow(h), 0);
  EXPECT_EQ(h.text(3, 2, 78), std::string(78, ' '));
  EXPECT_EQ(h.countSounds(kBeep), 2);
  EXPECT_EQ(h.countSounds(kLimit), 0);
}

TEST_F(RecipientScreenTest, F3OpensOtherPrintingOverTheLegend) {
  h.keys({kF5, kF3});
  h.run();
  EXPECT_EQ(h.countSounds(kBeep), 0);
  EXPECT_EQ(h.text(23, 2, 16), " OTHER PRINTING ");
  // The list and its marker stay visible, since only the legend rows are covered.
  EXPECT_EQ(markerRow(h), 3);
}

struct WindowCase {
  const char* name;
  std::vector<KeyText> script;  // from the employer screen, BETA current
  int markerRow;
  std::string firstShown, lastShown;
  int limitTones;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class RecipientWindow : public ::testing::TestWithParam<WindowCase> {};

// A window holds 18 recipients in rows 3 to 20, so the marker row is the current number minus the
// first shown number plus 3. The two employers differ in length to show what happens to a position
// when the list changes.
TEST_P(RecipientWindow, MarkerWindowAndTones) {
  const WindowCase& c = GetParam();
  Harness h;
  h.writeEmployers({employerRecord("ALPHA", "ER1", 40), employerRecord("BETA", "ER2", 5)});
  writeIndex(h, "ER1.90", numberedRecipients(40));
  writeIndex(h, "ER2.90", numberedRecipients(5));
  for (const auto& k : c.script) h.keys({k});
  h.run();
  EXPECT_EQ(markerRow(h), c.markerRow);
  EXPECT_EQ(shownNumber(h, 3), c.firstShown);
  EXPECT_EQ(lastShownNumber(h), c.lastShown);
  EXPECT_EQ(h.countSounds(kLimit), c.limitTones);
}

// Joins key sequences so that cases can share their beginnings.
std::vector<KeyText> keysOf(std::initializer_list<std::vector<KeyText>> parts) {
  std::vector<KeyText> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}
// BETA, the last employer, is current at the start; Up goes to ALPHA with its 40 recipients.
const std::vector<KeyText> kOpenAlpha = {kUp, kF5};
// Page Down goes from 1 to 19 and six Downs reach 25, in row 25 - 19 + 3 = 9.
const std::vector<KeyText> kTo25 = {kPgDn, kDown, kDown, kDown, kDown, kDown, kDown};

// Reopening starts the window at the current recipient: 25 comes to row 3 and 25 to 40 fill only
// 16 rows. For BETA, 25 is brought down to 5, which fits the first window and is marked in row 7.
// Page Up from 19 marks 18 in row 20, and Down from there starts a new window at 19. Up from row 3
// moves the window by one, to 24. Page Down goes 1, 19, 37, and the third press only sounds the
// limit tone.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipientWindow,
    ::testing::Values(WindowCase{"first_opening_marks_1", kOpenAlpha, 3, "1", "18", 0},
                      WindowCase{"page_down_to_19", keysOf({kOpenAlpha, {kPgDn}}), 3, "19", "36", 0},
                      WindowCase{"within_the_window", keysOf({kOpenAlpha, kTo25}), 9, "19", "36", 0},
                      WindowCase{"reopened_at_25", keysOf({kOpenAlpha, kTo25, {kEsc, kF5}}), 3, "25", "40", 0},
                      WindowCase{"25_brought_to_5", keysOf({kOpenAlpha, kTo25, {kEsc, kDown, kF5}}), 7, "1", "5", 0},
                      WindowCase{"page_up_to_18", keysOf({kOpenAlpha, {kPgDn, kPgUp}}), 20, "1", "18", 0},
                      WindowCase{"down_on_row_20", keysOf({kOpenAlpha, {kPgDn, kPgUp, kDown}}), 3, "19", "36", 0},
                      WindowCase{"up_on_row_3", keysOf({kOpenAlpha, kTo25, {kEsc, kF5, kUp}}), 3, "24", "40", 0},
                      WindowCase{"page_down_past_the_end", keysOf({kOpenAlpha, {kPgDn, kPgDn, kPgDn}}), 3, "37", "40",
                                 1},
                      WindowCase{"up_at_the_first", keysOf({kOpenAlpha, {kUp}}), 3, "1", "18", 1},
                      WindowCase{"down_at_the_last", {kF5, kDown, kDown, kDown, kDown, kDown}, 7, "1", "5", 1}),
    CaseName());

}  // namespace
}  // namespace formsmith::testing
