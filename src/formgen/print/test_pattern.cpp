/*
 * Prints one sample W-2 from a constant table of fixed texts, each placed by line and column, so
 * no employer or recipient record is read. The job runs the steps of a one-form print run in
 * order: page setup, page top, the items, spacing, eject, finish, count.
 */
#include "formgen/print/test_pattern.h"

#include "formgen/print/job_steps.h"
#include "formgen/print/print_items.h"
#include "formgen/print/printer_control.h"

namespace formsmith {

namespace {

constexpr int kW2 = 1;
constexpr int kPatternLines = 25;

constexpr std::string_view kAmount = "00000000.00";
// Ten characters with a leading blank: placed at column 3 the digits fill 4 to 12, clear of the
// neighbour that starts at 14.
constexpr std::string_view kStateAmount = " 000000.00";

using namespace items;

// In line order; lines without items print empty.
// clang-format off
constexpr PrintItem kPatternItems[] = {
    text(1, 5, "10001"),
    text(3, 37, "X   X   X   X   X   X   X   X"),
    text(4, 5, "VELMAR SOFTWARE"),
    text(5, 5, "BOX 1187 HARBOUR POINT STATION"), text(5, 40, kAmount), text(5, 55, kAmount),
    text(6, 5, "FAIRHOLM, NJ 07004"),
    text(7, 40, kAmount), text(7, 55, kAmount),
    text(9, 5, "113-56789"), text(9, 22, "112-987654"), text(9, 40, kAmount), text(9, 55, kAmount),
    text(11, 5, "000-000-000"), text(11, 22, "11-123456"), text(11, 40, kAmount), text(11, 55, kAmount),
    text(13, 5, "JOHN Q. DOE"), text(13, 40, kAmount), text(13, 55, kAmount),
    text(15, 5, "MAIN ST."),
    text(16, 5, "ANYWHERE, USA"), text(16, 37, "OTHER"), text(16, 53, "OTHER"),
    text(17, 40, kAmount), text(17, 55, kAmount),
    text(22, 3, kStateAmount), text(22, 14, kStateAmount), text(22, 27, "NY"),
    text(22, 36, kStateAmount), text(22, 47, kStateAmount), text(22, 60, "NYC"),
    text(24, 3, kStateAmount), text(24, 14, kStateAmount), text(24, 27, "NJ"),
    text(24, 36, kStateAmount), text(24, 47, kStateAmount), text(24, 60, "NEWARK"),
};
// clang-format on
constexpr PrintLayout kPattern{kPatternLines, kPatternItems};

}  // namespace

PrintOutcome testPatternJob(Printer& printer) {
  showPrinting(printer.screen);
  PrintJob job(printer);
  return runJob(PrintOutcome{.job = PrintJobKind::kTestPattern}, job, [&](PrintOutcome& outcome) {
    job.pageSetup();
    job.pageTopSetup(kW2);
    // Fixed texts need no values, hence the empty braces; the horizontal offset is passed so that
    // the test shows its effect.
    printItems(job, kPattern, {}, printer.settings().horizontalOffset);
    // The spacing after the first W-2 of a page, then the eject of the Form Feed
    // Code: the test leaves no page begun.
    job.afterFormSpacing(kW2, 0);
    job.ejectWithFormFeedCode();
    job.finish();
    // Record 0, as no recipient stands behind the form; an exception earlier in the body skips the
    // count.
    countForm(outcome, 0);
  });
}

}  // namespace formsmith
