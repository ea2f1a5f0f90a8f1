// The prompts of the listing, label and test-pattern jobs: their rows and
// colours, the keys they ignore, and Esc, which prints nothing and draws the menu
// again.
#include <gtest/gtest.h>

#include "formgen/menus/print_prompts.h"
#include "formgen/print/labels.h"
#include "formgen/print/listings.h"
#include "formgen/print/test_pattern.h"
#include "support/print_job_fixture.h"

namespace formsmith::testing {
namespace {

using namespace keys;

// One job's prompt as the tests expect it. Clearing starts at column 2 and runs for clearedLength
// cells, so 49 ends at column 50 and 79 at column 80. firstClearedRow is the topmost row blanked;
// the title belongs on row 24 and the legend on row 25.
struct JobPromptCase {
  const char* name;
  void (*job)(Session&);
  int firstClearedRow, clearedLength;
  std::string title, legend;
};

const JobPromptCase kPrompts[] = {
    {"employer listing", printEmployerListing, 23, 49, " PRINT: EMPLOYER LISTING ", "<1> PRINT   <ESC> EXIT "},
    {"recipient listing", printRecipientListing, 24, 79, " PRINT: EMPLOYEE/RECIPIENTS LISTING ",
     "<1> ALL EMPLOYERS  <2> ACTIVE ONLY  <ESC> EXIT "},
    {"labels", printLabels, 24, 79, " PRINT: LABELS ",
     "<1> EMPLOYERS  <2> ALL EMPLOYEES  <3> ACTIVE COMPANY EMPLOYEES  <ESC> EXIT "},
    {"test pattern", printW2Test, 24, 79, " PRINT: W-2 FORM TEST ", "<1> PRINT   <ESC> EXIT "},
};

TEST(JobPrompts, RowsAndColours) {
  for (const JobPromptCase& c : kPrompts) {
    JobFixture f;
    writeAcmeAndBaker(f.dir);
    f.select(1, 1);
    VideoMemory& v = f.console.video();
    // The z marks each cell the prompt leaves alone, so untouched cells can be told from blanked
    // ones.
    for (int r = 22; r <= 25; ++r) v.printAt(r, 1, std::string(80, 'z'));
    f.keys({});
    EXPECT_FALSE(f.run(c.job)) << c.name;  // waiting at the prompt
    const int normalFg = f.settings.foregroundColor, normalBg = f.settings.backgroundColor;
    EXPECT_EQ(v.text(22, 1, 80), std::string(80, 'z')) << c.name;
    for (int r = 23; r <= 25; ++r) {
      EXPECT_EQ(v.text(r, 1, 1), "z") << c.name;
      const bool cleared = r >= c.firstClearedRow;
      // For the employer listing this is column 51, which must keep its z. For the others it would
      // be column 81, off the screen, so there is nothing to check.
      if (2 + c.clearedLength <= 80) {
        EXPECT_EQ(v.text(r, 2 + c.clearedLength, 1), "z") << c.name << " row " << r;
      }
      if (!cleared) {
        EXPECT_EQ(v.text(r, 2, 1), "z") << c.name << " row " << r;
        continue;
      }
      // The full cleared width is compared, trailing blanks included: the 25 characters of the
      // employer listing's title leave 24 blanks behind them.
      std::string expected(static_cast<size_t>(c.clearedLength), ' ');
      if (r == 24) expected.replace(0, c.title.size(), c.title);
      if (r == 25) expected.replace(0, c.legend.size(), c.legend);
      EXPECT_EQ(v.text(r, 2, c.clearedLength), expected) << c.name << " row " << r;
      const Cell& text = v.at(r, 2);
      // The last cleared cell lies beyond both title and legend, so it shows the reverse colours
      // of the clearing itself, even on row 24 where the title is in normal colours.
      const Cell& after = v.at(r, 1 + c.clearedLength);
      EXPECT_EQ(after.fg, normalBg) << c.name << " row " << r;
      EXPECT_EQ(after.bg, normalFg) << c.name << " row " << r;
      EXPECT_EQ(text.fg, r == 24 ? normalFg : normalBg) << c.name << " row " << r;
      EXPECT_EQ(text.bg, r == 24 ? normalBg : normalFg) << c.name << " row " << r;
    }
  }
}

TEST(JobPrompts, OtherKeysAreIgnoredAndEscPrintsNothingAndDrawsTheMenuAgain) {
  for (const JobPromptCase& c : kPrompts) {
    JobFixture f;
    writeAcmeAndBaker(f.dir);
    f.select(1, 1);
    // Esc comes last, so an empty script at the end proves that the four keys before it were read
    // and none of them ended the prompt.
    f.keys({"x", "4", kEnter, kF1, kEsc});
    ASSERT_TRUE(f.run(c.job)) << c.name;
    EXPECT_EQ(f.machine.printer.jobs, 0) << c.name;
    EXPECT_TRUE(f.printed().empty()) << c.name;
    const bool fromPrintMenu = c.job == printEmployerListing;
    EXPECT_TRUE(fromPrintMenu ? printMenuShown(*f.session) : otherPrintingMenuShown(*f.session)) << c.name;
    EXPECT_TRUE(f.keyboard.script.empty()) << c.name;
  }
}

TEST(JobPrompts, PrintingShowsWhileTheJobPauses) {
  for (const JobPromptCase& c : kPrompts) {
    if (c.job == printW2Test) continue;  // the test pattern never pauses
    JobFixture f;
    writeAcmeAndBaker(f.dir);
    f.select(1, 1);
    // This key waits for the job while it prints and is not part of the script that answers the
    // prompt.
    f.keyboard.ahead[1] = "p";
    // By the legends, 2 means ACTIVE ONLY for the recipient listing and ALL EMPLOYEES for the
    // labels.
    f.keys({c.job == printEmployerListing ? "1" : "2"});
    EXPECT_FALSE(f.run(c.job)) << c.name;  // waiting for Enter
    VideoMemory& v = f.console.video();
    EXPECT_EQ(v.text(23, 2, 9), " PAUSING ") << c.name;
    EXPECT_EQ(v.text(25, 2, 10), " PRINTING ") << c.name;
    // Labels blank the rest of row 25 in the normal colours; the listings leave
    // the prompt's reverse colours there.
    const bool labels = c.job == printLabels;
    for (int col : {33, 50, 80}) {
      // The employer listing's prompt ends at column 50, so column 80 is skipped for it.
      if (!labels && col > 1 + c.clearedLength) continue;
      EXPECT_EQ(v.text(25, col, 1), " ") << c.name << " col " << col;
      EXPECT_EQ(v.at(25, col).fg, labels ? f.settings.foregroundColor : f.settings.backgroundColor) << c.name;
      EXPECT_EQ(v.at(25, col).bg, labels ? f.settings.backgroundColor : f.settings.foregroundColor) << c.name;
    }
  }
}

}  // namespace
}  // namespace formsmith::testing
