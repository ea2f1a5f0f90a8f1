/*
 * Holds, as compile-time tables, what a recipient statement prints, and hands out one form's
 * description by its Form Type. A form has an array of boxes whose values are built by the short
 * functions of shows, so a box tells where its data comes from (an entry, a field of the employer
 * record, a digit of a marker) without reading it. kForms joins each array of boxes with the
 * copies to print and the number of statements to a sheet. The layout turns rows and columns into
 * points, and the PDF writer asks for the values themselves. Nothing here changes at run time.
 */
#include "formgen/statements/statement_forms.h"

#include <iterator>
#include <stdexcept>

namespace formsmith {

namespace {

using namespace shows;

// Captions several forms share.
constexpr std::string_view kRecipientName = "RECIPIENT'S name (first, middle, last)";
// Goes with entry 5 in the five forms that use it: 1099-MISC, DIV, INT, R and B. W-2P, 1099-S and
// 1098 print the same entry under captions of their own, so a new wording here does not reach
// them.
constexpr std::string_view kRecipientId = "RECIPIENT'S identification number";
// Goes with entry 3, from W-2P through 1098. The W-2 does without it: its box 19b prints entries 3
// and 4 as two lines under a single caption.
constexpr std::string_view kStreet = "Street address";
// Goes with entry 4, in the same forms as the street. Its box starts on the row after the street's
// last: in 1099-MISC the street has rows 7 and 8 and the city 9 and 10. Moving one means moving
// the other, or the column gets a gap or an overlap.
constexpr std::string_view kCity = "City, state, and ZIP code";
// Only the caption is shared, not the entry behind it: the account number is entry 7 in 1099-MISC,
// DIV and R, 12 in 1099-INT and 1099-S, 18 in 1099-B and 11 in 1098. Copying a box from one form
// to another therefore needs its entry number checked.
constexpr std::string_view kAccount = "Account number (optional)";
// The box under this caption holds payer(), a value of three lines, so it needs more height than a
// box with one text(). If the rows it spans are too low for that, the layout adds the difference
// to its last row, which also moves down whatever starts below that row.
constexpr std::string_view kPayer = "PAYER'S name, street address, city, state, and ZIP code";
// Filled from employer::kFedId in the employer record, while the recipient's number beside it
// comes from an entry. The W-2, 1099-S and 1098 print the same field under captions of their own.
constexpr std::string_view kPayerId = "PAYER'S Federal identification number";
// Neither the box number nor the entry follows from this caption: it is box 9 with entry 10 on the
// W-2, box 11 with entry 12 on the W-2P, box 2 with entry 6 on 1099-DIV and box 4 on the other
// 1099 forms that have it.
constexpr std::string_view kFederalTax = "Federal income tax withheld";
// Used by W-2P (entry 8), 1099-MISC and 1099-R (entry 17 in both). The W-2 has a shorter caption
// of its own, since its box 24 holds two amounts, one for each state.
constexpr std::string_view kStateTax = "State income tax withheld";
// One caption over two sources: 1099-MISC prints entry 18, typed for the recipient, while 1099-R
// takes employer::kStateId from the employer record. Treating the two boxes alike would print the
// wrong field in one of them.
constexpr std::string_view kPayerStateNumber = "State/Payer's state number";
// Holds a name and not a sum, so both boxes use text(), entry 14 in 1099-DIV and entry 11 in
// 1099-INT. With amount() the value would be set against the right side and formatted as money.
constexpr std::string_view kForeignCountry = "Foreign country or U.S. possession";

// Rows and columns are those of the form's screen picture. A box spans from the
// row of its caption to the row before the next box below it, so that the boxes
// of each column follow one another without a gap; the employer's boxes, which
// the screen shows only by the short name, take the place of that name, or the
// rows of the title band.

// W-2 (Form Type 1)
// clang-format off
constexpr StatementBox kW2Boxes[] = {
    {2, 3, 1, 41, "", "Employer's name, address, and ZIP code", {payer()}},
    {2, 2, 41, 58, "", "Employer's identification number", {employerField(employer::kFedId)}},
    {2, 2, 58, 80, "", "Employer's state identification number", {employerField(employer::kStateId)}},
    {3, 3, 41, 80, "", "Employer's second state identification number", {employerField(employer::kSecondStateId)}},
    {4, 6, 1, 42, "19a", "Employee's name (first, middle, last)", {name()}},
    {4, 6, 42, 65, "5", "Employee's social security number", {text(5)}},
    {4, 6, 65, 80, "1", "Control number", {text(6)}},
    {7, 11, 1, 42, "19b", "Employee's address and ZIP code", {text(3), text(4)}},
    {7, 9, 42, 80, "6", "",
     {choice(7, 1, "Statutory employee"), choice(7, 2, "Deceased"), choice(7, 3, "Pension plan"),
      choice(7, 4, "Legal representative"), choice(7, 5, "942 employee"), choice(7, 7, "Deferred compensation"),
      choice(7, 8, "Void")}},
    {10, 11, 42, 62, "7", "Allocated tips", {amount(8)}},
    {10, 11, 62, 80, "8", "Advance EIC payment", {amount(9)}},
    {12, 14, 1, 20, "9", kFederalTax, {amount(10)}},
    {12, 14, 20, 41, "10", "Wages, tips, other compensation", {amount(11)}},
    {12, 14, 41, 61, "11", "Social security tax withheld", {amount(12)}},
    {12, 14, 61, 80, "12", "Social security wages", {amount(13)}},
    {15, 16, 1, 20, "13", "Social security tips", {amount(14)}},
    {15, 16, 20, 41, "14", "Nonqualified plans", {amount(15)}},
    {15, 16, 41, 61, "15", "Dependent care benefits", {amount(16)}},
    {15, 16, 61, 80, "16", "Fringe benefits", {amount(17)}},
    {17, 19, 1, 41, "17", "See instructions for Forms W-2 and W-2P", {text(18), amountBeside(19)}},
    {17, 19, 41, 80, "18", "Other", {text(20), amountBeside(21)}},
    // The first state and locality on the first line, the second on the next.
    {20, 23, 1, 17, "24", "State income tax", {amount(22), amount(28)}},
    {20, 23, 17, 33, "25", "State wages, tips, etc.", {amount(23), amount(29)}},
    {20, 23, 33, 40, "26", "Name of state", {text(24), text(30)}},
    {20, 23, 40, 54, "27", "Local income tax", {amount(25), amount(31)}},
    {20, 23, 54, 68, "28", "Local wages, tips, etc.", {amount(26), amount(32)}},
    {20, 23, 68, 80, "29", "Name of locality", {text(27), text(33)}},
};
// clang-format on

// W-2P (Form Type 2)
// clang-format off
constexpr StatementBox kW2PBoxes[] = {
    {2, 3, 1, 41, "", kPayer, {payer()}},
    {2, 3, 41, 61, "", kPayerId, {employerField(employer::kFedId)}},
    {2, 3, 61, 80, "", "PAYER'S state identification number", {employerField(employer::kStateId)}},
    {5, 7, 1, 41, "12", kRecipientName, {name()}},
    {5, 7, 41, 65, "8", "RECIPIENT'S social security number", {text(5)}},
    {5, 7, 65, 80, "1", "Control number", {text(6)}},
    {8, 9, 1, 41, "", kStreet, {text(3)}},
    {8, 9, 41, 80, "7", "",
     {choice(7, 1, "Tax amount not determined"), choice(7, 2, "Deceased"), choice(7, 3, "Legal representative"),
      choice(7, 4, "Void")}},
    {10, 12, 1, 41, "", kCity, {text(4)}},
    {10, 12, 41, 62, "5", kStateTax, {amount(8)}},
    {10, 12, 62, 80, "6", "Name of state", {text(9)}},
    {13, 15, 1, 24, "9", "Gross annuity, pension, retired pay, or IRA payment", {amount(10)}},
    {13, 15, 24, 54, "10", "Taxable amount", {amount(11)}},
    {13, 15, 54, 80, "11", kFederalTax, {amount(12)}},
    // The picture gives box 13 its number only.
    {16, 18, 1, 19, "13", "", {text(13)}},
    {16, 18, 19, 80, "14", "Distribution code", {text(14)}},
};
// clang-format on

// 1099-MISC (Form Type 3)
// clang-format off
constexpr StatementBox k1099MiscBoxes[] = {
    {4, 6, 1, 41, "", kRecipientName, {name()}},
    {4, 6, 41, 80, "", kPayer, {payer()}},
    {7, 8, 1, 41, "", kStreet, {text(3)}},
    {7, 9, 41, 60, "", kPayerId, {employerField(employer::kFedId)}},
    {7, 9, 60, 80, "", kRecipientId, {text(5)}},
    {9, 10, 1, 41, "", kCity, {text(4)}},
    {10, 13, 41, 80, "4", kFederalTax, {amount(6)}},
    {11, 13, 1, 41, "", kAccount, {text(7)}},
    {14, 16, 1, 18, "1", "Rents", {amount(8)}},
    {14, 16, 18, 35, "2", "Royalties", {amount(9)}},
    {14, 16, 35, 55, "3", "Prizes and awards", {amount(10)}},
    {14, 16, 55, 80, "5", "Fishing boat proceeds", {amount(11)}},
    {17, 19, 1, 25, "6", "Medical and health care payments", {amount(12)}},
    {17, 19, 25, 52, "7", "Nonemployee compensation", {amount(13)}},
    {17, 19, 52, 80, "8", "Substitute payments in lieu of dividends or interest", {amount(14)}},
    {20, 21, 1, 45, "9",
     "Payer made direct sales of $5,000 or more of consumer products to a buyer (recipient) for resale",
     {mark(15, "")}},
    {20, 21, 45, 80, "10", "Crop insurance proceeds", {amount(16)}},
    {22, 23, 1, 45, "11", kStateTax, {amount(17)}},
    {22, 23, 45, 80, "12", kPayerStateNumber, {text(18)}},
};
// clang-format on

// 1099-DIV (Form Type 4)
// clang-format off
constexpr StatementBox k1099DivBoxes[] = {
    {6, 8, 1, 41, "", kRecipientName, {name()}},
    {6, 8, 41, 80, "", kPayer, {payer()}},
    {9, 10, 1, 41, "", kStreet, {text(3)}},
    {9, 11, 41, 60, "", kPayerId, {employerField(employer::kFedId)}},
    {9, 11, 60, 80, "", kRecipientId, {text(5)}},
    {11, 12, 1, 41, "", kCity, {text(4)}},
    {12, 13, 41, 80, "2", kFederalTax, {amount(6)}},
    {13, 15, 1, 41, "", kAccount, {text(7)}},
    {14, 15, 41, 80, "1", "Gross dividends and other distributions on stock (total of boxes 1b, 1c, 1d and 1e)",
     {amount(8)}},
    {16, 18, 1, 18, "1b", "Ordinary dividends", {amount(9)}},
    {16, 18, 18, 35, "1c", "Capital gain distributions", {amount(10)}},
    {16, 18, 35, 55, "1d", "Nontaxable distributions", {amount(11)}},
    {16, 18, 55, 80, "1e", "Investment expenses", {amount(12)}},
    {19, 21, 1, 24, "3", "Foreign tax paid", {amount(13)}},
    {19, 21, 24, 44, "4", kForeignCountry, {text(14)}},
    {19, 21, 44, 61, "5", "Cash liquidation distributions", {amount(15)}},
    {19, 21, 61, 80, "6", "Noncash liquidation distributions (fair market value)", {amount(16)}},
};
// clang-format on

// 1099-INT (Form Type 5)
constexpr StatementBox k1099IntBoxes[] = {
    {6, 8, 1, 41, "", kRecipientName, {name()}},
    {6, 8, 41, 80, "", kPayer, {payer()}},
    {9, 10, 1, 41, "", kStreet, {text(3)}},
    {9, 12, 41, 60, "", kPayerId, {employerField(employer::kFedId)}},
    {9, 12, 60, 80, "", kRecipientId, {text(5)}},
    {11, 12, 1, 41, "", kCity, {text(4)}},
    {13, 15, 1, 20, "1", "Interest earnings", {amount(6)}},
    {13, 15, 20, 52, "2", "Early withdrawal penalty", {amount(7)}},
    {13, 15, 52, 80, "3", "Interest on U.S. Savings Bonds and Treasury obligations", {amount(8)}},
    {16, 18, 1, 31, "4", kFederalTax, {amount(9)}},
    {16, 18, 31, 55, "5", "Foreign tax paid", {amount(10)}},
    {16, 18, 55, 80, "6", kForeignCountry, {text(11)}},
    {19, 21, 1, 44, "", kAccount, {text(12)}},
    {19, 21, 44, 80, "", "PAYER'S routing transit number (optional)", {text(13)}},
};

// 1099-R (Form Type 6)
constexpr StatementBox k1099RBoxes[] = {
    {5, 7, 1, 41, "", kRecipientName, {name()}},
    {5, 7, 41, 80, "", kPayer, {payer()}},
    {8, 9, 1, 41, "", kStreet, {text(3)}},
    {8, 10, 41, 60, "", kPayerId, {employerField(employer::kFedId)}},
    {8, 10, 60, 80, "", kRecipientId, {text(5)}},
    {10, 11, 1, 41, "", kCity, {text(4)}},
    {11, 14, 41, 80, "4", kFederalTax, {amount(6)}},
    {12, 14, 1, 41, "", kAccount, {text(7)}},
    {15, 17, 1, 18, "1", "Gross distribution", {amount(8)}},
    {15, 17, 18, 35, "2", "Taxable amount", {amount(9)}},
    {15, 17, 35, 55, "3", "Amount in box 2 eligible for capital gain election", {amount(10)}},
    {15, 17, 55, 80, "5", "Employee contributions", {amount(11)}},
    {18, 20, 1, 25, "6", "Net unrealized appreciation in employer's securities", {amount(12)}},
    {18, 20, 25, 52, "7", "Distribution code", {text(13)}},
    {18, 20, 52, 80, "8", "Other", {amount(14), percent(15)}},
    {21, 23, 1, 22, "9", "Percentage of total distribution", {percent(16)}},
    {21, 23, 22, 41, "10", kStateTax, {amount(17)}},
    // The empty boxes of the picture: the first holds the payer's state number,
    // which the printed form shows beside box 10.
    {21, 23, 41, 61, "", kPayerStateNumber, {employerField(employer::kStateId)}},
    {21, 23, 61, 80, "", "", {}},
};

// 1099-B (Form Type 7)
// clang-format off
constexpr StatementBox k1099BBoxes[] = {
    {5, 7, 1, 41, "", kRecipientName, {name()}},
    {5, 7, 41, 80, "", kPayer, {payer()}},
    {8, 9, 1, 41, "", kStreet, {text(3)}},
    {8, 11, 41, 60, "", kPayerId, {employerField(employer::kFedId)}},
    {8, 11, 60, 80, "", kRecipientId, {text(5)}},
    {10, 11, 1, 41, "", kCity, {text(4)}},
    {12, 14, 1, 17, "1a", "Date of sale", {text(6)}},
    {12, 14, 17, 35, "1b", "CUSIP number", {text(7)}},
    {12, 14, 35, 80, "2", "Stocks, bonds, etc.",
     {amount(8), mark(9, "Gross proceeds"), mark(10, "Gross proceeds less commissions and option premiums")}},
    {15, 17, 1, 17, "", "", {}},
    {15, 17, 17, 33, "3", "Bartering", {amount(11)}},
    {15, 17, 33, 49, "4", kFederalTax, {amount(12)}},
    {15, 17, 49, 80, "5", "Description", {text(13)}},
    {18, 20, 1, 26, "6", "Profit or (loss) realized in 1990", {loss(14)}},
    {18, 20, 26, 52, "7", "Unrealized profit or (loss) on open contracts at 12/31/89", {loss(15)}},
    {18, 20, 52, 80, "8", "Unrealized profit or (loss) on open contracts at 12/31/90", {loss(16)}},
    {21, 23, 1, 44, "9", "Aggregate profit or (loss)", {loss(17)}},
    {21, 23, 44, 80, "", kAccount, {text(18)}},
};
// clang-format on

// 1099-S (Form Type 8)
// clang-format off
constexpr StatementBox k1099SBoxes[] = {
    {6, 8, 1, 41, "", "TRANSFEROR'S name (first, middle, last)", {name()}},
    {6, 8, 41, 80, "", "FILER'S name, street address, city, state, and ZIP code", {payer()}},
    {9, 10, 1, 41, "", kStreet, {text(3)}},
    {9, 12, 41, 60, "", "FILER'S Federal identification number", {employerField(employer::kFedId)}},
    {9, 12, 60, 80, "", "TRANSFEROR'S identification number", {text(5)}},
    {11, 12, 1, 41, "", kCity, {text(4)}},
    {13, 16, 1, 35, "1", "Date of closing (MMDDYY)", {text(6)}},
    {13, 19, 35, 80, "3", "Address or legal description", {text(8), text(9), text(10), text(11)}},
    {17, 19, 1, 35, "2", "Gross proceeds", {amount(7)}},
    {20, 22, 1, 35, "", kAccount, {text(12)}},
    {20, 22, 35, 80, "4", "Transferor received or will receive property or services as part of the consideration",
     {mark(13, "")}},
};
// clang-format on

// 1098 (Form Type 9): the recipient is the payer of the interest, the employer
// the lender who received it.
constexpr StatementBox k1098Boxes[] = {
    {6, 8, 1, 41, "", "PAYER'S name (first, middle, last)", {name()}},
    {6, 8, 41, 80, "", "RECIPIENT'S name, street address, city, state, and ZIP code", {payer()}},
    {9, 10, 1, 41, "", kStreet, {text(3)}},
    {9, 12, 41, 60, "", "RECIPIENT'S Federal identification number", {employerField(employer::kFedId)}},
    {9, 12, 60, 80, "", "PAYER'S social security number", {text(5)}},
    {11, 12, 1, 41, "", kCity, {text(4)}},
    {13, 16, 1, 35, "1", "Mortgage interest received", {amount(6)}},
    // The picture gives box 2 its number only.
    {13, 19, 35, 80, "2", "", {text(7), text(8), text(9), text(10)}},
    {17, 19, 1, 35, "", "", {}},
    {20, 22, 1, 80, "", kAccount, {text(11)}},
};

// The order is the order down the sheet, and the index also picks the cached blank in the PDF
// writer, which has room for three copies to a form. Three copies at three to a sheet fill a page
// with one employee: each part is 792 / 3 = 264 points high. A fourth copy would fit neither the
// sheet nor that cache.
constexpr StatementCopy kW2Copies[] = {
    {"Copy B", "To be filed with employee's FEDERAL tax return"},
    {"Copy C", "For EMPLOYEE'S RECORDS"},
    {"Copy 2", "To be filed with employee's State, City, or Local income tax return"},
};
// Two copies at two to a sheet, so one recipient takes a whole page in parts of 792 / 2 = 396
// points. The number of copies must not exceed the form's perSheet, because the writer keeps the
// copies of one statement on one sheet.
constexpr StatementCopy kW2PCopies[] = {
    {"Copy B", "To be filed with recipient's FEDERAL tax return"},
    {"Copy C", "For RECIPIENT'S RECORDS"},
};
// A single copy at two to a sheet, shared by Form Types 3 to 8. Two recipients can thus stand on
// one page, the second below the cut line.
constexpr StatementCopy kRecipientCopy[] = {{"Copy B", "For Recipient"}};
// Form 1098 has its own legend because the person who gets the statement is the one who paid the
// interest. It is otherwise placed like the recipient's copy, one to a statement and two to a
// sheet.
constexpr StatementCopy kPayerCopy[] = {{"Copy B", "For Payer"}};

// clang-format off
constexpr StatementForm kForms[] = {
    {1, "Form W-2", "Wage and Tax Statement", kW2Copies, 3, kW2Boxes},
    {2, "Form W-2P", "Statement for Recipients of Annuities, Pensions, Retired Pay, or IRA Payments", kW2PCopies, 2,
     kW2PBoxes},
    {3, "Form 1099-MISC", "Statement for Recipients of Miscellaneous Income", kRecipientCopy, 2, k1099MiscBoxes},
    {4, "Form 1099-DIV", "Statement for Recipients of Dividends and Distributions", kRecipientCopy, 2,
     k1099DivBoxes},
    {5, "Form 1099-INT", "Statement for Recipients of Interest Income", kRecipientCopy, 2, k1099IntBoxes},
    {6, "Form 1099-R",
     "Statement for Recipients of Distributions From Profit-Sharing, IRAs, Retirement Plans, Insurance Contracts, etc.",
     kRecipientCopy, 2, k1099RBoxes},
    {7, "Form 1099-B",
     "Statement for Recipients of Proceeds From Real Estate, Broker, and Barter Exchange Transactions",
     kRecipientCopy, 2, k1099BBoxes},
    {8, "Form 1099-S", "Proceeds From Real Estate Transactions", kRecipientCopy, 2, k1099SBoxes},
    {9, "Form 1098", "Mortgage Interest Statement", kPayerCopy, 2, k1098Boxes},
};
// clang-format on

}  // namespace

// Looks the form up by position and returns a reference into the constant table, which stays valid
// for the whole run. Callers rely on that: a finished layout keeps pointers to the boxes and to
// their values, and would be left with dangling ones if the boxes were built for each call.
const StatementForm& statementForm(int formType) {
  // The upper limit comes from the table itself, so a form added to kForms is accepted without a
  // change here. With nine rows, 0 and 10 both throw. The cast keeps the comparison between signed
  // numbers. The PDF writer depends on this throw, as it calls here before it uses the type as an
  // index into its caches.
  if (formType < 1 || formType > static_cast<int>(std::size(kForms))) throw std::out_of_range("Form Type");
  // Form Type 1 is at index 0 and 9 at index 8. The row's own formType member is not compared, so
  // the rows of kForms have to stay in ascending order without gaps; two rows exchanged would
  // print one form's boxes for the other.
  return kForms[formType - 1];
}

}  // namespace formsmith
