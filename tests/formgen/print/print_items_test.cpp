#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formgen/print/print_items.h"
#include "formgen/print/print_maps.h"
#include "formgen/print/printer_control.h"
#include "formgen/print/summary_layouts.h"
#include "formgen/print/transmittal_layouts.h"
#include "support/print_fixture.h"

namespace formsmith::testing {
namespace {

using namespace items;

// The one routine prints only the items of lines 1 .. lines in line order: an
// item out of order or past the end would be left out without a word.
TEST(PrintLayouts, EveryItemIsOnALineOfItsLayoutInLineOrder) {
  // clang-format off
  std::vector<std::pair<std::string, const PrintLayout*>> layouts = {
      {"condensed W-2", &condensedW2Layout()}, {"W-3 for the W-2", &w3Layout(1)}, {"W-3 for the W-2P", &w3Layout(2)},
      {"1096", &form1096Layout()},             {"summary page", &summaryPageHeading()}, {"summary totals", &summaryTotals()}};
  // clang-format on
  for (int t = 1; t <= kFormTypes; ++t) {
    layouts.push_back({"form " + std::to_string(t), &printLayout(t)});
    layouts.push_back({"summary heading " + std::to_string(t), &summarySectionHeading(t)});
    layouts.push_back({"summary line " + std::to_string(t), &summaryRecipientLine(t)});
  }
  for (const auto& [name, layout] : layouts) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(layout->items.empty());
    int last = 1;
    for (const PrintItem& item : layout->items) {
      EXPECT_GE(item.line, last);
      EXPECT_LE(item.line, layout->lines);
      last = item.line;
    }
  }
}

// The steps an item may take, each against the bytes it must give: a lead at a
// column or where the line stands, a cut before the trim, the two places of an
// identification number, the payer's kind marks and the Form Check.
TEST(PrintItems, EachKindOfItemPrintsItsBytes) {
  const Record employer = [] {
    Record r = employerRecord("ACME", "ER1", 0, "123-45-6789");
    r.setText(employer::kKindOfPayer, "5");
    return r;
  }();
  const Record index = recipientRecord("VAN DYKE", "ANN", 3, 1);
  struct Case {
    const char* what;
    int lines;
    std::vector<PrintItem> items;
    std::string printed;  // with the layout moved one column on
  };
  const Case cases[] = {
      {"a text at its column, then one following with a lead",
       1,
       {text(1, 3, "AB"), following(", ", recipientField(1, 1, recipient::kFirstName, 0, true))},
       "   AB, ANN\n"},
      {"a lead at the item's column",
       1,
       {withLead("**", employerField(1, 2, employer::kName)), following("**", text(1, 1, ""))},
       "  **ACME" + std::string(26, ' ') + "**\n"},
      {"cut, then trimmed",
       1,
       {recipientField(1, 1, recipient::kLastName, 4, true), following("|", text(1, 1, ""))},
       " VAN|\n"},
      {"an identification number written like an SSN goes to its second place",
       1,
       {idNumber(1, 2, 6, employer::kFedId)},
       "      123-45-6789 \n"},
      {"kind 5 marks the second group only",
       1,
       {payerMark(1, 1, employer::kKindOfPayer, 1), payerMark(1, 1, employer::kKindOfPayer, 4)},
       std::string(26, ' ') + "X\n"},
      {"the Form Check of the 1099-MISC", 1, {formCheck(1, -2)}, std::string(45, ' ') + "X\n"},
      {"the Form Name of the recipient's Form Type", 1, {formName(1, 1)}, " 1099-MISC\n"},
      {"empty lines before and after", 3, {text(2, 1, "B")}, "\n B\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintFixture f;
    {
      PrintJob job(f.session->printer);
      printItems(job, {c.lines, c.items}, {.employer = employer.bytes(), .recipient = index.bytes(), .formType = 3}, 1);
      job.finish();
    }
    EXPECT_EQ(readablePrint(f.printed()), c.printed);
  }
}

}  // namespace
}  // namespace formsmith::testing
