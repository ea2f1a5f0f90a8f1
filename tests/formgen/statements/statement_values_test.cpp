// The values a statement shows, from records as a data disk holds them.
#include "formgen/statements/statement_values.h"

#include <gtest/gtest.h>

#include "formgen/store/entry_buffer.h"
#include "formgen/store/record_layouts.h"

namespace formsmith {
namespace {

// A recipient's records with some Entry Buffer elements set, the rest blank.
struct Records {
  Record employer{kEmployerLayout.length}, index{kRecipientLayout.length}, form;
  Records(int formType, std::initializer_list<std::pair<int, std::string>> elements)
      : form(formLayout(formType).length) {
    EntryBuffer b(formType);
    for (const auto& [k, v] : elements) b[k] = v;
    index = b.indexRecord(1);
    form = b.newFormRecord();
    employer.setText(employer::kName, "ACME");
    employer.setText(employer::kStreet, "1 MAIN ST");
    employer.setText(employer::kCityStateZip, "SPRINGFIELD");
  }
  StatementRecords view() const { return {employer.bytes(), index.bytes(), form.bytes()}; }
};

TEST(StatementValues, AmountsWithTwoDecimalsAndNothingForZero) {
  struct Case {
    std::string stored;
    Shows shows;
    std::string shown;
  } cases[] = {
      {"   1234.50", Shows::kAmount, "1234.50"},
      {"      0.50", Shows::kAmount, "0.50"},
      {"     -3.00", Shows::kAmount, "-3.00"},
      {"     -3.00", Shows::kLoss, "(3.00)"},
      {"   1234.50", Shows::kLoss, "1234.50"},
      {"      0.00", Shows::kAmount, ""},
      {"     -0.00", Shows::kLoss, ""},
      {"", Shows::kAmount, ""},
      {"12.5", Shows::kAmount, "12.50"},  // not as the editor leaves it: read by its leading number
      {"abc", Shows::kAmount, ""},
  };
  for (const Case& c : cases) {
    const Records r(1, {{8, c.stored}});  // W-2 box 7
    EXPECT_EQ(valueText(1, {c.shows, 8}, 0, r.view()), c.shown) << "'" << c.stored << "'";
  }
  EXPECT_EQ(amountText(-123456789012, true), "(1234567890.12)");
}

TEST(StatementValues, TextsNamesAndTheEmployer) {
  struct Case {
    const char* first;
    const char* last;
    std::string name;
  } names[] = {{"ANN Q.", "SMITH", "ANN Q. SMITH"}, {"", "SMITH", "SMITH"}, {"ANN", "", "ANN"}, {"", "", ""}};
  for (const auto& n : names) {
    const Records r(3, {{1, n.first}, {2, n.last}});
    EXPECT_EQ(valueText(3, shows::name(), 0, r.view()), n.name);
  }
  const Records r(6, {{3, "10 ELM ST"}, {15, "25"}, {16, ""}, {13, "7   "}});  // 1099-R
  EXPECT_EQ(valueText(6, shows::text(3), 0, r.view()), "10 ELM ST");
  EXPECT_EQ(valueText(6, shows::text(13), 0, r.view()), "7");
  EXPECT_EQ(valueText(6, shows::percent(15), 0, r.view()), "25%");
  EXPECT_EQ(valueText(6, shows::percent(16), 0, r.view()), "");
  EXPECT_EQ(valueText(6, shows::employerField(employer::kName), 0, r.view()), "ACME");
  EXPECT_EQ(valueText(6, shows::payer(), 1, r.view()), "1 MAIN ST");
  EXPECT_EQ(valueText(6, shows::payer(), 2, r.view()), "SPRINGFIELD");
}

TEST(StatementValues, CheckBoxMarks) {
  // The W-2 box 6 marker names one check box by its digit.
  for (const char* marker : {"3", "0", "", "6", "x"}) {
    const Records r(1, {{7, marker}});
    for (int digit : {1, 2, 3, 4, 5, 7, 8})
      EXPECT_EQ(isMarked(1, shows::choice(7, digit, ""), r.view()), std::string(marker) == "3" && digit == 3)
          << "marker '" << marker << "', box " << digit;
  }
  // A one-character marker marks its box with whatever is typed into it.
  for (const auto& [marker, marked] : {std::pair{"Y", true}, {"0", true}, {"", false}, {" ", false}}) {
    const Records r(3, {{15, marker}});
    EXPECT_EQ(isMarked(3, shows::mark(15, ""), r.view()), marked) << "'" << marker << "'";
  }
}

}  // namespace
}  // namespace formsmith
