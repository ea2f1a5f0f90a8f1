#pragma once
// Every field of every record, one row each: its entry number, where it lies in
// its record and how it is encoded, and where the operator types it on its
// screen. The record layouts, the form catalogue, the form pictures' check and
// the print maps all read these rows.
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
  std::string_view name;
  int row = 0, col = 0;  // on the entry screen; 0 when no screen shows it
  int length = 0;        // screen length; 0 when not shown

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
constexpr Field unused(int offset, int width) { return {0, offset, width, Encoding::kUnused, "Unused"}; }

// The Employer File's records; entries are the employer information screen's.
inline constexpr Field kEmployerFields[] = {
    text(1, 0, 30, "Employer name").at(4, 3),
    text(2, 30, 30, "Street address").at(7, 3),
    text(3, 60, 30, "City, state and ZIP code").at(8, 3),
    text(4, 90, 12, "Federal identification number").at(4, 47),
    text(5, 102, 12, "State identification number").at(7, 47),
    text(6, 114, 12, "Establishment number").at(10, 47),
    text(7, 126, 1, "Kind of Payer").at(12, 3),
    amount(8, 127, 12, "Tax withheld by a third-party payer").at(13, 47),
    integer(9, 139, "Recipient Count"),
    text(10, 141, 9, "Recipient File Name"),
    text(11, 150, 7, "Employer control number").at(4, 66),
    text(12, 157, 12, "Second state identification number").at(7, 64),
};

// The Recipient Index Files' records.
inline constexpr Field kRecipientFields[] = {
    text(1, 0, 14, "First (and middle) name"),
    text(2, 14, 19, "Last name"),
    text(3, 33, 30, "Street address"),
    text(4, 63, 30, "City, state and ZIP code"),
    text(5, 93, 11, "Identification number"),
    integer(0, 104, "Form Type"),
    integer(0, 106, "Form Record Number"),
};

// Entries 1-5 of every form are the recipient's index fields.
constexpr Field indexField(int entry) { return kRecipientFields[entry - 1]; }

// W-2 (Form Type 1): the index fields where its screen shows them, then its record.
inline constexpr Field kForm1Fields[] = {
    indexField(1).at(5, 7),
    indexField(2).at(5, 23),
    indexField(3).at(8, 7),
    indexField(4).at(10, 7),
    indexField(5).at(5, 46),
    text(6, 0, 7, "Control number").at(5, 69),
    text(7, 7, 1, "Box 6 marker").at(8, 46),
    amount(8, 8, 10, "Allocated tips").at(11, 46),
    amount(9, 18, 10, "Advance EIC payment").at(11, 66),
    amount(10, 28, 10, "Federal income tax withheld").at(13, 7),
    amount(11, 38, 10, "Wages, tips, other compensation").at(13, 25),
    amount(12, 48, 10, "Social security tax withheld").at(13, 46),
    amount(13, 58, 10, "Social security wages").at(13, 66),
    amount(14, 68, 10, "Social security tips").at(16, 7),
    amount(15, 78, 10, "Nonqualified plans").at(16, 25),
    amount(16, 88, 10, "Dependent care benefits").at(16, 46),
    amount(17, 98, 10, "Fringe benefits").at(16, 66),
    text(18, 108, 11, "Box 17 description").at(18, 7),
    amount(19, 119, 10, "Box 17 amount").at(18, 25),
    text(20, 129, 11, "Box 18 description").at(18, 46),
    amount(21, 140, 10, "Box 18 amount").at(18, 64),
    amount(22, 150, 10, "State income tax, first line").at(21, 5),
    amount(23, 160, 10, "State wages, first line").at(21, 21),
    unused(170, 2),
    text(24, 172, 2, "State, first line").at(21, 37),
    amount(25, 174, 10, "Local income tax, first line").at(21, 44),
    amount(26, 184, 10, "Local wages, first line").at(21, 58),
    text(27, 194, 8, "Name of locality, first line").at(21, 72, 7),
    amount(28, 202, 10, "State income tax, second line").at(23, 5),
    amount(29, 212, 10, "State wages, second line").at(23, 21),
    text(30, 222, 2, "State, second line").at(23, 37),
    amount(31, 224, 10, "Local income tax, second line").at(23, 44),
    amount(32, 234, 10, "Local wages, second line").at(23, 58),
    text(33, 244, 8, "Name of locality, second line").at(23, 72, 7),
};
inline constexpr ScreenPosition kForm1CompanyName{2, 65};

// W-2P (Form Type 2): the index fields where its screen shows them, then its record.
inline constexpr Field kForm2Fields[] = {
    indexField(1).at(6, 5),
    indexField(2).at(6, 22),
    indexField(3).at(9, 5),
    indexField(4).at(11, 5),
    indexField(5).at(6, 45),
    text(6, 0, 7, "Control number").at(6, 68),
    text(7, 7, 1, "Box 7 marker").at(9, 44),
    amount(8, 8, 12, "State income tax withheld").at(12, 44),
    text(9, 20, 2, "State name").at(12, 65),
    amount(10, 22, 12, "Gross annuity, pension, etc.").at(15, 4),
    amount(11, 34, 12, "Taxable amount").at(15, 28),
    amount(12, 46, 12, "Federal income tax withheld").at(15, 58),
    text(13, 58, 14, "Box 13 text").at(18, 5),
    text(14, 72, 16, "Distribution code").at(18, 23),
};
inline constexpr ScreenPosition kForm2CompanyName{18, 62};

// 1099-MISC (Form Type 3): the index fields where its screen shows them, then its record.
inline constexpr Field kForm3Fields[] = {
    indexField(1).at(5, 4),
    indexField(2).at(5, 21),
    indexField(3).at(8, 4),
    indexField(4).at(10, 4),
    indexField(5).at(8, 44),
    amount(6, 0, 12, "Federal income tax withheld").at(11, 44),
    text(7, 12, 30, "Account number").at(13, 4),
    amount(8, 42, 12, "Rents").at(16, 4),
    amount(9, 54, 12, "Royalties").at(16, 21),
    amount(10, 66, 12, "Prizes and awards").at(16, 38),
    amount(11, 78, 12, "Fishing boat proceeds").at(16, 58),
    amount(12, 90, 12, "Medical and health care payments").at(19, 4),
    amount(13, 102, 12, "Nonemployee compensation").at(19, 28),
    amount(14, 114, 12, "Substitute payments").at(19, 55),
    text(15, 126, 1, "Box 9 marker").at(21, 43),
    amount(16, 127, 12, "Crop insurance proceeds").at(21, 67),
    amount(17, 139, 12, "State income tax withheld").at(23, 30),
    text(18, 151, 12, "State/payer number").at(23, 65),
    unused(163, 2),
};
inline constexpr ScreenPosition kForm3CompanyName{5, 44};

// 1099-DIV (Form Type 4): the index fields where its screen shows them, then its record.
inline constexpr Field kForm4Fields[] = {
    indexField(1).at(7, 4),
    indexField(2).at(7, 21),
    indexField(3).at(10, 4),
    indexField(4).at(12, 4),
    indexField(5).at(10, 44),
    amount(6, 0, 12, "Federal income tax withheld").at(13, 44),
    text(7, 12, 30, "Account number").at(15, 4),
    amount(8, 42, 12, "Gross dividends").at(15, 68),
    amount(9, 54, 12, "Ordinary dividends").at(18, 5),
    amount(10, 66, 12, "Capital gain distributions").at(18, 22),
    amount(11, 78, 12, "Nontaxable distributions").at(18, 39),
    amount(12, 90, 12, "Investment expenses").at(18, 59),
    amount(13, 102, 13, "Foreign tax paid").at(21, 4, 12),
    text(14, 115, 12, "Foreign country").at(21, 27, 13),
    amount(15, 127, 12, "Cash liquidation distributions").at(21, 47),
    amount(16, 139, 12, "Noncash liquidation distributions").at(21, 64),
};
inline constexpr ScreenPosition kForm4CompanyName{7, 44};

// 1099-INT (Form Type 5): the index fields where its screen shows them, then its record.
inline constexpr Field kForm5Fields[] = {
    indexField(1).at(7, 4),
    indexField(2).at(7, 21),
    indexField(3).at(10, 4),
    indexField(4).at(12, 4),
    indexField(5).at(10, 44),
    amount(6, 0, 12, "Interest earnings").at(15, 4),
    amount(7, 12, 12, "Early withdrawal penalty").at(15, 23),
    amount(8, 24, 12, "Interest on U.S. savings bonds").at(15, 55),
    amount(9, 36, 12, "Federal income tax withheld").at(18, 4),
    amount(10, 48, 12, "Foreign tax paid").at(18, 34),
    text(11, 60, 13, "Foreign country").at(18, 58),
    text(12, 73, 30, "Account number").at(21, 4),
    text(13, 103, 13, "Payer's routing number").at(21, 47),
};
inline constexpr ScreenPosition kForm5CompanyName{7, 44};

// 1099-R (Form Type 6): the index fields where its screen shows them, then its record.
inline constexpr Field kForm6Fields[] = {
    indexField(1).at(6, 4),
    indexField(2).at(6, 21),
    indexField(3).at(9, 4),
    indexField(4).at(11, 4),
    indexField(5).at(9, 44),
    amount(6, 0, 12, "Federal income tax withheld").at(12, 44),
    text(7, 12, 30, "Account number").at(14, 4),
    amount(8, 42, 12, "Gross distribution").at(17, 4),
    amount(9, 54, 12, "Taxable amount").at(17, 21),
    amount(10, 66, 12, "Capital gain included in box 2").at(17, 38),
    amount(11, 78, 12, "Employee contributions").at(17, 58),
    amount(12, 90, 12, "Net unrealized appreciation").at(20, 4),
    text(13, 102, 13, "Distribution code").at(20, 28),
    amount(14, 115, 12, "Other, amount").at(20, 55),
    text(15, 127, 3, "Other, percentage").at(20, 71),
    text(16, 130, 5, "Percentage of total distribution").at(23, 4),
    amount(17, 135, 12, "State income tax withheld").at(23, 26),
};
inline constexpr ScreenPosition kForm6CompanyName{6, 44};

// 1099-B (Form Type 7): the index fields where its screen shows them, then its record.
inline constexpr Field kForm7Fields[] = {
    indexField(1).at(6, 4),
    indexField(2).at(6, 21),
    indexField(3).at(9, 4),
    indexField(4).at(11, 4),
    indexField(5).at(9, 44),
    text(6, 0, 6, "Date of sale").at(14, 5),
    text(7, 6, 12, "CUSIP number").at(14, 21),
    amount(8, 18, 12, "Stocks, bonds, etc.").at(14, 39),
    text(9, 30, 1, "Gross proceeds marker").at(13, 58),
    text(10, 31, 1, "Less commissions and premiums marker").at(14, 58),
    amount(11, 32, 12, "Bartering").at(17, 20),
    amount(12, 44, 12, "Federal income tax withheld").at(17, 36),
    text(13, 56, 26, "Description").at(17, 52),
    amount(14, 82, 12, "Profit or loss realized in 1990").at(20, 4),
    amount(15, 94, 12, "Unrealized profit or loss on open contracts at 12/31/89").at(20, 40),
    amount(16, 106, 12, "Unrealized profit or loss on open contracts at 12/31/90").at(20, 66),
    amount(17, 118, 12, "Aggregate profit or loss").at(23, 14),
    text(18, 130, 30, "Account number").at(23, 47),
};
inline constexpr ScreenPosition kForm7CompanyName{6, 44};

// 1099-S (Form Type 8): the index fields where its screen shows them, then its record.
inline constexpr Field kForm8Fields[] = {
    indexField(1).at(7, 4),
    indexField(2).at(7, 21),
    indexField(3).at(10, 4),
    indexField(4).at(12, 4),
    indexField(5).at(10, 44),
    text(6, 0, 6, "Date of closing, MMDDYY").at(15, 4),
    amount(7, 6, 12, "Gross proceeds").at(19, 4),
    text(8, 18, 26, "Address or legal description, line 1").at(15, 39),
    text(9, 44, 26, "Address or legal description, line 2").at(16, 39),
    text(10, 70, 26, "Address or legal description, line 3").at(17, 39),
    text(11, 96, 26, "Address or legal description, line 4").at(18, 39),
    text(12, 122, 30, "Account number").at(22, 3),
    text(13, 152, 1, "Box 4 marker").at(22, 77),
};
inline constexpr ScreenPosition kForm8CompanyName{7, 44};

// 1098 (Form Type 9): the index fields where its screen shows them, then its record.
inline constexpr Field kForm9Fields[] = {
    indexField(1).at(7, 4),
    indexField(2).at(7, 21),
    indexField(3).at(10, 4),
    indexField(4).at(12, 4),
    indexField(5).at(10, 44),
    amount(6, 0, 12, "Mortgage interest received").at(15, 4),
    text(7, 12, 26, "Box 2 text, line 1").at(15, 39),
    text(8, 38, 26, "Box 2 text, line 2").at(16, 39),
    text(9, 64, 26, "Box 2 text, line 3").at(17, 39),
    text(10, 90, 26, "Box 2 text, line 4").at(18, 39),
    text(11, 116, 30, "Account number").at(22, 3),
};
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

// The length of a record: the end of its last field.
constexpr int recordLength(std::span<const Field> fs) {
  int end = 0;
  for (const Field& f : fs)
    if (f.offset + f.width > end) end = f.offset + f.width;
  return end;
}

}  // namespace formsmith
