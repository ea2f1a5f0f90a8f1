/*
 * Checks the two text forms of the shared settings: the line kept in GEN.DAT and the line handed
 * from one program to the other. Most tests start from defaults() or an empty SharedSettings,
 * change a few members, and compare the formatted text or what parsing gives back. Both readers
 * cut long texts but refuse bad numbers. They differ in strictness: the GEN.DAT reader ignores
 * surplus items, the hand-over reader does not.
 */
#include <gtest/gtest.h>

#include "settings/shared_settings.h"
#include "support/temp_dir.h"

namespace formsmith {
namespace {

SharedSettings defaults(int16_t colour) {
  SharedSettings s;
  // Has to be set before applyDefaults(), which looks at it: the background becomes 1 on a colour
  // display and 0 otherwise, as the first two tests show.
  s.colorDisplay = colour;
  applyDefaults(s);
  return s;
}

TEST(GenDat, DefaultsOnAColourDisplayWithLaserFlagN) {
  SharedSettings s = defaults(1);
  s.laserFlag = "N";
  // A number is written with a blank or a minus sign before it and a blank after it. Commas begin
  // only after the seventh number, ahead of the five texts.
  EXPECT_EQ(formatGenDat(s), " 7  1  0  0  0  0  12 ,27.18.128,27.15,A,A,N\r\n");
}

TEST(GenDat, EmptyLaserFlagEndsTheLineInAComma) {
  // The last comma must be written even with nothing after it, since a line without it is refused
  // on reading.
  EXPECT_EQ(formatGenDat(defaults(0)), " 7  0  0  0  0  0  12 ,27.18.128,27.15,A,A,\r\n");
}

TEST(GenDat, NegativeNumbersAreStoredWithTheirSign) {
  SharedSettings s = defaults(1);
  s.horizontalOffset = -3;
  s.laserVerticalOffset = -120;
  EXPECT_EQ(formatGenDat(s), " 7  1  0 -3  0 -120  12 ,27.18.128,27.15,A,A,\r\n");
}

TEST(GenDat, WhatIsWrittenReadsBackTheSame) {
  SharedSettings s = defaults(1);
  s.foregroundColor = 14;
  s.horizontalOffset = -3;
  s.verticalOffset = 5;
  s.laserVerticalOffset = 30;
  s.formFeedCode = 255;
  s.condensedCodes = "27.77";
  s.dataDrive = "B";
  s.programDrive = "C";
  s.laserFlag = "Y";
  SharedSettings back;
  // GEN.DAT does not hold this member, so it is set by hand for the comparison of whole structs to
  // succeed.
  back.colorDisplay = 1;
  ASSERT_TRUE(parseGenDat(formatGenDat(s), back));
  EXPECT_EQ(back, s);
}

TEST(GenDat, BadLinesAreRefusedAndLeaveTheSettingsAlone) {
  const char* bad[] = {
      "",
      " 7  1  0  0  0  0 ",                          // short: numbers only
      " 7  1  0  0  0  0  12 ,27.18.128,27.15,A,A",  // the Laser Flag's comma missing
      "seven 1 0 0 0 0 12 ,a,b,A,A,",                // not a number
      " 7  1  0  0  0  0  99999 ,a,b,A,A,",          // beyond 16 bits
      " 7  1  0  0  0  0  32767.5 ,a,b,A,A,",        // rounds to 32768
      " 7  1  0  0 -32768.5  0  12 ,a,b,A,A,",       // rounds to -32769
      " 7  1  0  0  0  0  1e400 ,a,b,A,A,",          // not finite
  };
  for (const char* line : bad) {
    SharedSettings s = defaults(1);
    SharedSettings before = s;
    EXPECT_FALSE(parseGenDat(line, s)) << line;
    // Some of these lines fail only at a late item, so nothing may be stored until the whole line
    // has been read.
    EXPECT_EQ(s, before) << line;
  }
  // A zero byte ends the line (it could not cross to FORMGEN on its command line).
  SharedSettings s;
  // The length is passed because a plain literal would end at its zero byte. Here the zero leaves
  // 10 of the 12 items, so the line is refused; in the next line it follows the twelfth, so only
  // the junk is lost.
  EXPECT_FALSE(parseGenDat(std::string(" 7  1  0  0  0  0  12 ,a,b,A\0,A,Y", 33), s));
  ASSERT_TRUE(parseGenDat(std::string(" 7  1  0  0  0  0  12 ,a,b,A,A,Y\0junk", 37), s));
  EXPECT_EQ(s.laserFlag, "Y");
}

TEST(GenDat, ReadingIsLenientAboutBlanksAndIgnoresWhatFollowsTheTwelfthItem) {
  SharedSettings s;
  ASSERT_TRUE(parseGenDat("7 1 0 2 5 0 12,27.18.128 , 27.15,A,A,Y,extra,items\r\nsecond line", s));
  EXPECT_EQ(s.foregroundColor, 7);
  EXPECT_EQ(s.horizontalOffset, 2);
  EXPECT_EQ(s.verticalOffset, 5);
  EXPECT_EQ(s.cancelCondensedCodes, "27.18.128");
  EXPECT_EQ(s.condensedCodes, "27.15");
  EXPECT_EQ(s.laserFlag, "Y");
}

TEST(GenDat, NumbersRoundIntoSixteenBits) {
  SharedSettings s;
  // Rounding comes before the range check, so 32767.4 and -32768.4 still fit. A half goes away
  // from zero: 12.5 gives 13.
  ASSERT_TRUE(parseGenDat(" 7.4  1  0  32767.4 -32768.4  0  12.5 ,a,b,A,A,", s));
  EXPECT_EQ(s.foregroundColor, 7);
  EXPECT_EQ(s.horizontalOffset, 32767);
  EXPECT_EQ(s.verticalOffset, -32768);
  EXPECT_EQ(s.formFeedCode, 13);
}

// Each kind of item at the edge of what is read and just past it.
TEST(GenDat, ItemsAtTheirEdges) {
  const std::string rest = " 0  0  0  0  12 ,a,b,A,A,";
  // The value stays 7 however many zeros lead it, so the case with one more zero is refused for
  // its length alone.
  const std::string digits64 = std::string(63, '0') + "7";
  const std::string twenty(20, 'x');
  struct Case {
    const char* name;
    std::string line;
    bool read;
    int16_t foreground = 0, background = 0;
  } cases[] = {
      {"the 16-bit limits", " 32767 -32768" + rest, true, 32767, -32768},
      {"one past the largest", " 32768  1" + rest, false},
      {"one past the smallest", " 7 -32769" + rest, false},
      {"a number of 64 characters", " " + digits64 + "  1" + rest, true, 7, 1},
      {"a number of 65 characters", " 0" + digits64 + "  1" + rest, false},
      {"a number with a letter after it", " 12x  1" + rest, false},
      {"a blank and a comma after a number", " 7 , 1" + rest, true, 7, 1},
      {"two commas after a number", " 7 ,, 1" + rest, false},
  };
  for (const Case& c : cases) {
    SharedSettings s;
    EXPECT_EQ(parseGenDat(c.line, s), c.read) << c.name;
    // A refused line has no expected colours; the zeros in its case are only fillers.
    if (!c.read) continue;
    EXPECT_EQ(s.foregroundColor, c.foreground) << c.name;
    EXPECT_EQ(s.backgroundColor, c.background) << c.name;
  }
  // Texts of twenty characters whole, empty texts empty.
  SharedSettings s;
  // An item of nothing and one of blanks alone both read as empty, yet each still holds its place
  // in the order.
  ASSERT_TRUE(parseGenDat(" 7  1  0  0  0  0  12 ," + twenty + ",,  ," + twenty + ",", s));
  EXPECT_EQ(s.cancelCondensedCodes, twenty);
  EXPECT_EQ(s.condensedCodes, "");
  EXPECT_EQ(s.dataDrive, "");
  EXPECT_EQ(s.programDrive, twenty);
  EXPECT_EQ(s.laserFlag, "");
}

TEST(GenDat, TextsAreCutToTwentyCharacters) {
  const std::string long30 = "27.15.27.15.27.15.27.15.27.15.";
  SharedSettings s;
  ASSERT_TRUE(parseGenDat(" 7  1  0  0  0  0  12 ," + long30 + "," + long30 + "," + long30 + "," +
                              "C                   trailing," + long30 + "\r\n",
                          s));
  EXPECT_EQ(s.cancelCondensedCodes, long30.substr(0, 20));
  EXPECT_EQ(s.condensedCodes, long30.substr(0, 20));
  EXPECT_EQ(s.dataDrive, long30.substr(0, 20));
  EXPECT_EQ(s.programDrive, "C");  // cut, then its trailing blanks dropped
  EXPECT_EQ(s.laserFlag, long30.substr(0, 20));
  SharedSettings back;
  ASSERT_TRUE(parseGenDat(formatGenDat(s), back));
  EXPECT_EQ(back, s);
}

// A huge condensed code used to be kept whole, written back to GEN.DAT and handed
// over on the command line until FORMGEN could no longer be started.
TEST(GenDat, AHugeTextInTheFileIsCutWhenLoadedAndStaysShortAfterwards) {
  testing::TempDir dir;
  const std::string huge(10 * 1024 * 1024, '7');
  dir.write("GEN.DAT", " 7  1  0  0  0  0  12 ,27.18.128," + huge + ",C,C,Y\r\n");
  SharedSettings s;
  ASSERT_TRUE(loadSettings(dir / "GEN.DAT", s));
  EXPECT_EQ(s.condensedCodes, std::string(20, '7'));
  // Read correctly although it stands after the huge text: the cut applies to the item, not to the
  // line.
  EXPECT_EQ(s.laserFlag, "Y");
  EXPECT_EQ(formatGenDat(s), " 7  1  0  0  0  0  12 ,27.18.128," + std::string(20, '7') + ",C,C,Y\r\n");
  EXPECT_LT(formatHandOver(s).size(), 120u);
}

TEST(GenDat, LoadingAMissingFileOrADirectoryFails) {
  testing::TempDir dir;
  SharedSettings s;
  EXPECT_FALSE(loadSettings(dir / "GEN.DAT", s));
  std::filesystem::create_directory(dir / "GEN.DAT");
  EXPECT_FALSE(loadSettings(dir / "GEN.DAT", s));
  EXPECT_EQ(s, SharedSettings{});
}

TEST(HandOver, TextsAreCutToTwentyCharactersOnArrival) {
  const std::string huge(100000, '9');
  auto s = parseHandOver("1,0,7,1,0,0,0,0,12," + huge + "," + huge + ",C," + huge + ",Y");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->cancelCondensedCodes, std::string(20, '9'));
  EXPECT_EQ(s->condensedCodes, std::string(20, '9'));
  EXPECT_EQ(s->dataDrive, "C");
  EXPECT_EQ(s->programDrive, std::string(20, '9'));
  EXPECT_EQ(s->laserFlag, "Y");
  // An overlong text is cut, but a number beyond 16 bits refuses the whole hand-over.
  EXPECT_FALSE(parseHandOver("1,0,7,1,0,0,0,0,32768,a,b,C,C,Y"));
}

TEST(HandOver, EveryMemberCrossesUnchanged) {
  SharedSettings s = defaults(1);
  s.employerCount = 12;
  s.fieldTextColor = 7;
  s.horizontalOffset = -3;
  s.laserVerticalOffset = -40;
  // Empty on purpose as the last item, which must still be counted when the line is read back.
  s.laserFlag = "";
  auto back = parseHandOver(formatHandOver(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, s);
  EXPECT_FALSE(parseHandOver("1,2,3"));
  EXPECT_FALSE(parseHandOver(formatHandOver(s) + ",Y"));  // one item too many
  EXPECT_FALSE(parseHandOver("1,12x,7,1,0,0,0,0,12,a,b,A,A,"));
  EXPECT_FALSE(parseHandOver("x,0,7,1,0,0,0,0,12,a,b,A,A,"));
}

TEST(FieldTextColorRule, FollowsTheForegroundAndABlackBackground) {
  struct Case {
    // In these cases foreground 7 or 15 gives 0, and so does background 0 under any foreground
    // tried; the others give 7. The 14 shows that a bright foreground alone does not lead to 0.
    int fg, bg, want;
  } cases[] = {{7, 1, 0}, {15, 1, 0}, {4, 1, 7}, {4, 0, 0}, {14, 2, 7}};
  for (auto c : cases) {
    SharedSettings s;
    s.foregroundColor = static_cast<int16_t>(c.fg);
    s.backgroundColor = static_cast<int16_t>(c.bg);
    applyFieldTextColorRule(s);
    EXPECT_EQ(s.fieldTextColor, c.want) << c.fg << " on " << c.bg;
  }
}

}  // namespace
}  // namespace formsmith
