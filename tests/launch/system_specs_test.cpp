/*
 * Drives the System Specifications screen of LAUNCH with queued keys and checks the resulting
 * settings, current field, beeps and video memory. Pressing or typing only queues keys. Nothing
 * happens until run() plays them, so GEN.DAT and all keys must be in place first, and the settings
 * and current field can be read only afterwards, because run() creates the launcher. A false
 * result means the keys ran out before FORMGEN was started, which is how all but the saving test
 * end. Fields count from 1, Program Drive, to 10, Background Color.
 */
#include <gtest/gtest.h>

#include <functional>

#include "launch_harness.h"

namespace formsmith::launch::testing {
namespace {

using namespace formsmith::keys;

// The glyph expected at the ends of the input bar and in the swatches of the colour chart.
constexpr uint8_t kBlock = 219;

// Opens System Specifications: straight from the title when there is no GEN.DAT,
// else through menu key "2".
void openSpecs(LaunchHarness& h, const std::string& genDat) {
  // An empty string means no file at all, not an empty file, so LAUNCH falls back to its defaults.
  if (!genDat.empty()) h.writeGenDat(genDat);
  h.press({kEnter});
  if (!genDat.empty()) h.press({"2"});
}

// The first three numbers of the line are foreground, background and field text colour, so 4, 1, 7
// gives " 4  1  7  0  0  0  12 ,...". The rest equals the defaults.
std::string genDatWithColours(int fg, int bg, int ftc) {
  return " " + std::to_string(fg) + "  " + std::to_string(bg) + "  " + std::to_string(ftc) +
         "  0  0  0  12 ,27.18.128,27.15,A,A,N\r\n";
}

// One row of the field rules table. member is called for every row and must be set, with kNone and
// 0 where no number matters; text may stay null, and then expectedText is ignored.
struct FieldRuleCase {
  const char* name;
  std::string genDat;         // empty: none, the defaults apply
  std::vector<KeyText> keys;  // after System Specifications opened
  int fieldAfter;
  int beeps;
  std::function<int(const SharedSettings&)> member;
  int expected;
  std::function<std::string(const SharedSettings&)> text = nullptr;
  std::string expectedText = "";
};

// Builds a key list from the keys before, one key per character and the keys after:
// typed(downs(8), "20") is eight Downs, then "2" and "0". before is taken by value, so the
// caller's list stays as it was.
std::vector<KeyText> typed(std::vector<KeyText> before, const std::string& chars, std::vector<KeyText> after = {}) {
  for (char c : chars) before.push_back(std::string(1, c));
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

// The screen opens on field 1, so n Downs land on field n + 1: downs(8) reaches the foreground
// colour. On a colour display, Downs beyond field 10 have no effect.
std::vector<KeyText> downs(int n) { return std::vector<KeyText>(n, kDown); }

const auto kForeground = [](const SharedSettings& s) { return int(s.foregroundColor); };
const auto kBackground = [](const SharedSettings& s) { return int(s.backgroundColor); };
const auto kFieldText = [](const SharedSettings& s) { return int(s.fieldTextColor); };
// For rows that check no number; it matches an expected value of 0.
const auto kNone = [](const SharedSettings&) { return 0; };

// A value that fills its field moves on without Enter: "c" leaves a drive field and "15" leaves
// the foreground, but a single "4" there needs Enter. A further Enter after a filled field would
// skip the next one. The bar text colour follows from both colours: it turns black for foreground
// 7 or 15 or background 0, and white (7) for 4 on 1. Several rows start from the opposite text
// colour so that the change shows.
TEST(SystemSpecsFields, RulesAfterEachEdit) {
  // clang-format off
  const FieldRuleCase cases[] = {
      {"lower-case c becomes C and moves to field 2", "", typed({}, "c"), 2, 0, kNone, 0,
       [](const SharedSettings& s) { return s.programDrive; }, "C"},
      {"E in the Data Drive beeps and becomes A", "", typed({kEnter}, "E"), 2, 1, kNone, 0,
       [](const SharedSettings& s) { return s.dataDrive; }, "A"},
      {"an emptied drive field is refused", "", {kDel, kEnter}, 1, 1, kNone, 0,
       [](const SharedSettings& s) { return s.programDrive; }, "A"},
      {"lower-case laser flag", "", typed(downs(2), "y"), 4, 0, kNone, 0,
       [](const SharedSettings& s) { return s.laserFlag; }, "Y"},
      {"a comma is refused in the printer codes", "", typed(downs(6), ",", {kEnter}), 8, 1, kNone,
       0, [](const SharedSettings& s) { return s.condensedCodes; }, "27.15"},
      {"form feed takes the leading number", "", typed(downs(5), "4x", {kEnter}), 7, 0,
       [](const SharedSettings& s) { return int(s.formFeedCode); }, 4},
      {"vertical offset", "", typed(downs(4), "-4"), 6, 0,
       [](const SharedSettings& s) { return int(s.verticalOffset); }, -4},
      {"foreground 20 becomes 15 with a beep", "", typed(downs(8), "20"), 9, 1, kForeground, 15},
      {"foreground 15 gives black bar text", "", typed(downs(8), "15"), 10, 0, kFieldText, 0},
      {"foreground 7 gives black bar text", genDatWithColours(4, 1, 7),
       typed(downs(8), "7", {kEnter}), 10, 0, kFieldText, 0},
      {"foreground 4 on background 1 gives white bar text", "", typed(downs(8), "4", {kEnter}), 10,
       0, kFieldText, 7},
      {"background 0 gives black bar text", genDatWithColours(4, 1, 7),
       typed(downs(9), "0", {kEnter}), 10, 0, kFieldText, 0},
      {"background below 0 becomes 0 with a beep", "", typed(downs(9), "-1"), 10, 1, kBackground,
       0},
      {"background 16 becomes 15 with a beep", "", typed(downs(9), "16"), 10, 1, kBackground, 15},
      {"Up on field 1 stays", "", {kUp, kUp}, 1, 0, kNone, 0},
      {"Down on field 10 stays", "", downs(12), 10, 0, kNone, 0},
      {"Up goes back", "", {kDown, kDown, kUp}, 2, 0, kNone, 0},
  };
  // clang-format on
  for (const FieldRuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each row, so that no beep, setting or GEN.DAT carries over from the row
    // before.
    LaunchHarness h;
    openSpecs(h, c.genDat);
    for (const KeyText& k : c.keys) h.press({k});
    EXPECT_FALSE(h.run());
    EXPECT_EQ(h.currentField(), c.fieldAfter);
    // Counts beeps from the start of the run, so opening the screen must be silent too.
    EXPECT_EQ(h.beeps(), c.beeps);
    EXPECT_EQ(c.member(h.settings()), c.expected);
    if (c.text) {
      EXPECT_EQ(c.text(h.settings()), c.expectedText);
    }
  }
}

// The refused letter is replaced rather than left standing, and the cursor stays on the field for
// another try.
TEST(SystemSpecsFields, RefusedDriveIsOfferedAgainHoldingA) {
  LaunchHarness h;
  openSpecs(h, "");
  h.press({kEnter});
  h.type("E");
  h.showCharacterUnderCursor();
  EXPECT_FALSE(h.run());
  EXPECT_EQ(h.currentField(), 2);
  EXPECT_EQ(h.text(4, 2, 12), "DATA DRIVE: ");
  // The label fills columns 2 to 13, so the bar starts at 14 with its end block and the text at
  // 15. The text is black on the foreground colour 7.
  EXPECT_EQ(h.cell(4, 14), (Cell{kBlock, 7, 0}));
  EXPECT_EQ(h.cell(4, 15), (Cell{'A', 0, 7}));
}

// The corrected colour takes effect at once: the field is offered again with its bar already in 15
// and its text in black.
TEST(SystemSpecsFields, ForegroundTwentyIsOfferedAgainAsFifteen) {
  LaunchHarness h;
  openSpecs(h, "");
  for (const KeyText& k : typed(downs(8), "20")) h.press({k});
  h.showCharacterUnderCursor();
  EXPECT_FALSE(h.run());
  EXPECT_EQ(h.text(10, 2, 18), "FOREGROUND COLOR: ");
  EXPECT_EQ(h.cell(10, 21), (Cell{'1', 0, 15}));
  EXPECT_EQ(h.cell(10, 22), (Cell{'5', 0, 15}));
  EXPECT_EQ(h.settings().fieldTextColor, 0);
}

// The minus sign takes one of the two places of the field, so -3 fills it and the closing block
// follows directly at column 24.
TEST(SystemSpecsFields, NegativeOffsetIsOfferedAsMinusAndDigit) {
  LaunchHarness h;
  openSpecs(h, " 7  1  0 -3  0  0  12 ,27.18.128,27.15,A,A,N\r\n");
  h.press({kDown, kDown, kDown});
  h.showCharacterUnderCursor();
  EXPECT_FALSE(h.run());
  EXPECT_EQ(h.currentField(), 4);
  EXPECT_EQ(h.cell(5, 22), (Cell{'-', 0, 7}));
  EXPECT_EQ(h.cell(5, 23), (Cell{'3', 0, 7}));
  EXPECT_EQ(h.cell(5, 24), (Cell{kBlock, 7, 0}));

  // Passing over the field with Enter reads its text back as a number, which must give -3 again
  // and not lose the sign.
  LaunchHarness kept;
  openSpecs(kept, " 7  1  0 -3  0  0  12 ,27.18.128,27.15,A,A,N\r\n");
  kept.press({kDown, kDown, kDown, kEnter});
  EXPECT_FALSE(kept.run());
  EXPECT_EQ(kept.settings().horizontalOffset, -3);
}

// The stored colours 14 on 1 differ from the defaults, so the checks show that the screen is drawn
// from GEN.DAT.
TEST(SystemSpecsScreen, StatusLineValuesAndColourChart) {
  LaunchHarness h;
  openSpecs(h, " 14  1  7  0  0  0  12 ,27.18.128,27.15,A,A,N\r\n");
  EXPECT_FALSE(h.run());
  EXPECT_EQ(h.text(22, 2, 79),
            " <F1> SAVE SPECS   <F2> DISKS REQ  <ESC> ABORT CHANGES  <F3> SEE COLOR CHANGE " + std::string(1, ' '));
  EXPECT_EQ(h.cell(22, 2), (Cell{' ', 14, 1}));
  EXPECT_EQ(h.text(10, 2, 21), "FOREGROUND COLOR:  14");
  EXPECT_EQ(h.text(11, 2, 20), "BACKGROUND COLOR:  1");
  // Each chart row pairs colour i on the left with i + 8 on the right. The right number is padded
  // to four columns: row 0 gives " 8  ", row 2 gives " 10 ". Swatches run from column 23 to 32 and
  // from 54 to 63, and only their ends are checked.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(h.text(12 + i, 20, 3), " " + std::to_string(i) + " ");
    EXPECT_EQ(h.cell(12 + i, 20), (Cell{' ', 7, 0}));
    EXPECT_EQ(h.cell(12 + i, 23), (Cell{kBlock, uint8_t(i), 0}));
    EXPECT_EQ(h.cell(12 + i, 32), (Cell{kBlock, uint8_t(i), 0}));
    EXPECT_EQ(h.cell(12 + i, 33), (Cell{' ', 7, 0}));
    EXPECT_EQ(h.text(12 + i, 50, 4),
              (i < 2 ? " " : " 1") + std::to_string(i < 2 ? i + 8 : i - 2) + (i < 2 ? "  " : " "));
    EXPECT_EQ(h.cell(12 + i, 54), (Cell{kBlock, uint8_t(i + 8), 0}));
    EXPECT_EQ(h.cell(12 + i, 63), (Cell{kBlock, uint8_t(i + 8), 0}));
  }
  // The last chart row is 19; the row below it must be plain again from edge to edge.
  EXPECT_EQ(h.cell(20, 2), (Cell{' ', 7, 0}));
  EXPECT_EQ(h.cell(20, 79), (Cell{' ', 7, 0}));
}

// Colours clash when they are equal, and also as 0 with 8 in either order. Both are then reset to
// 7 on 1 with black bar text, while 14 on 1 passes unchanged.
TEST(SystemSpecsKeys, F3PreviewResetsClashingColoursAndKeepsTheField) {
  struct Case {
    int fg, bg;
    int fgAfter, bgAfter, ftcAfter;
  } cases[] = {{4, 4, 7, 1, 0}, {0, 8, 7, 1, 0}, {8, 0, 7, 1, 0}, {14, 1, 14, 1, 7}};
  for (const Case& c : cases) {
    // Names the colour pair in a failure message, since the four cases share the same checks.
    SCOPED_TRACE(std::to_string(c.fg) + " on " + std::to_string(c.bg));
    LaunchHarness h;
    openSpecs(h, genDatWithColours(c.fg, c.bg, 7));
    h.press({kDown, kDown, kDown, kDown, kF3});
    EXPECT_FALSE(h.run());
    EXPECT_EQ(h.settings().foregroundColor, c.fgAfter);
    EXPECT_EQ(h.settings().backgroundColor, c.bgAfter);
    EXPECT_EQ(h.settings().fieldTextColor, c.ftcAfter);
    EXPECT_EQ(h.currentField(), 5);
    // Redrawn from the title bar in the new colours, the bar back on field 5.
    EXPECT_EQ(h.cell(1, 1), (Cell{'V', uint8_t(c.bgAfter), uint8_t(c.fgAfter)}));
    EXPECT_EQ(h.cell(6, 19), (Cell{kBlock, uint8_t(c.fgAfter), 0}));
    // Column 21 of row 5 held the end block of field 4 while the Downs passed it; the redraw must
    // leave it blank in the new colours.
    EXPECT_EQ(h.cell(5, 21), (Cell{' ', uint8_t(c.fgAfter), uint8_t(c.bgAfter)}));
  }
}

// The edits touch nine of the ten fields and pass over Cancel Condensed Codes, so a value that Esc
// failed to reload would show in the comparison.
TEST(SystemSpecsKeys, EscReloadsEveryValueFromGenDat) {
  const std::string stored = " 14  1  7  2  3 -7  12 ,27.18.128,27.15,B,C,N\r\n";
  LaunchHarness h;
  openSpecs(h, stored);
  h.type("a");  // Program Drive
  h.type("d");  // Data Drive
  h.type("y");  // Laser Flag
  h.type("9");
  h.press({kEnter});
  h.type("8");
  h.press({kEnter});
  // Three digits fill the form feed field, so it moves on by itself and the next key lands in
  // Condensed Codes.
  h.type("255");
  h.type("1");  // Condensed Codes, overtyped
  h.press({kEnter, kEnter});
  h.type("2");
  h.press({kEnter});
  h.type("0");
  h.press({kEsc});
  EXPECT_FALSE(h.run());
  // The expected values come from parsing the same line. colorDisplay is set by hand to match the
  // colour display of the harness, because the comparison covers it as well.
  SharedSettings expected;
  expected.colorDisplay = 1;
  ASSERT_TRUE(parseGenDat(stored, expected));
  EXPECT_EQ(h.settings(), expected);
  EXPECT_EQ(h.currentField(), 1);
  EXPECT_EQ(h.text(4, 64, 1), "N");
  EXPECT_EQ(h.text(4, 2, 14), "DATA DRIVE:  B");
  EXPECT_EQ(h.cell(1, 1), (Cell{'V', 1, 14}));
}

// Without a file, Esc restores the defaults for the drive and the offset, but the typed Y
// survives. With a GEN.DAT the flag goes back to its stored value, as the test before shows.
TEST(SystemSpecsKeys, EscWithoutGenDatGivesTheDefaultsButKeepsTheLaserFlag) {
  LaunchHarness h;
  openSpecs(h, "");
  h.press({kEnter});
  h.type("b");
  h.type("y");
  h.type("5");
  h.press({kEsc});
  EXPECT_FALSE(h.run());
  EXPECT_EQ(h.settings().dataDrive, "A");
  EXPECT_EQ(h.settings().horizontalOffset, 0);
  EXPECT_EQ(h.settings().laserFlag, "Y");
  EXPECT_EQ(h.currentField(), 1);
}

// Disks Required asks for two counts and then offers key 1 to estimate again and key 2 to leave.
// Leaving returns to field 1 even though F2 was pressed on field 3.
TEST(SystemSpecsKeys, F2ShowsTheDisksEstimateAndKeyTwoComesBackAtFieldOne) {
  LaunchHarness h;
  openSpecs(h, "");
  h.press({kDown, kDown, kF2});
  h.type("10");
  h.press({kEnter});
  h.type("1000");
  h.press({kEnter});
  EXPECT_FALSE(h.run());
  EXPECT_EQ(h.text(3, 2, 34), "TOTAL NUMBER OF EMPLOYERS/PAYEES :");
  EXPECT_EQ(h.text(5, 2, 38), "TOTAL NUMBER OF EMPLOYEES/RECIPIENTS :");
  EXPECT_EQ(h.text(7, 3, 73), " NUMBER OF DISKS REQUIRED: 360K DISK: 1   720K DISK: 1   1.2 MEG DISK: 1 ");
  // The result line is in reversed colours, 1 on 7 where the screen has 7 on 1.
  EXPECT_EQ(h.cell(7, 3), (Cell{' ', 1, 7}));
  EXPECT_EQ(h.text(20, 3, 31), " <1> DISKS REQUIRED   <2> EXIT ");
  EXPECT_EQ(h.text(22, 2, 10), " <F1> SAVE");

  LaunchHarness back;
  openSpecs(back, "");
  // Both counts are left empty, which must not block the way to the prompt; the x and the Esc
  // there must not keep key 2 from working.
  back.press({kDown, kDown, kF2, kEnter, kEnter, "x", kEsc, "2"});
  EXPECT_FALSE(back.run());
  EXPECT_EQ(back.currentField(), 1);
  EXPECT_EQ(back.text(3, 2, 15), "PROGRAM DRIVE: ");
  EXPECT_EQ(back.text(7, 2, 14), "FORM FEED:  12");
  // The prompt of the estimate has to be gone from row 20 once the fields are back.
  EXPECT_EQ(back.text(20, 3, 10), std::string(10, ' '));

  LaunchHarness again;
  openSpecs(again, "");
  again.press({kF2, kEnter, kEnter, "1"});
  EXPECT_FALSE(again.run());
  // Key 1 starts over with the old result cleared, so it cannot be taken for the answer to the new
  // counts.
  EXPECT_EQ(again.text(7, 3, 10), std::string(10, ' '));
  EXPECT_EQ(again.text(3, 2, 34), "TOTAL NUMBER OF EMPLOYERS/PAYEES :");
}

// Without colour, fields 9 and 10, the chart and the F3 hint are left blank, and field 8 is the
// last. Leaving it forwards leads to field 5, not to field 1.
TEST(SystemSpecsMonochrome, NoColourFieldsAndEnterOnFieldEightGoesToFieldFive) {
  LaunchHarness h(false);
  openSpecs(h, "");
  h.press({kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEnter});
  EXPECT_FALSE(h.run());
  EXPECT_EQ(h.currentField(), 5);
  EXPECT_EQ(h.text(10, 2, 20), std::string(20, ' '));
  EXPECT_EQ(h.text(11, 2, 20), std::string(20, ' '));
  EXPECT_EQ(h.text(12, 20, 13), std::string(13, ' '));
  EXPECT_EQ(h.text(22, 2, 79), " <F1> SAVE SPECS   <F2> DISKS REQ  <ESC> ABORT CHANGES " + std::string(24, ' '));

  LaunchHarness down(false);
  openSpecs(down, "");
  // Down wraps as Enter does: seven Downs reach field 8, the eighth goes to 5 and the ninth to 6.
  down.repeat(kDown, 8);
  down.press({kDown});
  EXPECT_FALSE(down.run());
  EXPECT_EQ(down.currentField(), 6);
}

// F3 is pressed twice to show that the field is open for editing again after the first.
TEST(SystemSpecsMonochrome, F3EditsTheSameFieldAgainWithoutChangingColours) {
  LaunchHarness h(false);
  openSpecs(h, "");
  h.press({kDown, kDown, kDown, kF3, kF3});
  EXPECT_FALSE(h.run());
  EXPECT_EQ(h.currentField(), 4);
  EXPECT_EQ(h.settings().foregroundColor, 7);
  EXPECT_EQ(h.settings().backgroundColor, 0);
}

// ---- values GEN.DAT may hold but the screen never produces ----

TEST(SystemSpecsBadInput, ColoursOutsideTheRangeAreNeverDrawn) {
  LaunchHarness h;
  // The foreground 20 is drawn as 15 and the background -3 as 0. Opening the screen must cope with
  // them, since no key has yet left a field and corrected the settings.
  openSpecs(h, " 20 -3  99  0  0  0  12 ,27.18.128,27.15,A,A,N\r\n");
  EXPECT_FALSE(h.run());
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) ASSERT_FALSE(h.cell(row, col).blink) << row << "," << col;
  // The title bar shows the two limited colours reversed, and the field labels below show them the
  // right way round.
  EXPECT_EQ(h.cell(1, 1), (Cell{'V', 0, 15}));
  EXPECT_EQ(h.cell(3, 2), (Cell{'P', 15, 0}));
  // The first edit's bar is in 15; the text in it in the field text colour held to 15.
  EXPECT_EQ(h.cell(3, 17), (Cell{kBlock, 15, 0}));
}

// One colour out of range is enough to replace both: 20 on 4 loses its valid 4 too. This differs
// from typing 20 into the foreground field, which gives 15.
TEST(SystemSpecsBadInput, LeavingAFieldTurnsColoursOutsideTheRangeIntoSevenOnOne) {
  for (const char* stored : {" 20  4  0  0  0  0  12 ,a,b,A,A,\r\n", " 4 -3  0  0  0  0  12 ,a,b,A,A,\r\n",
                             " -1  16  0  0  0  0  12 ,a,b,A,A,\r\n"}) {
    SCOPED_TRACE(stored);
    LaunchHarness h;
    openSpecs(h, stored);
    h.press({kEnter});
    EXPECT_FALSE(h.run());
    EXPECT_EQ(h.settings().foregroundColor, 7);
    EXPECT_EQ(h.settings().backgroundColor, 1);
  }
}

TEST(SystemSpecsBadInput, LongValuesAreShownWholeAndKeptWhenPassedOver) {
  // 23 characters: a text is cut to its 20 when GEN.DAT is read.
  const std::string longCodes = "27.40.27.15.27.77.27.66";
  // The cut keeps "27.40.27.15.27.77.27" and drops ".66".
  const std::string cutCodes = longCodes.substr(0, 20);
  const std::string stored = " 7  1  0 -120  250  0  1000 ," + longCodes + ",27.15,AB,A,YES\r\n";
  LaunchHarness h;
  openSpecs(h, stored);
  h.press({kEnter});  // field 1
  h.press({kEnter});  // "AB" in the Data Drive: refused, becomes "A"
  h.showCharacterUnderCursor();
  EXPECT_FALSE(h.run());
  EXPECT_EQ(h.text(5, 2, 24), "HORIZONTAL OFFSET:  -120");
  EXPECT_EQ(h.text(6, 2, 21), "VERTICAL OFFSET:  250");
  EXPECT_EQ(h.text(7, 2, 16), "FORM FEED:  1000");
  // The three blanks after the 20 characters show that nothing of the dropped end is drawn.
  EXPECT_EQ(h.text(9, 38, 23), cutCodes + "   ");
  EXPECT_EQ(h.text(4, 64, 3), "YES");
  EXPECT_EQ(h.settings().dataDrive, "A");
  EXPECT_EQ(h.beeps(), 1);

  // Saves after merely passing over the long values. Here the Data Drive gets a valid letter,
  // because "AB" would be refused and hold the cursor there.
  LaunchHarness passed;
  openSpecs(passed, stored);
  passed.press({kEnter});
  passed.type("b");
  passed.repeat(kEnter, 6);  // Laser Flag to Cancel Condensed Codes
  passed.press({kF1});
  EXPECT_TRUE(passed.run());
  // Apart from the cut codes and the new drive letter, the line is written back exactly as stored,
  // including the numbers wider than their usual fields.
  EXPECT_EQ(passed.genDat(), " 7  1  0 -120  250  0  1000 ," + cutCodes + ",27.15,B,A,YES\r\n");
}

// The field grows to the four characters of -120. Typing 4 replaces the minus sign and gives
// "4120" without leaving the field; three Dels then remove "120", and Enter stores 4.
TEST(SystemSpecsBadInput, AWideFieldTypesOverItsWholeLength) {
  LaunchHarness h;
  openSpecs(h, " 7  1  0 -120  0  0  12 ,a,b,A,A,\r\n");
  h.press({kDown, kDown, kDown});
  h.type("4");
  h.press({kDel, kDel, kDel, kEnter});
  EXPECT_FALSE(h.run());
  EXPECT_EQ(h.settings().horizontalOffset, 4);
  EXPECT_EQ(h.currentField(), 5);
}

TEST(SystemSpecsBadInput, TextsTooLongInGenDatAreCutAndStopShortOfTheFrame) {
  const std::string huge(60, '9');
  LaunchHarness h;
  openSpecs(h, " 7  1  0  0  0  0  12 ," + huge + ",27.15,A,A,\r\n");
  // Seven Downs open the field with the long text, so its input bar is drawn as well as its plain
  // value.
  h.repeat(kDown, 7);
  EXPECT_FALSE(h.run());
  // The text starts at column 38: 60 characters would run to column 97, across the frame at 80,
  // while the 20 kept end at column 57.
  for (int row = 3; row <= 20; ++row) EXPECT_EQ(h.cell(row, 80).ch, 186) << row;
  EXPECT_EQ(h.currentField(), 8);
  EXPECT_EQ(h.settings().cancelCondensedCodes, huge.substr(0, 20));
}

}  // namespace
}  // namespace formsmith::launch::testing
