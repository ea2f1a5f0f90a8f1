#include <gtest/gtest.h>

#include "launch/disks_estimate.h"
#include "launch/number_text.h"

namespace formsmith::launch {
namespace {

TEST(DisksEstimate, CountsDisksOfEachSize) {
  struct Case {
    const char* employers;
    const char* recipients;
    DisksRequired disks;
  } cases[] = {
      {"10", "1000", {1, 1, 1}},   // 298,570 bytes
      {"50", "2000", {2, 1, 1}},   // 601,850 bytes
      {"", "", {1, 1, 1}},         // no data still needs a disk
      {"12x", "1173", {2, 1, 1}},  // the 12 employers tip 348,381 bytes over 350,000
      {"x", "1173", {1, 1, 1}},    // no leading number counts as 0
      {"1955", "145", {2, 1, 1}},  // exactly 350,000: one disk more
      {"7509", "71", {4, 2, 2}},   // exactly 1,200,000
      // 16,799,999 bytes held in single precision are 16,800,000: a multiple of
      // 350,000 and of 1,200,000 (exact arithmetic would give 48, 24, 14).
      {"215", "56452", {49, 24, 15}},
      {" 3.5", "", {1, 1, 1}},
      {"9999", "99999", {90, 44, 27}},
      {"-10", "", {0, 0, 0}},  // negative counts can need no disk at all
      {"", "-9999", {-7, -3, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.employers) + " / " + c.recipients);
    EXPECT_EQ(disksRequired(c.employers, c.recipients), c.disks);
  }
}

TEST(NumberText, LeadingNumberAndNumberRule) {
  EXPECT_EQ(leadingNumber("12x"), 12);
  EXPECT_EQ(leadingNumber("  -3"), -3);
  EXPECT_EQ(leadingNumber("1 2"), 12);
  EXPECT_EQ(leadingNumber("2.5.1"), 2.5);
  EXPECT_EQ(leadingNumber("x1"), 0);
  EXPECT_EQ(leadingNumber("-"), 0);
  EXPECT_EQ(numberRule("2.5"), 3);
  EXPECT_EQ(numberRule("-2.5"), -3);
  EXPECT_EQ(numberRule("99999999"), 32767);
  EXPECT_EQ(numberRule("-99999999"), -32768);
  EXPECT_EQ(numberText(-3), "-3");
  EXPECT_EQ(numberText(12), "12");
}

}  // namespace
}  // namespace formsmith::launch
