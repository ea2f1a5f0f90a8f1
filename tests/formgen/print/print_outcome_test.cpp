// What each print job says of how it ended: complete, stopped by Esc, nothing to
// print, or a printer failure, with its counts.
#include <gtest/gtest.h>

#include <functional>

#include "formgen/print/form_run.h"
#include "formgen/print/listings.h"
#include "formgen/print/print_outcome.h"
#include "formgen/print/test_pattern.h"
#include "formgen/print/transmittals.h"
#include "support/print_data.h"

namespace formsmith::testing {
namespace {

// A printer that takes its time (each form is handed over at the next Pause
// Check) and runs out of paper at a given write.
class FailingPrinter : public PrinterPort {
 public:
  void open() override {}
  void write(std::string_view b) override {
    // Writes count from 1, so a failAt left at 0 never fails. With failAt 2 the first write is
    // kept and the second throws before the append, so `out` holds only bytes from writes that
    // succeeded. The test is for equality: a third write would go through again.
    if (++writes == failAt) throw DosError(dos::kOutOfPaper);
    out.append(b);
  }
  void close() override {}
  int writes = 0, failAt = 0;
  std::string out;
};

struct OutcomeFixture : PrintFixture {
  FailingPrinter port;
  OutcomeFixture() {
    // Replaces the session the base fixture made with one that prints to `port`; the console,
    // drives and clock stay the fixture's own, so keys set on the fixture still reach the job.
    session = std::make_unique<Session>(Machine{console, drives, port, machine.clock}, settings);
    writePrintData(*this, numberedW2s(5));
  }
  PrintOutcome run(const std::function<PrintOutcome(const PrintContext&)>& job) {
    try {
      // A job that ends by itself returns its outcome, while a printer failure carries it in the
      // exception. Both come back the same way here, so one table can check them; any other
      // exception passes through and fails the test.
      return job(session->printContext());
    } catch (const PrintJobFailed& failed) {
      return failed.outcome;
    }
  }
};

// Form Type 1, records 1 to 5.
PrintOutcome fiveW2s(const PrintContext& c) { return formRun(c, 1, 1, 5); }

TEST(PrintOutcome, EachEndingWithItsCounts) {
  const struct Case {
    const char* name;
    std::function<void(OutcomeFixture&)> setUp;
    std::function<PrintOutcome(const PrintContext&)> job;
    // Members left out of an initializer are still compared, at the defaults of PrintOutcome. The
    // page counts follow from two W-2 to a page: 5 forms give 3 pages, 3 give 2, and 2 give 1.
    PrintOutcome want;
  } cases[] = {
      {"five W-2",
       {},
       fiveW2s,
       {.job = PrintJobKind::kFormRun,
        .end = PrintEnd::kComplete,
        .formsPrinted = 5,
        .lastRecord = 5,
        .pages = 3,
        .formType = 1,
        .employer = 1,
        .recipients = {1, 2, 3, 4, 5}}},
      {"Esc before the third W-2",
       [](OutcomeFixture& f) { f.keyboard.ahead[3] = keys::kEsc; },
       fiveW2s,
       {.end = PrintEnd::kStoppedByEsc,
        .formsPrinted = 3,
        .lastRecord = 3,
        .pages = 2,
        .formType = 1,
        .employer = 1,
        .recipients = {1, 2, 3}}},
      // The printer fails taking form 2, at the Pause Check of form 3: it has
      // taken form 1 only.
      {"out of paper",
       [](OutcomeFixture& f) { f.port.failAt = 2; },
       fiveW2s,
       {.end = PrintEnd::kPrinterFailure,
        .formsPrinted = 2,
        .lastRecord = 2,
        .pages = 1,
        .formType = 1,
        .employer = 1,
        .recipients = {1, 2},
        .errorNumber = dos::kOutOfPaper}},
      {"no 1098",
       {},
       [](const PrintContext& c) { return formRun(c, 9, 1, 5); },
       {.end = PrintEnd::kNothingToPrint, .formType = 9, .employer = 1}},
      {"a single form",
       {},
       [](const PrintContext& c) { return formRun(c, 1, 4, 4, {.singleForm = true}); },
       {.job = PrintJobKind::kSingleForm,
        .formsPrinted = 1,
        .lastRecord = 4,
        .pages = 1,
        .formType = 1,
        .employer = 1,
        .recipients = {4}}},
      {"W-3",
       {},
       [](const PrintContext& c) {
         // The outcome counts the W-3 itself, one form on one page, and not the five W-2 it
         // covers; `recipients` stays empty.
         return w3Job(c, 1, {1, 5});
       },
       {.job = PrintJobKind::kW3, .formsPrinted = 1, .lastRecord = 1, .pages = 1, .formType = 1, .employer = 1}},
      {"Esc during the W-3 pass",
       [](OutcomeFixture& f) { f.keyboard.ahead[5] = keys::kEsc; },
       [](const PrintContext& c) {
         // Esc comes at the fifth look at the keyboard, while the records are still being gone
         // through, so no form or page is counted.
         return w3Job(c, 1, {1, 5});
       },
       {.job = PrintJobKind::kW3, .end = PrintEnd::kStoppedByEsc, .formType = 1, .employer = 1}},
      {"a W-3 of no W-2P",
       {},
       [](const PrintContext& c) {
         // The fixture's records are all W-2, so Form Type 2 finds none in the same range.
         return w3Job(c, 2, {1, 5});
       },
       {.job = PrintJobKind::kW3, .end = PrintEnd::kNothingToPrint, .formType = 2, .employer = 1}},
      {"employer listing",
       {},
       [](const PrintContext& c) { return employerListingJob(c); },
       {.job = PrintJobKind::kEmployerListing, .formsPrinted = 1, .lastRecord = 1, .pages = 1}},
      // The record read before the first check is still listed.
      {"Esc in the employee list",
       [](OutcomeFixture& f) { f.keyboard.ahead[1] = keys::kEsc; },
       [](const PrintContext& c) { return recipientListingJob(c, false); },
       {.job = PrintJobKind::kRecipientListing,
        .end = PrintEnd::kStoppedByEsc,
        .formsPrinted = 1,
        .lastRecord = 1,
        .pages = 1}},
      {"test pattern",
       {},
       [](const PrintContext& c) { return testPatternJob(c.printer); },
       {.job = PrintJobKind::kTestPattern, .formsPrinted = 1, .pages = 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case, since the count of writes, the keyboard and the printed bytes
    // must all start afresh.
    OutcomeFixture f;
    // An empty std::function throws when called, so cases with `{}` skip this step.
    if (c.setUp) c.setUp(f);
    const PrintOutcome got = f.run(c.job);
    EXPECT_EQ(got.job, c.want.job);
    EXPECT_EQ(got.end, c.want.end);
    EXPECT_EQ(got.formsPrinted, c.want.formsPrinted);
    // In the out of paper case this is 2 although the printer took only form 1: the count includes
    // the form whose write failed, unlike `bytes` below.
    EXPECT_EQ(got.lastRecord, c.want.lastRecord);
    EXPECT_EQ(got.pages, c.want.pages);
    EXPECT_EQ(got.formType, c.want.formType);
    EXPECT_EQ(got.employer, c.want.employer);
    EXPECT_EQ(got.recipients, c.want.recipients);
    EXPECT_EQ(got.errorNumber, c.want.errorNumber);
    // What the port took, and no more.
    EXPECT_EQ(got.bytes, static_cast<int64_t>(f.port.out.size()));
    // Checked in both directions: these endings must leave the port empty, and every other case,
    // stopped or failed ones included, must have sent something.
    EXPECT_EQ(got.end == PrintEnd::kNothingToPrint || (got.job == PrintJobKind::kW3 && got.formsPrinted == 0),
              f.port.out.empty());
  }
}

// A failure is still the DosError the handlers show.
TEST(PrintOutcome, AFailedJobIsTheDosErrorOfItsCause) {
  OutcomeFixture f;
  f.port.failAt = 1;
  try {
    // Called directly, because run() would catch the failure and turn it into a returned outcome.
    fiveW2s(f.session->printContext());
    FAIL();
  } catch (const DosError& e) {
    EXPECT_EQ(e.number, dos::kOutOfPaper);
    // The catch is by reference, so the thrown object keeps its full type and the cast can find
    // the PrintJobFailed behind the DosError; a plain DosError would give null.
    ASSERT_NE(dynamic_cast<const PrintJobFailed*>(&e), nullptr);
  }
}

}  // namespace
}  // namespace formsmith::testing
