/*
 * Holds the print positions of the nine forms and of the condensed W-2 as constant tables, and
 * hands them out as layouts for printItems. A table stores no values, just pointers to field rows
 * with a line and a column; the texts come in with PrintValues when a page is printed. printItems
 * walks a table once from top to bottom and cannot go back, so items must stay in line order, and
 * left to right within a line. The condensed table is derived at compile time from its left half,
 * so a change there moves both copies.
 */
#include "formgen/print/print_maps.h"

#include <array>
#include <stdexcept>

namespace formsmith {

namespace {

using namespace items;

// The fields of each form, by column name.
consteval const Field& w2(std::string_view column) { return formField(1, column); }
// Each form has its own lookup because column names repeat between forms: federal_tax_withheld,
// for one, is asked of Form Types 1 to 6, and each must give the row of its own form. The number
// passed is the Form Type, so it has to agree with the place of the form's table in kLayouts.
// Being consteval, the lookups are done while compiling and cost a print pass nothing.
consteval const Field& w2p(std::string_view column) { return formField(2, column); }
// The markers of this form, of brokers and of realEstate are placed with entry, not mark: their
// entry is printed as text at one fixed column. Only the W-2 and W-2P tables use mark, where the
// marker's number chooses the column of an "X".
consteval const Field& misc(std::string_view column) { return formField(3, column); }
consteval const Field& dividends(std::string_view column) { return formField(4, column); }
consteval const Field& interest(std::string_view column) { return formField(5, column); }
consteval const Field& distributions(std::string_view column) { return formField(6, column); }
consteval const Field& brokers(std::string_view column) { return formField(7, column); }
consteval const Field& realEstate(std::string_view column) { return formField(8, column); }
consteval const Field& mortgage(std::string_view column) { return formField(9, column); }

// clang-format off
constexpr PrintItem kW2[] = {
    entry(1, 6, w2("control_number")),
    mark(3, 33, w2("box6_marker")),
    employerField(4, 5, employer::kName),
    employerField(5, 5, employer::kStreet), entry(5, 40, w2("allocated_tips")), entry(5, 55, w2("advance_eic_payment")),
    employerField(6, 5, employer::kCityStateZip),
    entry(7, 40, w2("federal_tax_withheld")), entry(7, 55, w2("wages_tips_other")),
    employerField(9, 5, employer::kFedId), employerField(9, 22, employer::kStateId),
        entry(9, 40, w2("social_security_tax_withheld")), entry(9, 55, w2("social_security_wages")),
    entry(11, 5, recipient::kIdNumber), employerField(11, 22, employer::kSecondStateId),
        entry(11, 40, w2("social_security_tips")), entry(11, 55, w2("nonqualified_plans")),
    nameLine(13, 5), entry(13, 40, w2("dependent_care_benefits")), entry(13, 55, w2("fringe_benefits")),
    entry(15, 5, recipient::kStreet),
    entry(16, 5, recipient::kCityStateZip), entry(16, 37, w2("box17_description")),
        entry(16, 53, w2("box18_description")),
    entry(17, 40, w2("box17_amount")), entry(17, 55, w2("box18_amount")),
    entry(22, 3, w2("state_tax_1")), entry(22, 14, w2("state_wages_1")), entry(22, 27, w2("state_1")),
        entry(22, 36, w2("local_tax_1")), entry(22, 47, w2("local_wages_1")), entry(22, 60, w2("locality_1")),
    entry(24, 3, w2("state_tax_2")), entry(24, 14, w2("state_wages_2")), entry(24, 27, w2("state_2")),
        entry(24, 36, w2("local_tax_2")), entry(24, 47, w2("local_wages_2")), entry(24, 60, w2("locality_2")),
};
// clang-format on

// The condensed W-2: two copies side by side; the left copy's items, each line
// printed again at column + 40 for the right copy.
constexpr int kRightCopyShift = 40;
// clang-format off
constexpr PrintItem kW2CondensedLeft[] = {
    entry(1, 7, w2("control_number")),
    employerField(3, 3, employer::kName),
    employerField(4, 3, employer::kStreet),
    employerField(5, 3, employer::kCityStateZip),
    employerField(7, 3, employer::kFedId), employerField(7, 16, employer::kStateId), entry(7, 29, recipient::kIdNumber),
    employerField(8, 16, employer::kSecondStateId),
    mark(9, -1, w2("box6_marker")),
    entry(11, 3, w2("allocated_tips")), entry(11, 16, w2("advance_eic_payment")),
        entry(11, 29, w2("federal_tax_withheld")),
    entry(12, 3, w2("wages_tips_other")), entry(12, 16, w2("social_security_tax_withheld")),
        entry(12, 29, w2("social_security_wages")),
    entry(14, 3, w2("social_security_tips")), entry(14, 16, w2("nonqualified_plans")),
        entry(14, 29, w2("dependent_care_benefits")),
    entry(16, 3, w2("fringe_benefits")), entry(16, 15, w2("box17_description")), entry(16, 28, w2("box18_description")),
    entry(17, 16, w2("box17_amount")), entry(17, 29, w2("box18_amount")),
    nameLine(20, 3),
    entry(21, 3, recipient::kStreet),
    entry(22, 3, recipient::kCityStateZip),
    entry(25, 3, w2("state_tax_1")), entry(25, 16, w2("state_wages_1")), entry(25, 29, w2("state_1")),
    entry(26, 3, w2("state_tax_2")), entry(26, 16, w2("state_wages_2")), entry(26, 29, w2("state_2")),
    entry(27, 3, w2("local_tax_1")), entry(27, 16, w2("local_wages_1")), entry(27, 29, w2("locality_1")),
    entry(28, 3, w2("local_tax_2")), entry(28, 16, w2("local_wages_2")), entry(28, 29, w2("locality_2")),
};
// clang-format on

// clang-format off
constexpr PrintItem kW2P[] = {
    entry(1, 6, w2p("control_number")),
    employerField(3, 39, employer::kFedId), employerField(3, 55, employer::kStateId),
    employerField(4, 5, employer::kName),
    employerField(5, 5, employer::kStreet), entry(5, 37, w2p("state_tax_withheld")), entry(5, 56, w2p("state_name")),
    employerField(6, 5, employer::kCityStateZip),
    mark(7, 33, w2p("box7_marker")),
    entry(9, 5, recipient::kIdNumber), entry(9, 21, w2p("gross_annuity_pension")), entry(9, 38, w2p("taxable_amount")),
        entry(9, 53, w2p("federal_tax_withheld")),
    nameLine(11, 5), entry(11, 39, w2p("box13_text")), entry(11, 56, w2p("distribution_code")),
    entry(13, 5, recipient::kStreet),
    entry(14, 5, recipient::kCityStateZip),
};
// clang-format on

// clang-format off
constexpr PrintItem k1099Misc[] = {
    entry(2, 39, misc("rents")),
    employerField(3, 5, employer::kName),
    employerField(4, 5, employer::kStreet), entry(4, 39, misc("royalties")),
    employerField(5, 5, employer::kCityStateZip),
    entry(6, 39, misc("prizes_and_awards")),
    employerField(8, 5, employer::kFedId), entry(8, 22, recipient::kIdNumber),
        entry(8, 39, misc("federal_tax_withheld")), entry(8, 53, misc("fishing_boat_proceeds")),
    entry(10, 39, misc("medical_health_care_payments")), entry(10, 53, misc("nonemployee_compensation")),
    nameLine(11, 5),
    entry(13, 5, recipient::kStreet), entry(13, 39, misc("substitute_payments")), entry(13, 63, misc("box9_marker")),
    entry(15, 5, recipient::kCityStateZip), entry(15, 39, misc("crop_insurance_proceeds")),
        entry(15, 53, misc("state_tax_withheld")),
    entry(17, 5, misc("account_number")), entry(17, 39, misc("state_payer_number")),
};
// clang-format on

// clang-format off
constexpr PrintItem k1099Div[] = {
    employerField(3, 5, employer::kName), entry(3, 39, dividends("gross_dividends")),
    employerField(4, 5, employer::kStreet),
    employerField(5, 5, employer::kCityStateZip),
    entry(6, 39, dividends("ordinary_dividends")),
    employerField(8, 5, employer::kFedId), entry(8, 22, recipient::kIdNumber),
        entry(8, 39, dividends("capital_gain_distributions")), entry(8, 53, dividends("nontaxable_distributions")),
    nameLine(11, 5), entry(11, 39, dividends("investment_expenses")), entry(11, 53, dividends("federal_tax_withheld")),
    entry(13, 5, recipient::kStreet), entry(13, 39, dividends("foreign_tax_paid")),
        entry(13, 53, dividends("foreign_country")),
    entry(15, 5, recipient::kCityStateZip),
    entry(17, 5, dividends("account_number")), entry(17, 39, dividends("cash_liquidation_distributions")),
        entry(17, 53, dividends("noncash_liquidation_distributions")),
};
// clang-format on

// clang-format off
constexpr PrintItem k1099Int[] = {
    entry(2, 39, interest("payer_routing_number")),
    employerField(3, 5, employer::kName),
    employerField(4, 5, employer::kStreet),
    employerField(5, 5, employer::kCityStateZip),
    employerField(8, 5, employer::kFedId), entry(8, 22, recipient::kIdNumber),
        entry(8, 39, interest("interest_earnings")),
    nameLine(11, 5), entry(11, 39, interest("early_withdrawal_penalty")),
        entry(11, 53, interest("savings_bond_interest")),
    entry(13, 5, recipient::kStreet), entry(13, 39, interest("federal_tax_withheld")),
    entry(15, 5, recipient::kCityStateZip), entry(15, 39, interest("foreign_tax_paid")),
        entry(15, 52, interest("foreign_country")),
    entry(17, 5, interest("account_number")),
};
// clang-format on

// clang-format off
constexpr PrintItem k1099R[] = {
    entry(2, 39, distributions("gross_distribution")),
    employerField(3, 5, employer::kName),
    employerField(4, 5, employer::kStreet), entry(4, 39, distributions("taxable_amount")),
    employerField(5, 5, employer::kCityStateZip),
    employerField(8, 5, employer::kFedId), entry(8, 22, recipient::kIdNumber),
        entry(8, 39, distributions("capital_gain")), entry(8, 53, distributions("federal_tax_withheld")),
    nameLine(11, 5), entry(11, 39, distributions("employee_contributions")),
        entry(11, 53, distributions("net_unrealized_appreciation")),
    entry(13, 5, recipient::kStreet), entry(13, 38, distributions("distribution_code")),
    // The city is cut to 29 characters so box 8 can start at H+34 on its line.
    entry(15, 5, recipient::kCityStateZip, 29), entry(15, 34, distributions("other_amount")),
        entry(15, 48, distributions("other_percentage")), entry(15, 60, distributions("total_distribution_percentage")),
    entry(17, 5, distributions("account_number")), entry(17, 39, distributions("state_tax_withheld")),
        employerField(17, 53, employer::kStateId),
};
// clang-format on

// clang-format off
constexpr PrintItem k1099B[] = {
    entry(2, 39, brokers("date_of_sale")),
    employerField(3, 5, employer::kName),
    employerField(4, 5, employer::kStreet), entry(4, 39, brokers("cusip_number")),
    employerField(5, 5, employer::kCityStateZip), entry(5, 56, brokers("gross_proceeds_marker")),
    entry(6, 39, brokers("stocks_bonds")), entry(6, 56, brokers("less_commission_marker")),
    employerField(8, 5, employer::kFedId), entry(8, 23, recipient::kIdNumber), entry(8, 39, brokers("bartering")),
        entry(8, 53, brokers("federal_tax_withheld")),
    entry(10, 39, brokers("description")),
    nameLine(11, 5),
    entry(13, 5, recipient::kStreet),
    entry(14, 39, brokers("profit_loss_1990")), entry(14, 53, brokers("unrealized_profit_loss_1989")),
    entry(15, 5, recipient::kCityStateZip),
    entry(17, 5, brokers("account_number")), entry(17, 39, brokers("unrealized_profit_loss_1990")),
        entry(17, 53, brokers("aggregate_profit_loss")),
};
// clang-format on

// clang-format off
constexpr PrintItem k1099S[] = {
    employerField(2, 5, employer::kName),
    employerField(3, 5, employer::kStreet),
    employerField(4, 5, employer::kCityStateZip),
    employerField(7, 5, employer::kFedId), entry(7, 23, recipient::kIdNumber), entry(7, 40, realEstate("closing_date")),
        entry(7, 53, realEstate("gross_proceeds")),
    nameLine(10, 5), entry(10, 39, realEstate("legal_description_1")),
    entry(11, 39, realEstate("legal_description_2")),
    entry(12, 5, recipient::kStreet), entry(12, 39, realEstate("legal_description_3")),
    entry(13, 39, realEstate("legal_description_4")),
    entry(14, 5, recipient::kCityStateZip),
    entry(16, 5, realEstate("account_number")), entry(16, 64, realEstate("box4_marker")),
};
// clang-format on

// clang-format off
constexpr PrintItem k1098[] = {
    employerField(3, 5, employer::kName),
    employerField(4, 5, employer::kStreet),
    employerField(5, 5, employer::kCityStateZip),
    employerField(8, 5, employer::kFedId), entry(8, 23, recipient::kIdNumber),
        entry(8, 41, mortgage("mortgage_interest")),
    nameLine(11, 5),
    entry(12, 39, mortgage("box2_line_1")),
    entry(13, 5, recipient::kStreet), entry(13, 39, mortgage("box2_line_2")),
    entry(14, 39, mortgage("box2_line_3")),
    entry(15, 5, recipient::kCityStateZip), entry(15, 39, mortgage("box2_line_4")),
    entry(17, 5, mortgage("account_number")),
};
// clang-format on

// Each line's items, then the same again `shift` columns on.
template <size_t N>
constexpr std::array<PrintItem, 2 * N> withCopy(const PrintItem (&items)[N], int shift) {
  // Value-initialised because a constant expression may not leave members unset, and source has no
  // default. Every slot is then overwritten, as each item is written twice and out ends at 2 * N.
  std::array<PrintItem, 2 * N> all{};
  size_t out = 0;
  for (size_t first = 0, next = 0; first < N; first = next) {
    // Finds the end of the run of items on one line while copying it. The test of next against N
    // comes first, so the last run does not read past the table. Only neighbours are compared, so
    // the items of a line must stand together in the source table.
    for (next = first; next < N && items[next].line == items[first].line; ++next) all[out++] = items[next];
    for (size_t i = first; i < next; ++i) {
      all[out] = items[i];
      // Only the column changes, so the shape found by the builder still fits the moved item. This
      // holds for items with a real column: kFollowing is a special value, and adding the shift
      // would turn it into an ordinary, very negative column. A mark moves by its base, so the
      // left base -1 becomes 39 on the right.
      all[out++].column += shift;
    }
  }
  return all;
}
constexpr auto kW2Condensed = withCopy(kW2CondensedLeft, kRightCopyShift);

const PrintLayout kLayouts[9] = {
    {24, kW2, 4, MarkPositions::kW2},
    {14, kW2P, 5, MarkPositions::kW2P},
    {17, k1099Misc},
    {17, k1099Div},
    {17, k1099Int},
    {17, k1099R},
    {17, k1099B},
    {17, k1099S},
    {17, k1098},
};

// The block of 28 lines is printed twice with 5 empty lines between, 61 lines in all, and each
// block holds two copies side by side, so one call of printItems prints the same statement four
// times. The marks step by 5 from a base left of the paper's first column: marker 1 falls in
// column -1 + 5 = 4 on the left and 44 on the right, and marker 100 in 29 and 69.
const PrintLayout kCondensedW2{28, kW2Condensed, 5, MarkPositions::kW2, 2, 5};

}  // namespace

// Gives the full-size layout, for the W-2 too. The reference and the item span inside it point to
// constants that last as long as the program, so a caller may keep them. These layouts read only
// entries and employer from PrintValues; entries is dereferenced without a test, so it must be set
// before printing.
const PrintLayout& printLayout(int formType) {
  // Form Types count from 1, so 0 and 10 are both refused here, before the index is formed.
  if (formType < 1 || formType > 9) throw std::out_of_range("Form Type");
  return kLayouts[formType - 1];
}

// Kept out of kLayouts because it shares Form Type 1 with the full-size W-2: the type alone cannot
// tell them apart, and the caller chooses by calling this instead of printLayout.
const PrintLayout& condensedW2Layout() { return kCondensedW2; }

}  // namespace formsmith
