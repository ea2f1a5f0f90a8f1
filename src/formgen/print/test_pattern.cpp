#include "formgen/print/test_pattern.h"

#include "formgen/print/job_steps.h"

namespace formsmith {

namespace {

constexpr int kW2 = 1;
constexpr int kPatternLines = 25;

struct PatternItem {
  int line;
  LineItem item;  // column before the Horizontal Offset
};

constexpr std::string_view kAmount = "00000000.00";
constexpr std::string_view kStateAmount = " 000000.00";

// In line order; lines without items print empty.
constexpr PatternItem kPattern[] = {
    {1, {5, "10001"}},
    {3, {37, "X   X   X   X   X   X   X   X"}},
    {4, {5, "VELMAR SOFTWARE"}},
    {5, {5, "BOX 1187 HARBOUR POINT STATION"}}, {5, {40, kAmount}}, {5, {55, kAmount}},
    {6, {5, "FAIRHOLM, NJ 07004"}},
    {7, {40, kAmount}}, {7, {55, kAmount}},
    {9, {5, "113-56789"}}, {9, {22, "112-987654"}}, {9, {40, kAmount}}, {9, {55, kAmount}},
    {11, {5, "000-000-000"}}, {11, {22, "11-123456"}}, {11, {40, kAmount}}, {11, {55, kAmount}},
    {13, {5, "JOHN Q. DOE"}}, {13, {40, kAmount}}, {13, {55, kAmount}},
    {15, {5, "MAIN ST."}},
    {16, {5, "ANYWHERE, USA"}}, {16, {37, "OTHER"}}, {16, {53, "OTHER"}},
    {17, {40, kAmount}}, {17, {55, kAmount}},
    {22, {3, kStateAmount}}, {22, {14, kStateAmount}}, {22, {27, "NY"}},
    {22, {36, kStateAmount}}, {22, {47, kStateAmount}}, {22, {60, "NYC"}},
    {24, {3, kStateAmount}}, {24, {14, kStateAmount}}, {24, {27, "NJ"}},
    {24, {36, kStateAmount}}, {24, {47, kStateAmount}}, {24, {60, "NEWARK"}},
};

}  // namespace

void testPatternJob(Formgen& g) {
  showPrinting(g);
  PrintJob job(g);
  job.laserPageSetup();
  job.pageTopSetup(kW2);
  const int shift = g.settings.horizontalOffset;
  const PatternItem* next = std::begin(kPattern);
  for (int line = 1; line <= kPatternLines; ++line) {
    for (; next != std::end(kPattern) && next->line == line; ++next) job.printAt(next->item.column + shift, next->item.text);
    job.endLine();
  }
  // The spacing after the first W-2 of a page; the test is no Form Run, so it
  // leaves no page marked as started.
  job.afterFormSpacing(kW2, 0);
  g.printJob.pageStartedFlag = false;
  job.ejectWithFormFeedCode();
  job.finish();
}

}  // namespace formsmith
