// Index records as a damaged disk holds them (a Form Record Number of 0, -1 or
// past the end of the Form File, a Form Type of 0 or 77) run through every print
// job, both entry screens and the export: each passes over them as the Form Run
// does, and the program goes on.
#include <gtest/gtest.h>

#include <sstream>

#include "formgen/exchange/exchange_command.h"
#include "support/formgen_harness.h"
#include "support/print_data.h"

namespace formsmith::testing {
namespace {

using namespace keys;

struct Damage {
  const char* name;
  int formType, formRecord;  // of the damaged index records (formType 0: W-2 and MISC)
};

// Every print job from the employer screen, then the recipient screen and a form
// in Edit Mode on each record, with paging.
// clang-format off
const std::initializer_list<KeyText> kEveryJob = {
    kF3, "1", "1",                                  // Form Run, W-2, all
    "3", "1",                                       // Form Run, 1099-MISC, all
    kF1, "1", "1",                                  // W-3 for the W-2
    kF2, "1", "3", "4", kF1,                        // 1096 for MISC and DIV
    kF4, "1", "1", "3", "7", kF1,                   // summaries, all employers
    kF4, "2", "1", "3", kF1,                        // summaries, active only
    kF3, "1",                                       // employer listing
    kF5, kF1, "1",                                  // OTHER PRINTING: the Current Recipient's form
    kDown, kF1, "1", kDown, kF1, "1", kDown, kF1, "1",
    kF2, "1", kF2, "2",                             // employee lists
    kF3, "1", kF3, "2", kF3, "3",                   // labels
    kEsc, kEsc,                                     // back to the employer screen
    kF5, kF2, kEsc, kDown, kF2, kPgDn, kPgDn, kPgUp, kEsc, kDown, kF2, kEsc, kDown, kF2, kEsc, kEsc,
};
// clang-format on

TEST(DamagedIndexRecords, EveryReaderPassesOverThemAndTheProgramGoesOn) {
  // clang-format off
  const Damage cases[] = {
      {"Form Record Number 0", 0, 0},   {"Form Record Number -1", 0, -1}, {"one past the end", 0, 2},
      {"far past the end", 0, 32767},   {"Form Type 0", 0, 1},            {"Form Type 77", 77, 1},
      {"Form Type -1", -1, 1},
  };
  // clang-format on
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.settings.laserFlag = "N";  // no W-2 question
    std::vector<Record> index;
    const int badType = std::string(c.name).rfind("Form Type", 0) == 0 ? c.formType : 1;
    index.push_back(recipientRecord("AAA", "DAMAGED", badType, c.formRecord, "111-11-1111"));
    index.push_back(recipientRecord("BBB", "GOODW", 1, 1, "222-22-2222"));
    if (badType == 1) index.push_back(recipientRecord("CCC", "DAMAGEDM", 3, c.formRecord, "333-33-3333"));
    index.push_back(recipientRecord("DDD", "GOODM", 3, 1, "444-44-4444"));
    std::string bytes;
    for (const Record& r : index) bytes += r.bytes();
    h.dir.write("ER1.90", bytes);
    h.writeEmployers({testEmployer(static_cast<int>(index.size()))});
    h.dir.write("W2.90", formRecord(1, {{11, "1000.00"}}).bytes());
    h.dir.write("1099M.90", formRecord(3, {{8, "500.00"}}).bytes());
    h.keys(kEveryJob);
    EXPECT_EQ(h.run(), -1);  // the script ran out: no error ended the run
    const std::string printed = h.machine.printer.output;
    EXPECT_NE(printed.find("GOODW BBB"), std::string::npos);
    EXPECT_NE(printed.find("GOODM DDD"), std::string::npos);
    // An error would still stand, waiting for an Enter the script never types.
    for (int row : {24, 25}) EXPECT_EQ(h.row(row).find("ERROR"), std::string::npos) << h.row(row);

    std::ostringstream out, err;
    // The export says which records it left out, and that it did (exit 1).
    EXPECT_EQ(exportCommand(h.drives, h.settings, (h.dir / "csv").string(), out, err), 1);
    EXPECT_NE(err.str().find("left out"), std::string::npos) << err.str();
  }
}

// A Recipient Count below zero, with good records in the index file behind it:
// every job, both entry screens, the statements' pass and the export take the
// employer as one without recipients. Nothing of the records is printed or read
// as if the count had wrapped, and the program goes on; the check reports it.
TEST(DamagedRecipientCount, BelowZeroIsNoRecipientsForEveryReader) {
  for (const int16_t count : {int16_t{-1}, int16_t{-32768}}) {
    SCOPED_TRACE(count);
    Harness h;
    h.settings.laserFlag = "N";
    h.dir.write("ER1.90", recipientRecord("BBB", "GOODW", 1, 1, "222-22-2222").bytes() +
                              recipientRecord("DDD", "GOODM", 3, 1, "444-44-4444").bytes());
    Record employer = testEmployer(0);
    employer.setInteger(employer::kRecipientCount, count);
    h.writeEmployers({employer});
    h.dir.write("W2.90", formRecord(1, {{11, "1000.00"}}).bytes());
    h.dir.write("1099M.90", formRecord(3, {{8, "500.00"}}).bytes());
    h.keys(kEveryJob);
    EXPECT_EQ(h.run(), -1);
    const std::string printed = h.machine.printer.output;
    EXPECT_NE(printed.find("ACME TOOL COMPANY"), std::string::npos);  // the summaries and listings ran
    EXPECT_EQ(printed.find("GOODW"), std::string::npos);
    EXPECT_EQ(printed.find("GOODM"), std::string::npos);
    for (int row : {24, 25}) EXPECT_EQ(h.row(row).find("ERROR"), std::string::npos) << h.row(row);

    std::ostringstream out, err;
    EXPECT_EQ(exportCommand(h.drives, h.settings, (h.dir / "csv").string(), out, err), 0) << err.str();
    EXPECT_EQ(h.dir.read("csv/recipients-W-2.csv").find("GOODW"), std::string::npos);
  }
}

}  // namespace
}  // namespace formsmith::testing
