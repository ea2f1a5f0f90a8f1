#pragma once
// The sections of the summary sheet: column headings, box labels and which
// amounts fill the columns of a recipient line, per Form Type, as data.
#include <span>
#include <string_view>

namespace formsmith {

// One column of a recipient line.
struct SummaryColumn {
  // Entry Buffer entry of the amount, printed as stored.
  int entry;
  // The W-2 state and local taxes have a second line: when this names it, the sum
  // of both is printed instead, with the picture "########.##".
  int secondLine = 0;
};

struct SummarySection {
  std::span<const std::string_view> headings;  // heading line 1
  std::span<const std::string_view> labels;    // box labels of heading line 2
  std::span<const SummaryColumn> columns;      // column i adds into Box Totals entry i
};

// Form Type 1 .. 9.
const SummarySection& summarySection(int formType);

// Where the i-th (from 1) heading, box label and column end sit on the sheet.
inline constexpr int summaryHeadingColumn(int i) { return 28 + 13 * (i - 1); }
inline constexpr int summaryLabelColumn(int i) { return 33 + 13 * (i - 1); }
inline constexpr int kSummaryIdColumn = 16;
inline constexpr int kSummaryTotalsCaptionColumn = 20;
inline constexpr int kSummaryTotalsColumn = 27;
inline constexpr int kSummaryLastNameLength = 10;
// Lines on a page before the section breaks to the next.
inline constexpr int kSummaryPageLines = 60;

}  // namespace formsmith
