// The listing, label and test-pattern jobs started from the keys of the two print
// menus of a whole FORMGEN run: each prints, or prints nothing on Esc, and leaves
// its menu showing and working.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/list_screen.h"
#include "support/print_job_fixture.h"

namespace formsmith::testing {
namespace {

using namespace keys;

TEST(PrintJobsFromTheMenus, PrintMenuF3PrintsTheEmployerListingAndTheMenuGoesOn) {
  Harness h;
  writeAcmeAndBaker(h.dir);
  // After the listing the menu still moves the selection and Esc leaves it.
  h.keys({kF3, kF3, "1", kUp, kEsc});
  h.run();
  EXPECT_EQ(readablePrint(h.machine.printer.output), golden("listings/employer_listing.txt"));
  EXPECT_EQ(markerRow(h), 3);
  EXPECT_EQ(h.text(23, 2, 20), "<F1> ADD EMPLOYER   ");
}

TEST(PrintJobsFromTheMenus, EscAtEachOtherPrintingPromptPrintsNothing) {
  Harness h;
  writeAcmeAndBaker(h.dir);
  // The recipient screen of the last employer (BAKER) is left for ACME's.
  h.keys({kUp, kF5, kDown, kF3, kF2, "x", kEsc, kF3, kEsc, kF4, kEsc});
  h.run();
  EXPECT_EQ(h.machine.printer.jobs, 0);
  EXPECT_EQ(h.text(23, 2, 16), " OTHER PRINTING ");
  EXPECT_EQ(h.text(25, 29, 13), "<F4> W-2 TEST");
  EXPECT_EQ(markerRow(h), 4);  // recipient 2 is still current
  EXPECT_EQ(h.text(22, 46, 11), "123-45-6789");
}

TEST(PrintJobsFromTheMenus, OtherPrintingJobsPrintAndLeaveTheCurrentRecipient) {
  Harness h;
  writeAcmeAndBaker(h.dir);
  h.settings.formFeedCode = 25;
  h.keys({kUp, kF5, kDown, kF3, kF2, "1", kF3, "2", kF4, "1", kDown});
  h.run();
  std::ifstream in(std::string(FORMSMITH_SOURCE_DIR) + "/tests/golden/test_pattern/defaults.prn", std::ios::binary);
  std::string pattern(std::istreambuf_iterator<char>(in), {});
  pattern.back() = 25;  // the Form Feed Code ends it
  EXPECT_EQ(h.machine.printer.jobs, 3);
  EXPECT_EQ(readablePrint(h.machine.printer.output),
            golden("listings/recipients_all.txt") + golden("labels/all_employees.txt") + readablePrint(pattern));
  // After all of that, Down moves from ACME's recipient 2 to its recipient 3.
  EXPECT_EQ(markerRow(h), 5);
  EXPECT_EQ(h.text(22, 46, 11), "555-12-3456");
}

}  // namespace
}  // namespace formsmith::testing
