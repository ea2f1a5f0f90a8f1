#pragma once
// Every field of every record, one row each: its entry number, where it lies in
// its record and how it is encoded, and where the operator types it on its
// screen. The record layouts, the form catalogue, the form pictures' check and
// the print maps all read these rows.
#include <cstddef>
#include <span>
#include <string_view>

namespace formsmith {

inline constexpr int kFormTypes = 9;
// Record numbers, counts and Form Record Numbers are 16-bit on the disk.
inline constexpr int kHighest16Bit = 32767;

enum class Encoding : unsigned char { kText, kAmount, kInteger, kUnused };

struct ScreenPosition {
  int row, col;
};

struct Field {
  int entry;  // position in the screen's table and the Entry Buffer; 0 for none
  int offset;
  int width;
  Encoding encoding;
  std::string_view name;  // the column name of the exchanged CSV files
  int row = 0, col = 0;   // on the entry screen; 0 when no screen shows it
  int length = 0;         // screen length; 0 when not shown

  constexpr bool isAmount() const { return encoding == Encoding::kAmount; }
  constexpr bool onScreen() const { return length > 0; }
  // The field shown at a row and column, as long on the screen as in the record
  // unless a length is given.
  constexpr Field at(int r, int c, int screenLength = 0) const {
    Field f = *this;
    f.row = r;
    f.col = c;
    f.length = screenLength > 0 ? screenLength : width;
    return f;
  }
};

namespace fields {
constexpr Field text(int entry, int offset, int width, std::string_view name) {
  return {entry, offset, width, Encoding::kText, name};
}
constexpr Field amount(int entry, int offset, int width, std::string_view name) {
  return {entry, offset, width, Encoding::kAmount, name};
}
constexpr Field integer(int entry, int offset, std::string_view name) {
  return {entry, offset, 2, Encoding::kInteger, name};
}
constexpr Field unused(int offset, int width) { return {0, offset, width, Encoding::kUnused, ""}; }

// The Employer File's records; entries are the employer information screen's.
// clang-format off
inline constexpr Field kEmployerFields[] = {
    text(1, 0, 30, "name").at(4, 3),  // Employer name
    text(2, 30, 30, "street_address").at(7, 3),  // Street address
    text(3, 60, 30, "city_state_zip").at(8, 3),  // City, state and ZIP code
    text(4, 90, 12, "federal_id").at(4, 47),  // Federal identification number
    text(5, 102, 12, "state_id").at(7, 47),  // State identification number
    text(6, 114, 12, "establishment_number").at(10, 47),  // Establishment number
    text(7, 126, 1, "kind_of_payer").at(12, 3),  // Kind of Payer
    amount(8, 127, 12, "tax_withheld_by_third_party").at(13, 47),  // Tax withheld by a third-party payer
    integer(9, 139, "recipient_count"),  // Recipient Count
    text(10, 141, 9, "recipient_file_name"),  // Recipient File Name
    text(11, 150, 7, "control_number").at(4, 66),  // Employer control number
    text(12, 157, 12, "second_state_id").at(7, 64),  // Second state identification number
};
// clang-format on

// The Recipient Index Files' records.
// clang-format off
inline constexpr Field kRecipientFields[] = {
    text(1, 0, 14, "first_name"),  // First (and middle) name
    text(2, 14, 19, "last_name"),  // Last name
    text(3, 33, 30, "street_address"),  // Street address
    text(4, 63, 30, "city_state_zip"),  // City, state and ZIP code
    text(5, 93, 11, "id_number"),  // Identification number
    integer(0, 104, "form_type"),  // Form Type
    integer(0, 106, "form_record_number"),  // Form Record Number
};
// clang-format on

// Entries 1-5 of every form are the recipient's index fields.
constexpr Field indexField(int entry) { return kRecipientFields[entry - 1]; }

// W-2 (Form Type 1): the index fields where its screen shows them, then its record.
// clang-format off
inline constexpr Field kForm1Fields[] = {
    indexField(1).at(5, 7),
    indexField(2).at(5, 23),
    indexField(3).at(8, 7),
    indexField(4).at(10, 7),
    indexField(5).at(5, 46),
    text(6, 0, 7, "control_number").at(5, 69),  // Control number
    text(7, 7, 1, "box6_marker").at(8, 46),  // Box 6 marker
    amount(8, 8, 10, "allocated_tips").at(11, 46),  // Allocated tips
    amount(9, 18, 10, "advance_eic_payment").at(11, 66),  // Advance EIC payment
    amount(10, 28, 10, "federal_tax_withheld").at(13, 7),  // Federal income tax withheld
    amount(11, 38, 10, "wages_tips_other").at(13, 25),  // Wages, tips, other compensation
    amount(12, 48, 10, "social_security_tax_withheld").at(13, 46),  // Social security tax withheld
    amount(13, 58, 10, "social_security_wages").at(13, 66),  // Social security wages
    amount(14, 68, 10, "social_security_tips").at(16, 7),  // Social security tips
    amount(15, 78, 10, "nonqualified_plans").at(16, 25),  // Nonqualified plans
    amount(16, 88, 10, "dependent_care_benefits").at(16, 46),  // Dependent care benefits
    amount(17, 98, 10, "fringe_benefits").at(16, 66),  // Fringe benefits
    text(18, 108, 11, "box17_description").at(18, 7),  // Box 17 description
    amount(19, 119, 10, "box17_amount").at(18, 25),  // Box 17 amount
    text(20, 129, 11, "box18_description").at(18, 46),  // Box 18 description
    amount(21, 140, 10, "box18_amount").at(18, 64),  // Box 18 amount
    amount(22, 150, 10, "state_tax_1").at(21, 5),  // State income tax, first line
    amount(23, 160, 10, "state_wages_1").at(21, 21),  // State wages, first line
    unused(170, 2),
    text(24, 172, 2, "state_1").at(21, 37),  // State, first line
    amount(25, 174, 10, "local_tax_1").at(21, 44),  // Local income tax, first line
    amount(26, 184, 10, "local_wages_1").at(21, 58),  // Local wages, first line
    text(27, 194, 8, "locality_1").at(21, 72, 7),  // Name of locality, first line
    amount(28, 202, 10, "state_tax_2").at(23, 5),  // State income tax, second line
    amount(29, 212, 10, "state_wages_2").at(23, 21),  // State wages, second line
    text(30, 222, 2, "state_2").at(23, 37),  // State, second line
    amount(31, 224, 10, "local_tax_2").at(23, 44),  // Local income tax, second line
    amount(32, 234, 10, "local_wages_2").at(23, 58),  // Local wages, second line
    text(33, 244, 8, "locality_2").at(23, 72, 7),  // Name of locality, second line
};
// clang-format on
inline constexpr ScreenPosition kForm1CompanyName{2, 65};

// W-2P (Form Type 2): the index fields where its screen shows them, then its record.
// clang-format off
inline constexpr Field kForm2Fields[] = {
    indexField(1).at(6, 5),
    indexField(2).at(6, 22),
    indexField(3).at(9, 5),
    indexField(4).at(11, 5),
    indexField(5).at(6, 45),
    text(6, 0, 7, "control_number").at(6, 68),  // Control number
    text(7, 7, 1, "box7_marker").at(9, 44),  // Box 7 marker
    amount(8, 8, 12, "state_tax_withheld").at(12, 44),  // State income tax withheld
    text(9, 20, 2, "state_name").at(12, 65),  // State name
    amount(10, 22, 12, "gross_annuity_pension").at(15, 4),  // Gross annuity, pension, etc.
    amount(11, 34, 12, "taxable_amount").at(15, 28),  // Taxable amount
    amount(12, 46, 12, "federal_tax_withheld").at(15, 58),  // Federal income tax withheld
    text(13, 58, 14, "box13_text").at(18, 5),  // Box 13 text
    text(14, 72, 16, "distribution_code").at(18, 23),  // Distribution code
};
// clang-format on
inline constexpr ScreenPosition kForm2CompanyName{18, 62};

// 1099-MISC (Form Type 3): the index fields where its screen shows them, then its record.
// clang-format off
inline constexpr Field kForm3Fields[] = {
    indexField(1).at(5, 4),
    indexField(2).at(5, 21),
    indexField(3).at(8, 4),
    indexField(4).at(10, 4),
    indexField(5).at(8, 44),
    amount(6, 0, 12, "federal_tax_withheld").at(11, 44),  // Federal income tax withheld
    text(7, 12, 30, "account_number").at(13, 4),  // Account number
    amount(8, 42, 12, "rents").at(16, 4),  // Rents
    amount(9, 54, 12, "royalties").at(16, 21),  // Royalties
    amount(10, 66, 12, "prizes_and_awards").at(16, 38),  // Prizes and awards
    amount(11, 78, 12, "fishing_boat_proceeds").at(16, 58),  // Fishing boat proceeds
    amount(12, 90, 12, "medical_health_care_payments").at(19, 4),  // Medical and health care payments
    amount(13, 102, 12, "nonemployee_compensation").at(19, 28),  // Nonemployee compensation
    amount(14, 114, 12, "substitute_payments").at(19, 55),  // Substitute payments
    text(15, 126, 1, "box9_marker").at(21, 43),  // Box 9 marker
    amount(16, 127, 12, "crop_insurance_proceeds").at(21, 67),  // Crop insurance proceeds
    amount(17, 139, 12, "state_tax_withheld").at(23, 30),  // State income tax withheld
    text(18, 151, 12, "state_payer_number").at(23, 65),  // State/payer number
    unused(163, 2),
};
// clang-format on
inline constexpr ScreenPosition kForm3CompanyName{5, 44};

// 1099-DIV (Form Type 4): the index fields where its screen shows them, then its record.
// clang-format off
inline constexpr Field kForm4Fields[] = {
    indexField(1).at(7, 4),
    indexField(2).at(7, 21),
    indexField(3).at(10, 4),
    indexField(4).at(12, 4),
    indexField(5).at(10, 44),
    amount(6, 0, 12, "federal_tax_withheld").at(13, 44),  // Federal income tax withheld
    text(7, 12, 30, "account_number").at(15, 4),  // Account number
    amount(8, 42, 12, "gross_dividends").at(15, 68),  // Gross dividends
    amount(9, 54, 12, "ordinary_dividends").at(18, 5),  // Ordinary dividends
    amount(10, 66, 12, "capital_gain_distributions").at(18, 22),  // Capital gain distributions
    amount(11, 78, 12, "nontaxable_distributions").at(18, 39),  // Nontaxable distributions
    amount(12, 90, 12, "investment_expenses").at(18, 59),  // Investment expenses
    amount(13, 102, 13, "foreign_tax_paid").at(21, 4, 12),  // Foreign tax paid
    text(14, 115, 12, "foreign_country").at(21, 27, 13),  // Foreign country
    amount(15, 127, 12, "cash_liquidation_distributions").at(21, 47),  // Cash liquidation distributions
    amount(16, 139, 12, "noncash_liquidation_distributions").at(21, 64),  // Noncash liquidation distributions
};
// clang-format on
inline constexpr ScreenPosition kForm4CompanyName{7, 44};

// 1099-INT (Form Type 5): the index fields where its screen shows them, then its record.
// clang-format off
inline constexpr Field kForm5Fields[] = {
    indexField(1).at(7, 4),
    indexField(2).at(7, 21),
    indexField(3).at(10, 4),
    indexField(4).at(12, 4),
    indexField(5).at(10, 44),
    amount(6, 0, 12, "interest_earnings").at(15, 4),  // Interest earnings
    amount(7, 12, 12, "early_withdrawal_penalty").at(15, 23),  // Early withdrawal penalty
    amount(8, 24, 12, "savings_bond_interest").at(15, 55),  // Interest on U.S. savings bonds
    amount(9, 36, 12, "federal_tax_withheld").at(18, 4),  // Federal income tax withheld
    amount(10, 48, 12, "foreign_tax_paid").at(18, 34),  // Foreign tax paid
    text(11, 60, 13, "foreign_country").at(18, 58),  // Foreign country
    text(12, 73, 30, "account_number").at(21, 4),  // Account number
    text(13, 103, 13, "payer_routing_number").at(21, 47),  // Payer's routing number
};
// clang-format on
inline constexpr ScreenPosition kForm5CompanyName{7, 44};

// 1099-R (Form Type 6): the index fields where its screen shows them, then its record.
// clang-format off
inline constexpr Field kForm6Fields[] = {
    indexField(1).at(6, 4),
    indexField(2).at(6, 21),
    indexField(3).at(9, 4),
    indexField(4).at(11, 4),
    indexField(5).at(9, 44),
    amount(6, 0, 12, "federal_tax_withheld").at(12, 44),  // Federal income tax withheld
    text(7, 12, 30, "account_number").at(14, 4),  // Account number
    amount(8, 42, 12, "gross_distribution").at(17, 4),  // Gross distribution
    amount(9, 54, 12, "taxable_amount").at(17, 21),  // Taxable amount
    amount(10, 66, 12, "capital_gain").at(17, 38),  // Capital gain included in box 2
    amount(11, 78, 12, "employee_contributions").at(17, 58),  // Employee contributions
    amount(12, 90, 12, "net_unrealized_appreciation").at(20, 4),  // Net unrealized appreciation
    text(13, 102, 13, "distribution_code").at(20, 28),  // Distribution code
    amount(14, 115, 12, "other_amount").at(20, 55),  // Other, amount
    text(15, 127, 3, "other_percentage").at(20, 71),  // Other, percentage
    text(16, 130, 5, "total_distribution_percentage").at(23, 4),  // Percentage of total distribution
    amount(17, 135, 12, "state_tax_withheld").at(23, 26),  // State income tax withheld
};
// clang-format on
inline constexpr ScreenPosition kForm6CompanyName{6, 44};

// 1099-B (Form Type 7): the index fields where its screen shows them, then its record.
// clang-format off
inline constexpr Field kForm7Fields[] = {
    indexField(1).at(6, 4),
    indexField(2).at(6, 21),
    indexField(3).at(9, 4),
    indexField(4).at(11, 4),
    indexField(5).at(9, 44),
    text(6, 0, 6, "date_of_sale").at(14, 5),  // Date of sale
    text(7, 6, 12, "cusip_number").at(14, 21),  // CUSIP number
    amount(8, 18, 12, "stocks_bonds").at(14, 39),  // Stocks, bonds, etc.
    text(9, 30, 1, "gross_proceeds_marker").at(13, 58),  // Gross proceeds marker
    text(10, 31, 1, "less_commission_marker").at(14, 58),  // Less commissions and premiums marker
    amount(11, 32, 12, "bartering").at(17, 20),  // Bartering
    amount(12, 44, 12, "federal_tax_withheld").at(17, 36),  // Federal income tax withheld
    text(13, 56, 26, "description").at(17, 52),  // Description
    amount(14, 82, 12, "profit_loss_1990").at(20, 4),  // Profit or loss realized in 1990
    amount(15, 94, 12, "unrealized_profit_loss_1989").at(20, 40),  // Unrealized profit or loss on open contracts at 12/31/89
    amount(16, 106, 12, "unrealized_profit_loss_1990").at(20, 66),  // Unrealized profit or loss on open contracts at 12/31/90
    amount(17, 118, 12, "aggregate_profit_loss").at(23, 14),  // Aggregate profit or loss
    text(18, 130, 30, "account_number").at(23, 47),  // Account number
};
// clang-format on
inline constexpr ScreenPosition kForm7CompanyName{6, 44};

// 1099-S (Form Type 8): the index fields where its screen shows them, then its record.
// clang-format off
inline constexpr Field kForm8Fields[] = {
    indexField(1).at(7, 4),
    indexField(2).at(7, 21),
    indexField(3).at(10, 4),
    indexField(4).at(12, 4),
    indexField(5).at(10, 44),
    text(6, 0, 6, "closing_date").at(15, 4),  // Date of closing, MMDDYY
    amount(7, 6, 12, "gross_proceeds").at(19, 4),  // Gross proceeds
    text(8, 18, 26, "legal_description_1").at(15, 39),  // Address or legal description, line 1
    text(9, 44, 26, "legal_description_2").at(16, 39),  // Address or legal description, line 2
    text(10, 70, 26, "legal_description_3").at(17, 39),  // Address or legal description, line 3
    text(11, 96, 26, "legal_description_4").at(18, 39),  // Address or legal description, line 4
    text(12, 122, 30, "account_number").at(22, 3),  // Account number
    text(13, 152, 1, "box4_marker").at(22, 77),  // Box 4 marker
};
// clang-format on
inline constexpr ScreenPosition kForm8CompanyName{7, 44};

// 1098 (Form Type 9): the index fields where its screen shows them, then its record.
// clang-format off
inline constexpr Field kForm9Fields[] = {
    indexField(1).at(7, 4),
    indexField(2).at(7, 21),
    indexField(3).at(10, 4),
    indexField(4).at(12, 4),
    indexField(5).at(10, 44),
    amount(6, 0, 12, "mortgage_interest").at(15, 4),  // Mortgage interest received
    text(7, 12, 26, "box2_line_1").at(15, 39),  // Box 2 text, line 1
    text(8, 38, 26, "box2_line_2").at(16, 39),  // Box 2 text, line 2
    text(9, 64, 26, "box2_line_3").at(17, 39),  // Box 2 text, line 3
    text(10, 90, 26, "box2_line_4").at(18, 39),  // Box 2 text, line 4
    text(11, 116, 30, "account_number").at(22, 3),  // Account number
};
// clang-format on
inline constexpr ScreenPosition kForm9CompanyName{7, 44};
}  // namespace fields

// A Form Type's fields: its index fields 1-5 where its screen shows them, then
// its Form File record's fields in record order.
struct FormTable {
  std::string_view name;      // Form Name, exactly 9 characters
  std::string_view fileName;  // its Form File
  std::span<const Field> fields;
  ScreenPosition companyName;  // where the employer's short name is shown
};

inline constexpr FormTable kFormTables[kFormTypes] = {
    {"W-2      ", "W2.90", fields::kForm1Fields, fields::kForm1CompanyName},
    {"W-2P     ", "W2P.90", fields::kForm2Fields, fields::kForm2CompanyName},
    {"1099-MISC", "1099M.90", fields::kForm3Fields, fields::kForm3CompanyName},
    {"1099-DIV ", "1099D.90", fields::kForm4Fields, fields::kForm4CompanyName},
    {"1099-INT ", "1099I.90", fields::kForm5Fields, fields::kForm5CompanyName},
    {"1099-R   ", "1099R.90", fields::kForm6Fields, fields::kForm6CompanyName},
    {"1099-B   ", "1099B.90", fields::kForm7Fields, fields::kForm7CompanyName},
    {"1099-S   ", "1099S.90", fields::kForm8Fields, fields::kForm8CompanyName},
    {"1098     ", "1098.90", fields::kForm9Fields, fields::kForm9CompanyName},
};

// A row of a field table by its column name, found when the program is
// compiled: a name that no row of the table has, or that two rows share, does
// not compile. Code names the fields it needs through these, so that where a
// field lies and how wide it is are written once, in its row.
consteval const Field& fieldNamed(std::span<const Field> table, std::string_view column) {
  // By place, not by pointer: a sanitized build cannot compare a pointer with
  // null while it compiles.
  size_t found = table.size();
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].name == column) {
      if (found != table.size()) throw "two fields of that name";
      found = i;
    }
  if (found == table.size()) throw "no field of that name";
  return table[found];
}

// The fields of the Employer File's records by name.
namespace employer {
inline constexpr const Field& kName = fieldNamed(fields::kEmployerFields, "name");
inline constexpr const Field& kStreet = fieldNamed(fields::kEmployerFields, "street_address");
inline constexpr const Field& kCityStateZip = fieldNamed(fields::kEmployerFields, "city_state_zip");
inline constexpr const Field& kFedId = fieldNamed(fields::kEmployerFields, "federal_id");
inline constexpr const Field& kStateId = fieldNamed(fields::kEmployerFields, "state_id");
inline constexpr const Field& kEstablishmentNumber = fieldNamed(fields::kEmployerFields, "establishment_number");
inline constexpr const Field& kKindOfPayer = fieldNamed(fields::kEmployerFields, "kind_of_payer");
inline constexpr const Field& kThirdPartyTax = fieldNamed(fields::kEmployerFields, "tax_withheld_by_third_party");
inline constexpr const Field& kRecipientCount = fieldNamed(fields::kEmployerFields, "recipient_count");
inline constexpr const Field& kRecipientFileName = fieldNamed(fields::kEmployerFields, "recipient_file_name");
inline constexpr const Field& kControlNumber = fieldNamed(fields::kEmployerFields, "control_number");
inline constexpr const Field& kSecondStateId = fieldNamed(fields::kEmployerFields, "second_state_id");
}  // namespace employer

// The fields of the Recipient Index Files' records by name.
namespace recipient {
inline constexpr const Field& kFirstName = fieldNamed(fields::kRecipientFields, "first_name");
inline constexpr const Field& kLastName = fieldNamed(fields::kRecipientFields, "last_name");
inline constexpr const Field& kStreet = fieldNamed(fields::kRecipientFields, "street_address");
inline constexpr const Field& kCityStateZip = fieldNamed(fields::kRecipientFields, "city_state_zip");
inline constexpr const Field& kIdNumber = fieldNamed(fields::kRecipientFields, "id_number");
inline constexpr const Field& kFormType = fieldNamed(fields::kRecipientFields, "form_type");
inline constexpr const Field& kFormRecordNumber = fieldNamed(fields::kRecipientFields, "form_record_number");
}  // namespace recipient

// A field of a Form Type's table by its column name: formField(1,
// "allocated_tips"). Entries 1-5 are the index fields as that form's screen
// shows them.
consteval const Field& formField(int formType, std::string_view column) {
  return fieldNamed(kFormTables[formType - 1].fields, column);
}

// The length of a record: the end of its last field.
constexpr int recordLength(std::span<const Field> fs) {
  int end = 0;
  for (const Field& f : fs)
    if (f.offset + f.width > end) end = f.offset + f.width;
  return end;
}

}  // namespace formsmith
