#pragma once
// The summary sheet as data: per Form Type the column headings, the box labels
// and the amount each column of a recipient line prints and adds, and the
// layouts of its lines in the print items every job prints through
// (print_items.h).
#include <cstddef>
#include <span>
#include <string_view>

#include "formgen/print/print_items.h"
#include "formgen/store/field_tables.h"

namespace formsmith {

// One column of a recipient line: the amount of its field, printed as stored;
// the W-2 state and local taxes add their second line, and then the sum of both
// is printed instead, with the picture "########.##".
struct SummaryColumn {
  const Field* amount;
  const Field* secondLine = nullptr;
};

struct SummarySection {
  std::span<const std::string_view> headings;  // heading line 1
  std::span<const std::string_view> labels;    // box labels of heading line 2
  std::span<const SummaryColumn> columns;      // column i adds into Box Totals entry i
};

// Form Type 1 .. 9.
const SummarySection& summarySection(int formType);
// The most columns a section has.
inline constexpr size_t kMostSummaryColumns = 8;

// The layouts of the sheet. A page starts with its heading: "SUMMARY SHEET for"
// and the employer's name, the date line (the job's text 0), a double rule.
const PrintLayout& summaryPageHeading();
// A section's heading: its Form Name, the column headings, the box labels, a rule.
const PrintLayout& summarySectionHeading(int formType);
// A recipient line: the last name (10 characters at most) and first initial, the
// identification number, and each column's amount from the form record, or for
// column i that adds two lines the job's text i.
const PrintLayout& summaryRecipientLine(int formType);
// The end of a section: a rule, and "TOTALS" before the pictures of the totals
// (the job's text 0).
const PrintLayout& summaryTotals();

// Lines on a page before the section breaks to the next.
inline constexpr int kSummaryPageLines = 60;

}  // namespace formsmith
