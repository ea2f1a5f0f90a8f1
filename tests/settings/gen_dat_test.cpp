#include <gtest/gtest.h>

#include "settings/shared_settings.h"

namespace formsmith {
namespace {

SharedSettings defaults(int16_t colour) {
  SharedSettings s;
  s.colorDisplay = colour;
  applyDefaults(s);
  return s;
}

TEST(GenDat, DefaultsOnAColourDisplayWithLaserFlagN) {
  SharedSettings s = defaults(1);
  s.laserFlag = "N";
  EXPECT_EQ(formatGenDat(s), " 7  1  0  0  0  0  12 ,27.18.128,27.15,A,A,N\r\n");
}

TEST(GenDat, EmptyLaserFlagEndsTheLineInAComma) {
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
  };
  for (const char* line : bad) {
    SharedSettings s = defaults(1);
    SharedSettings before = s;
    EXPECT_FALSE(parseGenDat(line, s)) << line;
    EXPECT_EQ(s, before) << line;
  }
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

TEST(HandOver, EveryMemberCrossesUnchanged) {
  SharedSettings s = defaults(1);
  s.employerCount = 12;
  s.fieldTextColor = 7;
  s.horizontalOffset = -3;
  s.laserVerticalOffset = -40;
  s.laserFlag = "";
  auto back = parseHandOver(formatHandOver(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, s);
  EXPECT_FALSE(parseHandOver("1,2,3"));
  EXPECT_FALSE(parseHandOver("x,0,7,1,0,0,0,0,12,a,b,A,A,"));
}

TEST(FieldTextColorRule, FollowsTheForegroundAndABlackBackground) {
  struct Case { int fg, bg, want; } cases[] = {{7, 1, 0}, {15, 1, 0}, {4, 1, 7}, {4, 0, 0}, {14, 2, 7}};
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
