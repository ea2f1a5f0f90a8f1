/*
 * Adds the amounts of form records into a caller's Box Totals, choosing the fields from tables
 * built at compile time. addUpStatements walks one employer's index records and hands each
 * matching form to accumulateStatement, which passes Form Types 1 and 2 to accumulateTotals and
 * the rest to accumulate1096Totals; both end in addFields. W-2 and W-2P amounts go to their
 * fields' own entries, while the 1096 gathers several fields into two. Nothing here clears the
 * totals, so successive calls add up.
 */
#include "formgen/store/form_totals.h"

#include <span>

#include "formgen/store/catalogue.h"

namespace formsmith {

namespace {

// Being consteval, the lookup by column name is done while compiling, and the tables hold plain
// pointers to catalogue fields.
consteval const Field* field(int formType, std::string_view column) { return &formField(formType, column); }

// The totalled fields of each Form Type.
// clang-format off
constexpr const Field* kW2Totalled[] = {
    field(1, "allocated_tips"),          field(1, "advance_eic_payment"), field(1, "federal_tax_withheld"),
    field(1, "wages_tips_other"),        field(1, "social_security_tax_withheld"),
    field(1, "social_security_wages"),   field(1, "social_security_tips"), field(1, "nonqualified_plans"),
    field(1, "dependent_care_benefits"), field(1, "fringe_benefits"),     field(1, "box17_amount"),
    field(1, "box18_amount"),
};
// clang-format on
constexpr const Field* kW2PTotalled[] = {field(2, "state_tax_withheld"), field(2, "gross_annuity_pension"),
                                         field(2, "taxable_amount"), field(2, "federal_tax_withheld")};

// The W-3's boxes of each, in its order: of the W-2 boxes 7 to 16, the first
// ten it totals.
constexpr std::span<const Field* const> kW3OfW2(kW2Totalled, 10);
// A list of its own, not a prefix of kW2PTotalled: the order differs, and the state tax, though
// totalled, is left out.
constexpr const Field* kW3OfW2P[] = {field(2, "federal_tax_withheld"), field(2, "gross_annuity_pension"),
                                     field(2, "taxable_amount")};

// The 1096's two sums of a Form Type 3..9: the federal income tax withheld and
// the total amount reported.
struct Sums {
  // Either span may be empty, as federalTax is for Form Types 8 and 9; addFields then loops over
  // nothing and that entry stays as it was.
  std::span<const Field*const> federalTax, totalReported;
};
constexpr const Field* kMiscTax[] = {field(3, "federal_tax_withheld")};
// clang-format off
constexpr const Field* kMiscReported[] = {
    field(3, "rents"),        field(3, "royalties"),   field(3, "prizes_and_awards"), field(3, "fishing_boat_proceeds"),
    field(3, "medical_health_care_payments"),          field(3, "nonemployee_compensation"),
    field(3, "substitute_payments"),                   field(3, "crop_insurance_proceeds")};
// clang-format on
constexpr const Field* kDivTax[] = {field(4, "federal_tax_withheld")};
constexpr const Field* kDivReported[] = {field(4, "gross_dividends"), field(4, "cash_liquidation_distributions"),
                                         field(4, "noncash_liquidation_distributions")};
constexpr const Field* kIntTax[] = {field(5, "federal_tax_withheld")};
constexpr const Field* kIntReported[] = {field(5, "interest_earnings"), field(5, "savings_bond_interest")};
constexpr const Field* kRTax[] = {field(6, "federal_tax_withheld")};
constexpr const Field* kRReported[] = {field(6, "gross_distribution")};
constexpr const Field* kBTax[] = {field(7, "federal_tax_withheld")};
constexpr const Field* kBReported[] = {field(7, "stocks_bonds"), field(7, "bartering")};
constexpr const Field* kSReported[] = {field(8, "gross_proceeds")};
constexpr const Field* k1098Reported[] = {field(9, "mortgage_interest")};
constexpr Sums k1096Sums[] = {{kMiscTax, kMiscReported}, {kDivTax, kDivReported}, {kIntTax, kIntReported},
                              {kRTax, kRReported},       {kBTax, kBReported},     {{}, kSReported},
                              {{}, k1098Reported}};

// Each field's amount into the entry given, or into its own entry when none is.
void addFields(BoxTotals& totals, int entry, std::span<const Field* const> fields, std::string_view form) {
  // Entry 0 stands for "the field's own". With entry 2, a form's rents of 100.00 and royalties of
  // 50.00 both land in entry 2, raising it by 15000 cents.
  for (const Field* f : fields) totals.addCents(entry != 0 ? entry : f->entry, amountCents(fieldBytes(form, *f)));
}

}  // namespace

void accumulateTotals(BoxTotals& totals, int formType, std::string_view form) {
  if (formType == 1)
    addFields(totals, 0, kW2Totalled, form);
  else if (formType == 2)
    addFields(totals, 0, kW2PTotalled, form);
}

// The spans view constant tables, so a caller may keep them.
std::span<const Field* const> w3Boxes(int formType) {
  if (formType == 1) return kW3OfW2;
  if (formType == 2) return kW3OfW2P;
  return {};
}

void accumulate1096Totals(BoxTotals& totals, int formType, std::string_view form) {
  // This check guards the table index below: Form Type 3 takes row 0 and 9 takes row 6, so the
  // rows must stay in Form Type order.
  if (formType < 3 || formType > kFormTypes) return;
  const Sums& s = k1096Sums[formType - 3];
  addFields(totals, k1096FederalTax, s.federalTax, form);
  addFields(totals, k1096TotalReported, s.totalReported, form);
}

void accumulateStatement(BoxTotals& totals, int formType, std::string_view form) {
  // Form Types below 1 come this way too and add nothing, since accumulateTotals ignores them.
  if (formType <= 2)
    accumulateTotals(totals, formType, form);
  else
    accumulate1096Totals(totals, formType, form);
}

int addUpStatements(RecipientPass& pass, int formType, int first, int last, BoxTotals& totals,
                    const std::function<bool(int record)>& pauseCheck) {
  int statements = 0;
  for (int r = first; r <= last; ++r) {
    const RecipientPass::Recipient recipient = pass.recipient(r);
    // Skipped before the form is fetched, so records of other Form Types cost no form read and
    // never reach pauseCheck.
    if (recipient.ref.formType != formType) continue;
    const std::optional<std::string_view> form = pass.form(recipient.ref);
    if (!form) continue;
    // The answer is held until the statement is added, so count and totals agree: with records 1
    // to 5 all matching and false given at 3, the result is 3 and the totals cover records 1 to 3.
    // An empty pauseCheck means go on; calling it would throw.
    const bool goOn = !pauseCheck || pauseCheck(r);
    accumulateStatement(totals, formType, *form);
    ++statements;
    if (!goOn) break;
  }
  return statements;
}

}  // namespace formsmith
