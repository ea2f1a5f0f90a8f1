// Mailing labels: the three choices with their separators and six-line labels,
// and which columns follow the Horizontal Offset.
#include <gtest/gtest.h>

#include "formgen/menus/print_prompts.h"
#include "formgen/print/labels.h"
#include "support/print_job_fixture.h"

namespace formsmith::testing {
namespace {

using namespace keys;

TEST(Labels, ChoicesAgainstGoldenFiles) {
  struct Case {
    KeyText choice;
    int horizontalOffset;
    const char* golden;
    int lines;
  };
  // Choice 2: separator, three labels, separator (BAKER has no recipients), the
  // separators and labels at H+1. Choice 3: the separator at H+1, the labels at 1.
  const Case cases[] = {{"2", 0, "labels/all_employees.txt", 30},
                        {"2", 4, "labels/all_employees_h4.txt", 30},
                        {"3", 4, "labels/active_h4.txt", 24}};
  for (const Case& c : cases) {
    JobFixture f;
    writeAcmeAndBaker(f.dir);
    f.settings.horizontalOffset = static_cast<int16_t>(c.horizontalOffset);
    f.select(1, 2);
    f.keys({c.choice});
    ASSERT_TRUE(f.run(printLabels));
    EXPECT_EQ(f.readable(), golden(c.golden)) << c.golden;
    EXPECT_EQ(f.printedLines(), c.lines) << c.golden;
    EXPECT_TRUE(otherPrintingMenuShown(*f.session));
    EXPECT_EQ(f.session->selection.employers.current(), 1);
    EXPECT_EQ(f.session->selection.recipients.current(), 2);
    // After choice 2 walked BAKER's empty file, ACME's index is the open one again.
    EXPECT_EQ(trimField(f.session->store.readRecipient(3).text(recipient::kLastName)), "YOUNG") << c.golden;
    // The menu's status values are the Current Recipient's, read from that index.
    EXPECT_EQ(f.session->screen.video.text(22, 46, 11), "123-45-6789") << c.golden;
  }
}

TEST(Labels, EmployersAtColumnOneUnderTheCurrentEmployersSeparator) {
  JobFixture f;
  std::vector<Record> five;
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    five.push_back(employerOf({"EMPLOYER NUMBER " + n, n + " FIRST AVENUE", "AKRON, OH 4430" + n, "34-000000" + n},
                              "ER" + n, i == 3 ? 7 : 0));
  }
  f.writeEmployers(five);
  f.settings.horizontalOffset = 4;
  f.select(3, 0);
  f.keys({"1"});
  ASSERT_TRUE(f.run(printLabels));
  EXPECT_EQ(f.readable(), golden("labels/employers_h4.txt"));
  EXPECT_EQ(f.printedLines(), 36);
}

TEST(Labels, ActiveCompanyWithoutRecipientsPrintsNothing) {
  JobFixture f;
  writeAcmeAndBaker(f.dir);
  f.select(2, 0);
  f.keys({"3"});
  ASSERT_TRUE(f.run(printLabels));
  EXPECT_EQ(f.machine.printer.jobs, 0);
  EXPECT_NE(f.console.video().text(25, 2, 10), " PRINTING ");
  EXPECT_TRUE(otherPrintingMenuShown(*f.session));
}

TEST(Labels, EscInThePauseCheckStopsEveryFurtherLabelAndSeparator) {
  struct Case {
    KeyText choice;
    int lines;  // printed before the abort
    int checks;
  };
  // Choice 2 still walks BAKER without its separator; choice 1 and 3 keep their
  // separator, which comes before the first check.
  for (const Case& c : {Case{"1", 6, 2}, Case{"2", 6, 3}, Case{"3", 6, 3}}) {
    JobFixture f;
    writeAcmeAndBaker(f.dir);
    f.select(1, 1);
    f.keyboard.ahead[1] = kEsc;
    f.keys({c.choice});
    ASSERT_TRUE(f.run(printLabels));
    EXPECT_EQ(f.printedLines(), c.lines) << c.choice;
    EXPECT_EQ(f.keyboard.looks, c.checks) << c.choice;
  }
}

}  // namespace
}  // namespace formsmith::testing
