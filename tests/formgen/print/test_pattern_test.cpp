// The W-2 alignment test pattern on dot-matrix and laser printers, moved by the
// Horizontal Offset, ended by the Form Feed Code.
#include <gtest/gtest.h>

#include "formgen/menus/print_prompts.h"
#include "formgen/print/test_pattern.h"
#include "support/print_job_fixture.h"

namespace formsmith::testing {
namespace {

using namespace keys;

TEST(TestPattern, AgainstGoldenFiles) {
  struct Case {
    const char* laserFlag;
    int horizontalOffset, verticalOffset, laserVerticalOffset, formFeedCode;
    const char* golden;
  };
  const Case cases[] = {
      {"N", 0, 2, 0, 12, "test_pattern/dot_matrix_v2.txt"},
      // The Vertical Offset feeds no lines on a laser; the page is still ejected.
      {"Y", 0, 2, 0, 12, "test_pattern/laser.txt"},
      {"N", -2, 0, 0, 25, "test_pattern/horizontal_minus2.txt"},
  };
  for (const Case& c : cases) {
    JobFixture f;
    f.settings.laserFlag = c.laserFlag;
    f.settings.horizontalOffset = static_cast<int16_t>(c.horizontalOffset);
    f.settings.verticalOffset = static_cast<int16_t>(c.verticalOffset);
    f.settings.laserVerticalOffset = static_cast<int16_t>(c.laserVerticalOffset);
    f.settings.formFeedCode = static_cast<int16_t>(c.formFeedCode);
    // Keys typed while it prints are not looked at: the test cannot be stopped.
    f.keyboard.ahead[1] = kEsc;
    f.keys({"1"});
    ASSERT_TRUE(f.run(printW2Test));
    EXPECT_EQ(f.readable(), golden(c.golden)) << c.golden;
    EXPECT_EQ(f.keyboard.looks, 0);
    EXPECT_TRUE(otherPrintingMenuShown(*f.session));
    EXPECT_EQ(f.machine.printer.jobs, 1);
  }
}

TEST(TestPattern, NegativeHorizontalOffsetPutsTheControlNumberInColumn3) {
  JobFixture f;
  f.settings.horizontalOffset = -2;
  f.keys({"1"});
  ASSERT_TRUE(f.run(printW2Test));
  EXPECT_EQ(f.printed().substr(0, 9), "  10001\r\n");
}

}  // namespace
}  // namespace formsmith::testing
