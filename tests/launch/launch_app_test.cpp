/*
 * Runs the whole launcher on a headless screen: a test may write a GEN.DAT, queues the keys, calls
 * run() and then reads the screen, the settings, the file and the recorded program starts. run()
 * returns true when formgen was started and false when the keys ran out first, which also happens
 * after a failed start, since the launcher then goes on to the System Specifications. Getting past
 * the title screen takes Enter, so scripts that go further begin with it. Settings travel to
 * formgen in one --settings= argument, which tests parse back and compare with the launcher's own.
 */
#include <gtest/gtest.h>

#include <set>

#include "launch/launch_frame.h"
#include "launch/title_screen.h"
#include "launch_harness.h"
#include "settings/colour_roles.h"

namespace formsmith::launch::testing {
namespace {

using namespace formsmith::keys;

// The colour flag is set apart from the file text because the launcher takes it from the display's
// BIOS bytes.
SharedSettings parsed(const std::string& genDat, int16_t colour) {
  SharedSettings s;
  s.colorDisplay = colour;
  EXPECT_TRUE(parseGenDat(genDat, s));
  return s;
}

// ---- title screen ----

TEST(LaunchTitle, BlockLettersHaveTheirSizesAndOnlyBlockAndShadeGlyphs) {
  const std::set<uint8_t> allowed = {' ', 219, 178, 177, 176, 223, 220, 221, 222};
  // The letters are drawn from column 5, so the widest line of 72 ends in column 76, inside the
  // frame's edge at column 80.
  const size_t formWidths[] = {68, 68, 72, 72, 72};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(titleFormLines()[i].size(), formWidths[i]) << "line " << i;
    for (unsigned char ch : titleFormLines()[i]) EXPECT_TRUE(allowed.count(ch)) << int(ch);
  }
  for (const std::string& line : titleSmithLines()) {
    EXPECT_EQ(line.size(), 54u);
    for (unsigned char ch : line) EXPECT_TRUE(allowed.count(ch)) << int(ch);
  }
}

TEST(LaunchTitle, DrawsFrameAndLettersAndWaitsForEnterOnly) {
  LaunchHarness h;
  h.press({"x", kF1, kEsc, " "});
  EXPECT_FALSE(h.run());

  EXPECT_EQ(h.cell(2, 1), (Cell{201, 2, 0}));
  EXPECT_EQ(h.cell(2, 80), (Cell{187, 2, 0}));
  EXPECT_EQ(h.cell(21, 1), (Cell{200, 2, 0}));
  EXPECT_EQ(h.cell(21, 80), (Cell{188, 2, 0}));
  EXPECT_EQ(h.cell(12, 80), (Cell{186, 2, 0}));
  EXPECT_EQ(h.cell(21, 40), (Cell{205, 2, 0}));
  for (int i = 0; i < 5; ++i) {
    const std::string& line = titleFormLines()[i];
    for (size_t c = 0; c < line.size(); ++c)
      ASSERT_EQ(h.cell(3 + i, 5 + int(c)), (Cell{uint8_t(line[c]), 14, 0})) << i << "," << c;
  }
  for (int i = 0; i < 3; ++i) {
    const std::string& line = titleSmithLines()[i];
    for (size_t c = 0; c < line.size(); ++c)
      ASSERT_EQ(h.cell(9 + i, 12 + int(c)), (Cell{uint8_t(line[c]), 3, 0})) << i << "," << c;
  }
  // None of the other keys got LAUNCH past the title screen.
  EXPECT_FALSE(h.genDat());
  EXPECT_TRUE(h.started.empty());
  EXPECT_EQ(h.settings().foregroundColor, 7);
  EXPECT_EQ(h.settings().backgroundColor, 1);
}

TEST(LaunchTitle, DisplayDetectionFromTheBiosBytes) {
  struct Case {
    BiosDisplayBytes bios;
    int colour;
    int fg, bg;
  } cases[] = {
      {{0x00, 0x00}, 0, 7, 0},  // no EGA, equipment bits 00h
      {{0x00, 0x30}, 0, 7, 0},  // monochrome adapter
      {{0x60, 0x30}, 1, 7, 1},  // an EGA on a colour monitor
      {{0x68, 0x20}, 1, 7, 1},  // EGA on a monochrome monitor, but a colour adapter listed
  };
  for (const Case& c : cases) {
    // Packs both bytes into one number to name the failing case: 60h and 30h give 96 * 256 + 48 =
    // 24624.
    SCOPED_TRACE(int(c.bios.egaInformation) * 256 + c.bios.equipment);
    LaunchHarness h;
    h.bios = c.bios;
    EXPECT_FALSE(h.run());
    EXPECT_EQ(h.settings().colorDisplay, c.colour);
    EXPECT_EQ(normalColours(h.settings()), (ColourPair{c.fg, c.bg}));
    // The title frame is 2 on 0 on either display; it does not use the normal colours.
    EXPECT_EQ(h.cell(2, 1), (Cell{201, 2, 0}));
  }
}

// ---- start-up without GEN.DAT ----

TEST(LaunchStart, WithoutGenDatEnterGoesStraightToSystemSpecificationsWithDefaults) {
  for (bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "monochrome");
    LaunchHarness h(colour);
    h.press({kEnter});
    EXPECT_FALSE(h.run());

    // A fresh block with the defaults applied: what applyDefaults leaves alone, such as the Laser
    // Flag, must still be at its initial value.
    SharedSettings expected;
    expected.colorDisplay = colour;
    applyDefaults(expected);
    EXPECT_EQ(h.settings(), expected);
    EXPECT_EQ(h.currentField(), 1);
    int bg = colour ? 1 : 0;
    EXPECT_EQ(h.text(1, 1, 28), "VELMAR SOFTWARE - FORMSMITH ");
    EXPECT_EQ(h.cell(1, 80), (Cell{' ', uint8_t(bg), 7}));
    EXPECT_EQ(h.text(3, 2, 15), "PROGRAM DRIVE: ");
    EXPECT_EQ(h.cell(3, 17), (Cell{219, 7, 0}));  // the edit bar of field 1
    EXPECT_EQ(h.text(4, 2, 14), "DATA DRIVE:  A");
    EXPECT_EQ(h.text(4, 40, 25), "LASER PRINTING (Y/N)?:   ");
    EXPECT_EQ(h.text(5, 2, 21), "HORIZONTAL OFFSET:  0");
    EXPECT_EQ(h.text(6, 2, 19), "VERTICAL OFFSET:  0");
    EXPECT_EQ(h.text(7, 2, 14), "FORM FEED:  12");
    EXPECT_EQ(h.text(8, 2, 35), "CONDENSED PRINTING (ASCII):  27.15 ");
    EXPECT_EQ(h.text(9, 2, 46), "CANCEL CONDENSED PRINTING (ASCII):  27.18.128 ");
    EXPECT_EQ(h.cell(8, 2), (Cell{'C', 7, uint8_t(bg)}));
    // Nothing is written before F1.
    EXPECT_FALSE(h.genDat());
  }
}

// ---- the menu ----

TEST(LaunchMenu, ShowsTheTwoEntriesInBlackOnWhiteUnderTheFooter) {
  LaunchHarness h;
  h.writeGenDat(kColourGenDat);
  h.press({kEnter});
  EXPECT_FALSE(h.run());
  EXPECT_EQ(h.text(3, 3, 41), "<1> FORMSMITH   <2> SYSTEM SPECIFICATIONS");
  EXPECT_EQ(h.cell(3, 3), (Cell{'<', 0, 7}));
  EXPECT_EQ(h.cell(23, 1), (Cell{218, 0, 7}));
  EXPECT_EQ(h.cell(23, 80), (Cell{191, 0, 7}));
  EXPECT_EQ(h.cell(25, 1), (Cell{192, 0, 7}));
  EXPECT_EQ(h.cell(25, 80), (Cell{217, 0, 7}));
  // The border takes one column at either side, so kVendorLine has to be exactly 78 characters
  // long.
  EXPECT_EQ(h.text(24, 1, 80), "\xB3" + std::string(kVendorLine) + "\xB3");
  EXPECT_EQ(h.cell(2, 1), (Cell{201, 7, 1}));
  EXPECT_EQ(h.settings(), parsed(kColourGenDat, 1));
}

TEST(LaunchMenu, KeysStartFormgenOrOpenSystemSpecifications) {
  struct Case {
    KeyText key;
    bool starts;
    // The recovery armed by the menu key decides what a later failed start does to the settings.
    // Key 2 arms the same one as key 1; the other keys tried also open the System Specifications,
    // but arm the redraw.
    Recovery armed;
  } cases[] = {
      {"1", true, Recovery::kLoadFailure}, {"2", false, Recovery::kLoadFailure}, {"3", false, Recovery::kRedraw},
      {kF1, false, Recovery::kRedraw},     {kEnter, false, Recovery::kRedraw},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.key));
    LaunchHarness h;
    h.writeGenDat(kColourGenDat);
    h.press({kEnter, c.key});
    EXPECT_EQ(h.run(), c.starts);
    EXPECT_EQ(h.launcher->recovery(), c.armed);
    if (c.starts) {
      ASSERT_EQ(h.started.size(), 1u);
      EXPECT_EQ(h.started[0].program, "/opt/formsmith/bin/formgen");
      // Comparing the whole vector also checks that there is exactly one argument, and building it
      // from the file's text checks that the settings cross unchanged.
      EXPECT_EQ(h.started[0].args, std::vector<std::string>{"--settings=" + formatHandOver(parsed(kColourGenDat, 1))});
      EXPECT_EQ(h.genDat(), kColourGenDat);  // nothing saved
    } else {
      EXPECT_TRUE(h.started.empty());
      EXPECT_EQ(h.text(3, 2, 15), "PROGRAM DRIVE: ");
      EXPECT_EQ(h.text(22, 2, 10), " <F1> SAVE");
    }
  }
}

TEST(LaunchMenu, KeyTwoErasesTheMenuLineAndKeepsTheTitleBar) {
  LaunchHarness h;
  // The line holds foreground, background and field text colour, horizontal, vertical and laser
  // vertical offset and form feed, then cancel and condensed codes, data drive, program drive and
  // Laser Flag. Here that is 14 on 4 with field text 7.
  h.writeGenDat(" 14  4  7  0  0  0  12 ,27.18.128,27.15,A,A,N\r\n");
  h.press({kEnter, "2"});
  EXPECT_FALSE(h.run());
  // The menu line's tail, past the value of field 1, is blank in the normal colours.
  EXPECT_EQ(h.text(3, 20, 35), std::string(35, ' '));
  // The 41 characters of the menu line ran from column 3 to 43; column 54 is the last of the blank
  // stretch.
  EXPECT_EQ(h.cell(3, 54), (Cell{' ', 14, 4}));
  EXPECT_EQ(h.cell(1, 1), (Cell{'V', 4, 14}));
}

// The monochrome display is a way of drawing: the colours stay in the settings
// and go back to GEN.DAT as they came, whichever way LAUNCH is left.
TEST(LaunchMenu, MonochromeDisplayShowsAColourGenDatInSevenOnBlackAndKeepsIt) {
  const std::string stored = " 14  1  7  0  0  0  12 ,27.18.128,27.15,A,A,N\r\n";
  LaunchHarness shown(false);
  shown.writeGenDat(stored);
  shown.press({kEnter, "2"});
  EXPECT_FALSE(shown.run());
  EXPECT_EQ(shown.cell(1, 1), (Cell{'V', 0, 7}));
  EXPECT_EQ(shown.cell(2, 1), (Cell{201, 7, 0}));
  EXPECT_EQ(shown.cell(3, 17), (Cell{219, 7, 0}));  // field 1's bar, and its text
  // The stored field text colour 7 could not be seen on the bar's 7, so the monochrome display
  // shows 0.
  EXPECT_EQ(shown.cell(3, 18), (Cell{'A', 0, 7}));
  for (bool viaSpecs : {false, true}) {
    SCOPED_TRACE(viaSpecs ? "F1 on the System Specifications" : "menu entry 1");
    LaunchHarness h(false);
    h.writeGenDat(stored);
    h.press({kEnter});
    // The first path passes through two field edits and saves; the second starts formgen without
    // writing GEN.DAT. The unchanged file below thus covers both a rewrite and no write.
    if (viaSpecs)
      h.press({"2", kDown, kDown, kF1});
    else
      h.press({"1"});
    ASSERT_TRUE(h.run());
    EXPECT_EQ(h.settings().foregroundColor, 14);
    EXPECT_EQ(h.settings().backgroundColor, 1);
    EXPECT_EQ(h.settings().fieldTextColor, 7);
    EXPECT_EQ(h.genDat(), stored);
    ASSERT_EQ(h.started.size(), 1u);
    // "--settings=" is 11 characters long, so substr(11) is the block itself.
    EXPECT_EQ(parseHandOver(h.started[0].args[0].substr(11)), h.settings());
  }
}

// ---- hand-over ----

TEST(LaunchHandOver, F1SavesGenDatAndStartsFormgenWithTheWholeBlock) {
  LaunchHarness h;
  h.press({kEnter, kEnter});  // title; field 1 kept as "A"
  h.type("b");                // Data Drive B, leaving the field by itself
  h.press({kF1});
  ASSERT_TRUE(h.run());

  // The typed b was stored as B. The last field is empty because the Laser Flag has no default and
  // was not filled in.
  EXPECT_EQ(h.genDat(), " 7  1  0  0  0  0  12 ,27.18.128,27.15,B,A,\r\n");
  ASSERT_EQ(h.started.size(), 1u);
  EXPECT_EQ(h.started[0].program, "/opt/formsmith/bin/formgen");
  ASSERT_EQ(h.started[0].args.size(), 1u);
  const std::string& arg = h.started[0].args[0];
  ASSERT_EQ(arg.rfind("--settings=", 0), 0u);
  std::optional<SharedSettings> received = parseHandOver(arg.substr(11));
  ASSERT_TRUE(received);
  EXPECT_EQ(*received, h.settings());
  EXPECT_EQ(received->dataDrive, "B");
  EXPECT_EQ(received->colorDisplay, 1);
  EXPECT_EQ(received->employerCount, 0);

  // Clear Work Area took the saving message and the fields away before the start.
  EXPECT_EQ(h.text(1, 63, 16), std::string(16, ' '));
  EXPECT_EQ(h.cell(1, 63), (Cell{' ', 1, 7}));
  for (int row = 3; row <= 20; ++row) EXPECT_EQ(h.text(row, 2, 78), std::string(78, ' ')) << row;
}

TEST(LaunchHandOver, LaserVerticalOffsetAndEmployerCountReachFormgen) {
  LaunchHarness h;
  // Three different offsets, one of them negative, so that a swap of two or a lost sign shows.
  h.writeGenDat(" 7  1  0  2  5 -30  12 ,27.18.128,27.15,C,A,Y\r\n");
  h.press({kEnter, "1"});
  ASSERT_TRUE(h.run());
  std::optional<SharedSettings> received = parseHandOver(h.started.at(0).args.at(0).substr(11));
  ASSERT_TRUE(received);
  EXPECT_EQ(received->laserVerticalOffset, -30);
  EXPECT_EQ(received->horizontalOffset, 2);
  EXPECT_EQ(received->verticalOffset, 5);
  EXPECT_EQ(received->laserFlag, "Y");
  EXPECT_EQ(received->employerCount, 0);
}

TEST(LaunchHandOver, AHugeCondensedCodeInGenDatCrossesCutToTwentyCharacters) {
  LaunchHarness h;
  // Ten mebibytes of digits are far more than a system accepts as a program argument, so the code
  // has to be shortened before the start.
  h.writeGenDat(" 7  1  0  0  0  0  12 ,27.18.128," + std::string(10 * 1024 * 1024, '1') + ",C,A,Y\r\n");
  h.press({kEnter, "1"});
  ASSERT_TRUE(h.run());
  const std::string& arg = h.started.at(0).args.at(0);
  EXPECT_LT(arg.size(), 120u);
  std::optional<SharedSettings> received = parseHandOver(arg.substr(11));
  ASSERT_TRUE(received);
  EXPECT_EQ(received->condensedCodes, std::string(20, '1'));
  // The Laser Flag follows the long code in the file, so it also shows that parsing went on past
  // it.
  EXPECT_EQ(received->laserFlag, "Y");
}

// ---- recoveries ----

const std::string kOffsetFiveGenDat = " 7  1  0  5  0  0  12 ,27.18.128,27.15,B,A,N\r\n";

TEST(LaunchRecovery, FormgenThatCannotStartFromTheMenuGivesTheDefaults) {
  LaunchHarness h;
  h.writeGenDat(kOffsetFiveGenDat);
  // Menu entry 1 arms the load-failure recovery, so this failed start replaces the file's offset 5
  // and data drive B with the defaults 0 and A, then opens the System Specifications at field 1.
  h.failStarts(dos::kFileNotFound);
  h.press({kEnter, "1"});
  EXPECT_FALSE(h.run());
  EXPECT_EQ(h.settings().horizontalOffset, 0);
  EXPECT_EQ(h.settings().dataDrive, "A");
  EXPECT_EQ(h.settings().laserFlag, "N");  // Apply Defaults leaves the Laser Flag alone
  EXPECT_EQ(h.currentField(), 1);
  EXPECT_EQ(h.text(3, 2, 15), "PROGRAM DRIVE: ");
  EXPECT_EQ(h.genDat(), kOffsetFiveGenDat);
}

TEST(LaunchRecovery, AFailedStartAfterF1DependsOnTheArmedRecovery) {
  struct Case {
    KeyText menuKey;
    int16_t offsetAfter;
    std::string laserAfter;
  } cases[] = {
      {"2", 0, "Y"},  // load-failure recovery: the defaults (the Laser Flag is no default)
      {"3", 5, "Y"},  // redraw recovery: the edits stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.menuKey));
    LaunchHarness h;
    h.writeGenDat(kOffsetFiveGenDat);
    h.failStarts(dos::kPermissionDenied);
    // Two Downs go from Program Drive past Data Drive to the Laser Flag, where y fills the field
    // and leaves it.
    h.press({kEnter, c.menuKey, kDown, kDown});
    h.type("y");
    h.press({kF1});
    EXPECT_FALSE(h.run());
    EXPECT_EQ(h.settings().horizontalOffset, c.offsetAfter);
    // offsetAfter also tells which data drive to expect: 0 means the defaults and so A, 5 means
    // the file's B.
    EXPECT_EQ(h.settings().dataDrive, c.offsetAfter == 0 ? "A" : "B");
    EXPECT_EQ(h.settings().laserFlag, c.laserAfter);
    EXPECT_EQ(h.currentField(), 1);
    // The save itself went through before the start failed.
    EXPECT_EQ(h.genDat(), " 7  1  0  5  0  0  12 ,27.18.128,27.15,B,A,Y\r\n");
  }
}

// A save that fails is no failed read, whichever recovery is armed: row 1 says
// so, the typed values stay on the screen and in memory, nothing is written,
// and a second F1 does not write the defaults over GEN.DAT either.
TEST(LaunchRecovery, AFailedSaveKeepsTheTypedValuesAndWritesNothing) {
  for (const KeyText& menuKey : {KeyText("2"), KeyText("3")}) {
    SCOPED_TRACE(describe(menuKey));
    LaunchHarness h;
    h.writeGenDat(kOffsetFiveGenDat);
    // Read permission alone lets start-up load the file but makes the save on F1 fail.
    std::filesystem::permissions(h.genDatPath(), std::filesystem::perms::owner_read);
    h.press({kEnter, menuKey});
    h.type("c");  // Program Drive C, and on to field 2
    h.press({kF1, kF1});
    EXPECT_FALSE(h.run());
    EXPECT_TRUE(h.started.empty());
    EXPECT_EQ(h.genDat(), kOffsetFiveGenDat);
    EXPECT_EQ(h.beeps(), 2);
    EXPECT_EQ(h.text(1, 29, 36), "ERROR:  70 SETTINGS NOT SAVED       ");
    EXPECT_EQ(h.cell(1, 29), (Cell{'E', 0, 7}));
    EXPECT_EQ(h.text(1, 65, 16), std::string(16, ' '));  // no " SAVING DATA..." left
    EXPECT_EQ(h.settings().programDrive, "C");
    EXPECT_EQ(h.settings().horizontalOffset, 5);
    EXPECT_EQ(h.text(3, 18, 1), "c");  // as typed; the member is upper case
    EXPECT_EQ(h.text(5, 2, 21), "HORIZONTAL OFFSET:  5");
    // Unlike a failed start, which goes back to field 1, a failed save stays on the field where F1
    // was pressed.
    EXPECT_EQ(h.currentField(), 2);
  }
}

}  // namespace
}  // namespace formsmith::launch::testing
