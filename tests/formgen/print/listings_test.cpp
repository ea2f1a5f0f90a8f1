// The employer and recipient listings: their printed bytes against golden files,
// the page break, the ejects, the Pause Check and the abort, and what the jobs
// leave selected.
#include <gtest/gtest.h>

#include "formgen/menus/print_prompts.h"
#include "formgen/print/listings.h"
#include "support/print_job_fixture.h"

namespace formsmith::testing {
namespace {

using namespace keys;

class ListingsTest : public ::testing::Test {
 protected:
  void SetUp() override { writeAcmeAndBaker(f.dir); }
  JobFixture f;
};

TEST_F(ListingsTest, EmployerListingEndsWithByte12WhateverTheFormFeedCode) {
  f.settings.formFeedCode = 25;
  f.select(2, 0);
  f.keys({"1"});
  ASSERT_TRUE(f.run(printEmployerListing));
  EXPECT_EQ(f.readable(), golden("listings/employer_listing.txt"));
  EXPECT_EQ(f.machine.printer.jobs, 1);
  EXPECT_TRUE(printMenuShown(*f.session));
  EXPECT_EQ(f.session->selection.employers.current(), 2);
  EXPECT_EQ(f.session->employer.record.text(employer::kName).substr(0, 12), "BAKER & SONS");
}

TEST_F(ListingsTest, CurrentEmployerOnly) {
  struct Case {
    int employer;
    const char* golden;
  };
  // SMITH, JOHN keeps the blanks of the first-name field; 1099-MISC fills its 9
  // columns; an employer without recipients prints its heading, then the eject.
  for (const Case& c : {Case{1, "listings/recipients_active.txt"}, Case{2, "listings/recipients_none.txt"}}) {
    JobFixture f;
    writeAcmeAndBaker(f.dir);
    f.select(c.employer, c.employer == 1 ? 2 : 0);
    f.keys({"2"});
    ASSERT_TRUE(f.run(printRecipientListing));
    EXPECT_EQ(f.readable(), golden(c.golden)) << c.golden;
    EXPECT_TRUE(otherPrintingMenuShown(*f.session));
    EXPECT_EQ(f.session->selection.recipients.current(), c.employer == 1 ? 2 : 0);
  }
}

TEST_F(ListingsTest, AllEmployersEjectEachWithTheFormFeedCodeAndReopenTheCurrentIndex) {
  f.settings.formFeedCode = 25;
  f.select(1, 3);
  f.keys({"1"});
  ASSERT_TRUE(f.run(printRecipientListing));
  EXPECT_EQ(f.readable(), golden("listings/recipients_all.txt"));
  EXPECT_TRUE(otherPrintingMenuShown(*f.session));
  // BAKER's empty index was the last one opened; ACME's is open again.
  EXPECT_EQ(f.session->selection.employers.current(), 1);
  EXPECT_EQ(f.session->selection.recipients.current(), 3);
  EXPECT_EQ(f.session->employer.record.text(employer::kName).substr(0, 4), "ACME");
  EXPECT_EQ(trimField(f.session->store.readRecipient(3).text(recipient::kLastName)), "YOUNG");
  EXPECT_EQ(f.session->screen.video.text(22, 46, 11), "555-12-3456");  // the menu's status values, from ACME's index
}

TEST(RecipientListing, FiftySixRecipientsFillAPageAndLeaveAPageHoldingTheHeading) {
  JobFixture f;
  std::vector<Record> many;
  for (int i = 1; i <= 56; ++i) {
    char last[8];
    std::snprintf(last, sizeof last, "R%02d", i);
    many.push_back(recipientOf(last, "A", 1, {"", "", "", "ID" + std::to_string(i)}));
  }
  f.writeEmployers({employerOf({"PAYROLL OF FIFTY-SIX", "", "", "1"}, "ER1", 56)});
  f.writeIndex("ER1.90", many);
  f.select(1, 1);
  f.keys({"2"});
  ASSERT_TRUE(f.run(printRecipientListing));
  EXPECT_EQ(f.readable(), golden("listings/recipients_56.txt"));
}

TEST_F(ListingsTest, EscInThePauseCheckWalksTheRestWithoutPrinting) {
  const std::string heading = firstLines(golden("listings/recipients_all.txt"), 5);
  struct Case {
    void (*job)(Session&);
    KeyText choice;
    std::string printed;
    int checks;  // Pause Checks run
  };
  const Case cases[] = {
      // The first employer's line is printed before its Pause Check.
      {printEmployerListing, "1", firstLines(golden("listings/employer_listing.txt"), 5) + "<FF>\n", 2},
      // Every employer still gets its eject; the headings stop.
      {printRecipientListing, "1", heading + "<25><25>", 3},
      // The record read before the check is still listed; the loop then checks no more.
      {printRecipientListing, "2", firstLines(golden("listings/recipients_active.txt"), 6) + "<25>", 1},
  };
  for (const Case& c : cases) {
    JobFixture f;
    writeAcmeAndBaker(f.dir);
    f.settings.formFeedCode = 25;
    f.select(1, 1);
    f.keyboard.ahead[1] = kEsc;
    f.keys({c.choice});
    ASSERT_TRUE(f.run(c.job));
    EXPECT_EQ(f.readable(), c.printed) << c.choice;
    EXPECT_EQ(f.keyboard.looks, c.checks) << c.choice;
  }
}

TEST_F(ListingsTest, AKeyPausesUntilEnterThenTheListingGoesOnInFull) {
  f.select(1, 1);
  f.keyboard.ahead[2] = "p";
  f.keys({"2", kEsc, kEnter});
  ASSERT_TRUE(f.run(printRecipientListing));
  EXPECT_EQ(f.readable(), golden("listings/recipients_active.txt"));
  EXPECT_EQ(f.countSounds(kBeep), 1);
}

}  // namespace
}  // namespace formsmith::testing
