/*
 * Gives fields their CSV column names by searching fixed tables of entry number and name. There is
 * one table for employer records, one for recipient records and one for each Form Type, and each
 * public function picks its table and hands it to the same linear search. The tables are constant
 * and the names are string literals, so a returned view stays valid for the whole run and the
 * functions can be called in any order.
 */
#include "formgen/exchange/field_names.h"

#include <span>

#include "formgen/store/catalogue.h"

namespace formsmith {

namespace {

// The entry number is stored beside the name because a table's position does not give it: the form
// tables begin at entry 6, not at 0.
struct Named {
  int entry;
  std::string_view name;
};

// Renaming a field here changes its CSV column name, so files written under the old name no longer
// match.
const Named kEmployer[] = {
    {1, "name"},
    {2, "street_address"},
    {3, "city_state_zip"},
    {4, "federal_id"},
    {5, "state_id"},
    {6, "establishment_number"},
    {7, "kind_of_payer"},
    {8, "tax_withheld_by_third_party"},
    {9, "recipient_count"},
    {10, "recipient_file_name"},
    {11, "control_number"},
    {12, "second_state_id"},
};

// These entries stop at 5 and the form tables start at 6, so one number never means both a
// recipient field and a form field.
const Named kRecipient[] = {
    {1, "first_name"}, {2, "last_name"}, {3, "street_address"}, {4, "city_state_zip"}, {5, "id_number"},
};

const Named kW2[] = {
    {6, "control_number"},
    {7, "box6_marker"},
    {8, "allocated_tips"},
    {9, "advance_eic_payment"},
    {10, "federal_tax_withheld"},
    {11, "wages_tips_other"},
    {12, "social_security_tax_withheld"},
    {13, "social_security_wages"},
    {14, "social_security_tips"},
    {15, "nonqualified_plans"},
    {16, "dependent_care_benefits"},
    {17, "fringe_benefits"},
    {18, "box17_description"},
    {19, "box17_amount"},
    {20, "box18_description"},
    {21, "box18_amount"},
    {22, "state_tax_1"},
    {23, "state_wages_1"},
    {24, "state_1"},
    {25, "local_tax_1"},
    {26, "local_wages_1"},
    {27, "locality_1"},
    {28, "state_tax_2"},
    {29, "state_wages_2"},
    {30, "state_2"},
    {31, "local_tax_2"},
    {32, "local_wages_2"},
    {33, "locality_2"},
};

const Named kW2P[] = {
    {6, "control_number"},
    {7, "box7_marker"},
    {8, "state_tax_withheld"},
    {9, "state_name"},
    {10, "gross_annuity_pension"},
    {11, "taxable_amount"},
    {12, "federal_tax_withheld"},
    {13, "box13_text"},
    {14, "distribution_code"},
};

const Named k1099Misc[] = {
    {6, "federal_tax_withheld"},
    {7, "account_number"},
    {8, "rents"},
    {9, "royalties"},
    {10, "prizes_and_awards"},
    {11, "fishing_boat_proceeds"},
    {12, "medical_health_care_payments"},
    {13, "nonemployee_compensation"},
    {14, "substitute_payments"},
    {15, "box9_marker"},
    {16, "crop_insurance_proceeds"},
    {17, "state_tax_withheld"},
    {18, "state_payer_number"},
};

const Named k1099Div[] = {
    {6, "federal_tax_withheld"},
    {7, "account_number"},
    {8, "gross_dividends"},
    {9, "ordinary_dividends"},
    {10, "capital_gain_distributions"},
    {11, "nontaxable_distributions"},
    {12, "investment_expenses"},
    {13, "foreign_tax_paid"},
    {14, "foreign_country"},
    {15, "cash_liquidation_distributions"},
    {16, "noncash_liquidation_distributions"},
};

// The same name can have another number on another form: federal_tax_withheld is entry 9 here but
// entry 6 in k1099Misc, so an entry means nothing without its Form Type.
const Named k1099Int[] = {
    {6, "interest_earnings"},
    {7, "early_withdrawal_penalty"},
    {8, "savings_bond_interest"},
    {9, "federal_tax_withheld"},
    {10, "foreign_tax_paid"},
    {11, "foreign_country"},
    {12, "account_number"},
    {13, "payer_routing_number"},
};

const Named k1099R[] = {
    {6, "federal_tax_withheld"},
    {7, "account_number"},
    {8, "gross_distribution"},
    {9, "taxable_amount"},
    {10, "capital_gain"},
    {11, "employee_contributions"},
    {12, "net_unrealized_appreciation"},
    {13, "distribution_code"},
    {14, "other_amount"},
    {15, "other_percentage"},
    {16, "total_distribution_percentage"},
    {17, "state_tax_withheld"},
};

const Named k1099B[] = {
    {6, "date_of_sale"},
    {7, "cusip_number"},
    {8, "stocks_bonds"},
    {9, "gross_proceeds_marker"},
    {10, "less_commission_marker"},
    {11, "bartering"},
    {12, "federal_tax_withheld"},
    {13, "description"},
    {14, "profit_loss_1990"},
    {15, "unrealized_profit_loss_1989"},
    {16, "unrealized_profit_loss_1990"},
    {17, "aggregate_profit_loss"},
    {18, "account_number"},
};

const Named k1099S[] = {
    {6, "closing_date"},
    {7, "gross_proceeds"},
    {8, "legal_description_1"},
    {9, "legal_description_2"},
    {10, "legal_description_3"},
    {11, "legal_description_4"},
    {12, "account_number"},
    {13, "box4_marker"},
};

const Named k1098[] = {
    {6, "mortgage_interest"},
    {7, "box2_line_1"},
    {8, "box2_line_2"},
    {9, "box2_line_3"},
    {10, "box2_line_4"},
    {11, "account_number"},
};

// The order is the Form Type number less one; moving a table would give one form's names to
// another without a compile error.
const std::span<const Named> kForms[kFormTypes] = {kW2, kW2P, k1099Misc, k1099Div, k1099Int,
                                                   k1099R, k1099B, k1099S, k1098};

// Returns the first match, so a number entered twice in a table would hide the later name.
std::string_view lookUp(std::span<const Named> table, int entry) {
  for (const Named& n : table)
    if (n.entry == entry) return n.name;
  return {};
}

}  // namespace

std::string_view employerFieldName(int entry) { return lookUp(kEmployer, entry); }
std::string_view recipientFieldName(int entry) { return lookUp(kRecipient, entry); }

// For example, Form Type 3 with entry 8 searches kForms[2], which is k1099Misc, and gives "rents";
// entry 5 there gives an empty view.
std::string_view formFieldName(int formType, int entry) {
  // Must come before the subscript: Form Type 0, which an import result uses for employers, would
  // index kForms at -1.
  if (!isFormType(formType)) return {};
  return lookUp(kForms[formType - 1], entry);
}

}  // namespace formsmith
