/*
 * Checks the employer list by scripting key presses, running the program and reading back the
 * screen and the tones. The list fills rows 3 to 20, so 18 records fit, and the last employer is
 * current at the start. The marker's row together with the first and last numbers shown tells
 * which window was drawn. EmployerMoves sends a table of moves through one body, while the single
 * tests look at the bars, columns, colours, the empty list and the cells a move must restore.
 * Employers and keys are handed to the Harness before run, because the checks read what is left
 * after it.
 */
#include <gtest/gtest.h>

#include "support/case_names.h"
#include "support/formgen_harness.h"
#include "support/list_screen.h"

namespace formsmith::testing {
namespace {

struct MoveCase {
  const char* name;
  int employers;
  std::vector<keys::KeyText> script;
  // The current record follows from this and firstShown: row 20 with 1 on row 3 means record 18.
  int markerRow;
  std::string firstShown;  // record number on row 3
  std::string lastShown;   // number on the last filled row
  // Counts moves refused at an end of the list; 0 also says that a page move onto a short page
  // went through.
  int limitTones;
};

class EmployerMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(EmployerMoves, MarkerWindowAndTones) {
  const MoveCase& c = GetParam();
  Harness h;
  h.writeNumberedEmployers(c.employers);
  for (const auto& k : c.script) h.keys({k});
  EXPECT_EQ(h.run(), -1);
  EXPECT_EQ(markerRow(h), c.markerRow);
  EXPECT_EQ(shownNumber(h, 3), c.firstShown);
  EXPECT_EQ(lastShownNumber(h), c.lastShown);
  EXPECT_EQ(h.countSounds(kLimit), c.limitTones);
}

using namespace keys;
// The expected values follow from pages of 18. With the current record on page p, Page Up goes to
// record 18(p - 1) and Page Down to 18p + 1, or the limit tone sounds when there is none. From 40,
// p is 3, so Page Up gives 36, then 18; Page Down gives 19, then 37, then fails since 55 is past
// 40. Below record 19 the window is 1 to 18; a later record outside the window goes to row 3, as
// 36 does.
INSTANTIATE_TEST_SUITE_P(WorkedExample, EmployerMoves,
                         ::testing::Values(MoveCase{"start_at_last", 40, {}, 3, "40", "40", 0},
                                           MoveCase{"pgup_p3", 40, {kPgUp}, 3, "36", "40", 0},
                                           MoveCase{"pgup_p2", 40, {kPgUp, kPgUp}, 20, "1", "18", 0},
                                           MoveCase{"pgdn_p1", 40, {kPgUp, kPgUp, kPgDn}, 3, "19", "36", 0},
                                           MoveCase{"pgdn_p2", 40, {kPgUp, kPgUp, kPgDn, kPgDn}, 3, "37", "40", 0},
                                           MoveCase{
                                               "pgdn_limit", 40, {kPgUp, kPgUp, kPgDn, kPgDn, kPgDn}, 3, "37", "40", 1},
                                           MoveCase{"down_at_18_of_18", 18, {kDown}, 20, "1", "18", 1},
                                           MoveCase{"down_from_row_20", 19, {kUp, kDown}, 3, "19", "19", 0},
                                           MoveCase{"up_from_19_on_row_3", 19, {kUp}, 20, "1", "18", 0},
                                           MoveCase{"up_on_row_3_of_40", 40, {kUp}, 3, "39", "40", 0},
                                           MoveCase{"pgup_at_18", 18, {kPgUp}, 20, "1", "18", 1},
                                           MoveCase{"pgup_at_19", 19, {kPgUp}, 20, "1", "18", 0},
                                           MoveCase{"up_inside_window", 5, {kUp, kUp}, 5, "1", "5", 0},
                                           MoveCase{"up_at_first", 1, {kUp}, 3, "1", "1", 1}),
                         CaseName());

// From 20, on page 2, Page Down would need record 37 of 36, so the window and the marker must both
// stay.
TEST(EmployerScreen, PageDownWithTheLastPageShortGivesTheLimitTone) {
  Harness h;
  h.writeNumberedEmployers(36);
  // 36 → Page Up: p=2 → 18; Down, Down: 20 current (row 3 of window 19..36)... the
  // window stays 1..18 only while the current record is below 19.
  h.keys({keys::kPgUp, keys::kDown, keys::kDown, keys::kPgDn});
  h.run();
  EXPECT_EQ(h.countSounds(kLimit), 1);
  EXPECT_EQ(shownNumber(h, 3), "19");
  EXPECT_EQ(markerRow(h), 4);  // employer 20
}

TEST(EmployerScreen, HeaderLegendAndStatusRowsAreFullReverseBars) {
  Harness h;
  h.writeNumberedEmployers(2);
  h.run();
  const char* rows[] = {
      " REC  EMPLOYER/PAYEE                ADDRESS                        EMPLOYER ID  ",
      nullptr,
      " <F1> ADD EMPLOYER   <F5> EMPLOYEE SCREEN          <2> W-2P  <6> 1099-R         ",
      " <F2> EDIT EMPLOYER  <F8> CHANGE DISKS             <3> MISC  <7> 1099-B         ",
      " <F3> PRINTING       <F9> DELETE EMPLOYER  <Q>UIT  <4> DIV   <8> 1099-S         ",
  };
  EXPECT_EQ(h.row(1), rows[0]);
  EXPECT_EQ(h.row(23), rows[2]);
  EXPECT_EQ(h.row(24), rows[3]);
  EXPECT_EQ(h.row(25), rows[4]);
  // Row 22 is read in pieces because the current employer's ID sits in the middle of it, at
  // columns 35 to 47.
  EXPECT_EQ(h.text(22, 1, 34), " Scroll \x18\x19 <Pg Up/Dn>      Active:");
  EXPECT_EQ(h.text(22, 52, 29), "<1> W-2   <5> INT   <9> 1098 ");
  for (int r : {1, 22, 23, 24, 25})
    for (int c = 1; c <= 80; ++c) {
      if (r == 22 && c >= 35 && c <= 47) continue;  // the ID in its own colours
      const Cell& cell = h.video().at(r, c);
      ASSERT_TRUE(cell.fg == 1 && cell.bg == 7) << "row " << r << " col " << c;
    }
  // The Current Employer's ID: a blank and 12 characters, black on green.
  EXPECT_EQ(h.text(22, 35, 13), " ID-EMP0002  ");
  EXPECT_EQ(h.video().at(22, 35).fg, 0);
  EXPECT_EQ(h.video().at(22, 35).bg, 2);
}

TEST(EmployerScreen, ListRowsShowNumberNameAddressAndIdAtTheirColumns) {
  Harness h;
  h.writeEmployers({employerRecord("ACME TOOLS", "ER1", 0, "12-3456789")});
  h.run();
  EXPECT_EQ(h.text(3, 2, 5), "1    ");
  EXPECT_EQ(h.text(3, 7, 30), "ACME TOOLS                    ");
  EXPECT_EQ(h.text(3, 37, 12), "1 ACME TOOLS");
  EXPECT_EQ(h.text(3, 68, 12), "12-3456789  ");
  EXPECT_EQ(h.video().at(3, 80).ch, 186);  // the frame's right side is never written
  EXPECT_EQ(h.video().at(3, 7).fg, 7);
  EXPECT_EQ(h.video().at(3, 7).bg, 1);
}

TEST(EmployerScreen, ShorterNumbersLeaveNoDigitsBehind) {
  Harness h;
  h.writeNumberedEmployers(19);
  // Row 3 holds 19 before the move, so a bare 1 written over it would still read 19; the number
  // has to be padded to its five columns.
  h.keys({keys::kUp});  // window 19.. then back to 1..18
  h.run();
  EXPECT_EQ(h.text(3, 2, 5), "1    ");
}

TEST(EmployerScreen, WithNoEmployersOnlyF8QAndF1Act) {
  Harness h;
  // Each of these eight keys needs an employer and is refused with kBeep, not with the limit tone
  // that marks the end of a filled list.
  h.keys({keys::kF5, keys::kF2, keys::kF3, keys::kF9, keys::kUp, keys::kDown, "5", keys::kPgDn});
  h.run();
  EXPECT_EQ(h.countSounds(kBeep), 8);
  for (int r = 3; r <= 20; ++r) EXPECT_EQ(h.text(r, 2, 78), std::string(78, ' '));
  EXPECT_EQ(h.text(22, 35, 2), "  ");
  EXPECT_EQ(markerRow(h), 0);
}

TEST(EmployerScreen, MoveInsideTheWindowClicksAndReadsOneRecord) {
  Harness h;
  h.writeNumberedEmployers(5);
  h.keys({keys::kUp});
  h.run();
  EXPECT_EQ(h.countSounds(kClick), 1);
  // The marker starts on row 7 for record 5 and moves to row 6, so its old cell in column 1 must
  // get the frame character back.
  EXPECT_EQ(h.video().at(7, 1).ch, 186);  // the frame side is back where the marker was
  EXPECT_EQ(h.video().at(7, 1).fg, 7);
  EXPECT_EQ(markerRow(h), 6);
  EXPECT_EQ(h.text(22, 36, 10), "ID-EMP0004");
}

}  // namespace
}  // namespace formsmith::testing
