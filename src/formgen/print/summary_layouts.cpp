/*
 * Describes the summary sheet as data: for each Form Type a table of headings, box labels and
 * amount fields, from which the print items of its heading and recipient line are made. The tables
 * are compile-time constants, while the layouts are built together at the first request and then
 * shared. The summary job uses the same tables to add up its totals, so column i means the same
 * amount in the heading, the recipient line and the totals line. The columns line up only because
 * each of these three steps 13 places per column.
 */
#include "formgen/print/summary_layouts.h"

#include <array>
#include <string>
#include <vector>

#include "formgen/store/catalogue.h"

namespace formsmith {

namespace {
using H = std::string_view;
using namespace items;

// Resolved by the compiler, so printing does no lookup by name. The second line stays null, which
// marks a column that prints its field directly.
consteval SummaryColumn amount(int formType, std::string_view column) { return {&formField(formType, column)}; }
// The W-2 lines of a state or local tax, added.
consteval SummaryColumn bothLines(std::string_view first, std::string_view second) {
  // Two fields make one column: the summary job adds them and hands the sum over as a made text.
  return {&formField(1, first), &formField(1, second)};
}

// Headings, labels and columns are matched by position alone, so a change of order in one array
// must be made in all three. The leading blanks pad a heading to 12 places and set it flush right
// over its amounts.
constexpr H kW2Headings[] = {"  Allct Tips", "  Advncd EIC", " Fed Tax W/H", "  Wages,Tips",
                             "  SS Tax W/H", "     SS Tips", "   State Tax", "   Local Tax"};
constexpr H kW2Labels[] = {"(6)", "(7)", "(9)", "(10)", "(11)", "(16a)", "(17)", "(20)"};
// clang-format off
constexpr SummaryColumn kW2Columns[] = {
    amount(1, "allocated_tips"),   amount(1, "advance_eic_payment"),          amount(1, "federal_tax_withheld"),
    amount(1, "wages_tips_other"), amount(1, "social_security_tax_withheld"), amount(1, "social_security_tips"),
    bothLines("state_tax_1", "state_tax_2"), bothLines("local_tax_1", "local_tax_2")};
// clang-format on

constexpr H kW2pHeadings[] = {"  St Tax W/H", "  Gross Amt.", " Taxable Amt", " Fed Tax W/H"};
constexpr H kW2pLabels[] = {"(5)", "(9)", "(10)", "(11)"};
constexpr SummaryColumn kW2pColumns[] = {amount(2, "state_tax_withheld"), amount(2, "gross_annuity_pension"),
                                         amount(2, "taxable_amount"), amount(2, "federal_tax_withheld")};

constexpr H kMiscHeadings[] = {" Fed Tax W/H", "       Rents", "   Royalties", "      Prizes",
                               "  Fishing Pr", "  Med Health", "   Nonemp Cp", "   Sub Pymnt"};
// The labels follow the order of the columns, not of the box numbers: the tax withheld, box 4,
// stands first.
constexpr H kMiscLabels[] = {"(4)", "(1)", "(2)", "(3)", "(5)", "(6)", "(7)", "(8)"};
// clang-format off
constexpr SummaryColumn kMiscColumns[] = {
    amount(3, "federal_tax_withheld"),  amount(3, "rents"),
    amount(3, "royalties"),             amount(3, "prizes_and_awards"),
    amount(3, "fishing_boat_proceeds"), amount(3, "medical_health_care_payments"),
    amount(3, "nonemployee_compensation"), amount(3, "substitute_payments")};
// clang-format on

constexpr H kDivHeadings[] = {" Fed Tax W/H", "  Gross Divd", "  Invest Exp", "  Cap Gain D",
                              "  NonTax Dis", "  Foreign Tx", "        Cash", "  Noncash FM"};
constexpr H kDivLabels[] = {"(4)", "(1)", "(2)", "(3)", "(5)", "(6)", "(8)", "(9)"};
// clang-format off
constexpr SummaryColumn kDivColumns[] = {
    amount(4, "federal_tax_withheld"),     amount(4, "gross_dividends"),
    amount(4, "investment_expenses"),      amount(4, "capital_gain_distributions"),
    amount(4, "nontaxable_distributions"), amount(4, "foreign_tax_paid"),
    amount(4, "cash_liquidation_distributions"), amount(4, "noncash_liquidation_distributions")};
// clang-format on

constexpr H kIntHeadings[] = {"    Earnings", "  Early W Pt", "  US Save Bd", " Fed Tax W/H", "  Foreign Tx"};
constexpr H kIntLabels[] = {"(1)", "(2)", "(3)", "(4)", "(5)"};
constexpr SummaryColumn kIntColumns[] = {amount(5, "interest_earnings"), amount(5, "early_withdrawal_penalty"),
                                         amount(5, "savings_bond_interest"), amount(5, "federal_tax_withheld"),
                                         amount(5, "foreign_tax_paid")};

constexpr H kRHeadings[] = {" Fed Tax W/H", "  Gross Dist", "  Taxabl Amt", "  Bx 3 CG El",
                            "  Emplye Ctb", "   Unrlzd Ap", "   Other    ", "   State W/H"};
constexpr H kRLabels[] = {"(4)", "(1)", "(2)", "(3)", "(5)", "(6)", "(8)", "(10)"};
// clang-format off
constexpr SummaryColumn kRColumns[] = {
    amount(6, "federal_tax_withheld"),   amount(6, "gross_distribution"),
    amount(6, "taxable_amount"),         amount(6, "capital_gain"),
    amount(6, "employee_contributions"), amount(6, "net_unrealized_appreciation"),
    amount(6, "other_amount"),           amount(6, "state_tax_withheld")};
// clang-format on

constexpr H kBHeadings[] = {"  Stock Bond", "   Bartering", " Fed Tax W/H", " Prft/Lss 88",
                            " Unrl P/L 87", " Unrl P/L 88", "  Aggreg P/L"};
constexpr H kBLabels[] = {"(2)", "(3)", "(4)", "(6)", "(7)", "(8)", "(9)"};
// clang-format off
constexpr SummaryColumn kBColumns[] = {
    amount(7, "stocks_bonds"),     amount(7, "bartering"),
    amount(7, "federal_tax_withheld"), amount(7, "profit_loss_1990"),
    amount(7, "unrealized_profit_loss_1989"), amount(7, "unrealized_profit_loss_1990"),
    amount(7, "aggregate_profit_loss")};
// clang-format on

constexpr H kSHeadings[] = {"Gross Proceeds"};
// The heading of this section is 14 long and runs from column 28 to 41, which it can do because no
// second column starts at 41.
constexpr H kSLabels[] = {"(2)"};
constexpr SummaryColumn kSColumns[] = {amount(8, "gross_proceeds")};

constexpr H k1098Headings[] = {"Mortg Intrst"};
constexpr H k1098Labels[] = {"(1)"};
constexpr SummaryColumn k1098Columns[] = {amount(9, "mortgage_interest")};

// In Form Type order, since the lookups take entry formType - 1.
constexpr SummarySection kSections[kFormTypes] = {
    {kW2Headings, kW2Labels, kW2Columns},       {kW2pHeadings, kW2pLabels, kW2pColumns},
    {kMiscHeadings, kMiscLabels, kMiscColumns}, {kDivHeadings, kDivLabels, kDivColumns},
    {kIntHeadings, kIntLabels, kIntColumns},    {kRHeadings, kRLabels, kRColumns},
    {kBHeadings, kBLabels, kBColumns},          {kSHeadings, kSLabels, kSColumns},
    {k1098Headings, k1098Labels, k1098Columns},
};

// Runs at compile time. It compares the lengths of the three arrays, not whether a heading belongs
// to its amount.
constexpr bool fitsTheSheet() {
  for (const SummarySection& s : kSections)
    if (s.columns.size() > kMostSummaryColumns || s.headings.size() != s.columns.size() ||
        s.labels.size() != s.columns.size())
      return false;
  return true;
}
static_assert(fitsTheSheet(), "a heading and a label for every column, and no more columns than the sheet has");

// Where the i-th (from 0) heading and box label sit on the sheet.
constexpr int headingColumn(size_t i) { return 28 + 13 * static_cast<int>(i); }
// For the eighth column, i = 7, the heading starts at 119 and the label at 124; a 12-place heading
// ends at 130, inside the 132-column rule.
constexpr int labelColumn(size_t i) { return 33 + 13 * static_cast<int>(i); }
constexpr int kIdColumn = 16;
// Ten letters, a comma and blank, one initial and the full stop take at most columns 1 to 14,
// which leaves 15 blank before the number at 16.
constexpr int kLastNameLength = 10;

// The rules must stay above the item arrays that use them, because objects in one source file are
// initialised from top to bottom.
const std::string kDoubleRule(132, '=');
const std::string kSingleRule(132, '-');

// The made text on row 2 is the first the caller passes; the summary job passes its date line.
const PrintItem kPageHeading[] = {
    following("SUMMARY SHEET for ", employerField(1, 1, employer::kName)),
    made(2, 1, 0),
    text(3, 1, kDoubleRule),
};
// Here the made text is all the totals joined, 13 places each: from column 27 the first ends at 39
// and the second at 52, under the last places of their headings.
const PrintItem kTotals[] = {text(1, 1, kSingleRule), text(2, 20, "TOTALS"), made(2, 27, 0)};

// A field printed in a column narrower than itself is cut to the column.
int cutTo(const Field& f, int width) { return f.width > width ? width : 0; }

// A section's heading and recipient line, made from its table once.
struct SectionLayouts {
  // The two layouts view these vectors. Adding an item after makeLayouts() may move the storage,
  // and a copy of the struct would still view the items of the original.
  std::vector<PrintItem> headingItems, lineItems;
  PrintLayout heading{4, {}}, line{1, {}};
};

void makeLayouts(int t, SectionLayouts& out) {
  const SummarySection& s = kSections[t - 1];
  std::vector<PrintItem>& h = out.headingItems;
  h.push_back(following("SUMMARY: ", text(1, 1, formInfo(t).name)));
  for (size_t i = 0; i < s.headings.size(); ++i) h.push_back(text(2, headingColumn(i), s.headings[i]));
  h.push_back(text(3, 1, "Name"));
  h.push_back(text(3, kIdColumn, "S.S. No."));
  for (size_t i = 0; i < s.labels.size(); ++i) h.push_back(text(3, labelColumn(i), s.labels[i]));
  h.push_back(text(4, 1, kSingleRule));

  std::vector<PrintItem>& l = out.lineItems;
  l = {recipientField(1, 1, recipient::kLastName, kLastNameLength, true),
       following(", ", recipientField(1, 1, recipient::kFirstName, 1)), text(1, kFollowing, "."),
       recipientField(1, kIdColumn, recipient::kIdNumber)};
  // Every column ends 13 places after the one before: W-2 amounts are 10 wide,
  // the others 12 (the 13-byte 1099-DIV foreign tax is its 12-column text and a
  // trailing blank).
  const int width = t == 1 ? 10 : 12;
  for (size_t i = 0; i < s.columns.size(); ++i) {
    const SummaryColumn& c = s.columns[i];
    // Lead and amount fill 13 places in each case: 3 + 10 for the W-2, 1 + 12 for the other forms
    // and 2 + 11 for a sum. The sum is made text i, so the caller must store it under the column's
    // own index.
    if (c.secondLine == nullptr)
      l.push_back(following(t == 1 ? "   " : " ", formRecord(1, 1, *c.amount, cutTo(*c.amount, width))));
    else
      l.push_back(following("  ", made(1, 1, static_cast<int>(i))));
  }
  // Set last, as each push_back before this could have moved the items.
  out.heading.items = h;
  out.line.items = l;
}

// Made in place, as each layout views its own items.
struct AllSections {
  AllSections() {
    for (int t = 1; t <= kFormTypes; ++t) makeLayouts(t, sections[t - 1]);
  }
  std::array<SectionLayouts, kFormTypes> sections;
};

const SectionLayouts& sectionLayouts(int formType) {
  formInfo(formType);  // range check
  // Built for all Form Types on the first call and kept until the program ends, so the references
  // handed out stay valid.
  static const AllSections all;
  return all.sections[formType - 1];
}

// The count agrees with the highest row among the items. The summary job counts 3 lines for this
// heading on its own, so a row added here must be added there too.
const PrintLayout kPageHeadingLayout{3, kPageHeading};
const PrintLayout kTotalsLayout{2, kTotals};

}  // namespace

const SummarySection& summarySection(int formType) {
  formInfo(formType);  // range check
  return kSections[formType - 1];
}

const PrintLayout& summaryPageHeading() { return kPageHeadingLayout; }
const PrintLayout& summarySectionHeading(int formType) { return sectionLayouts(formType).heading; }
const PrintLayout& summaryRecipientLine(int formType) { return sectionLayouts(formType).line; }
const PrintLayout& summaryTotals() { return kTotalsLayout; }

}  // namespace formsmith
