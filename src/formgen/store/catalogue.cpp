#include "formgen/store/catalogue.h"

#include <stdexcept>

namespace formsmith {

namespace {

const ScreenField kEmployerScreen[12] = {
    {4, 3, 30, 1},
    {7, 3, 30, 1},
    {8, 3, 30, 1},
    {4, 47, 12, 1},
    {7, 47, 12, 1},
    {10, 47, 12, 1},
    {12, 3, 1, 1},
    {13, 47, 12, 2},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {4, 66, 7, 1},
    {7, 64, 12, 1},
};

const ScreenField kForm1Screen[34] = {
    {5, 7, 14, 1},  // First (and middle) name
    {5, 23, 19, 1},  // Last name
    {8, 7, 30, 1},  // Street address
    {10, 7, 30, 1},  // City, state and ZIP code
    {5, 46, 11, 1},  // Identification number
    {5, 69, 7, 1},  // Control number
    {8, 46, 1, 1},  // Box 6 marker
    {11, 46, 10, 2},  // Allocated tips
    {11, 66, 10, 2},  // Advance EIC payment
    {13, 7, 10, 2},  // Federal income tax withheld
    {13, 25, 10, 2},  // Wages, tips, other compensation
    {13, 46, 10, 2},  // Social security tax withheld
    {13, 66, 10, 2},  // Social security wages
    {16, 7, 10, 2},  // Social security tips
    {16, 25, 10, 2},  // Nonqualified plans
    {16, 46, 10, 2},  // Dependent care benefits
    {16, 66, 10, 2},  // Fringe benefits
    {18, 7, 11, 1},  // Box 17 description
    {18, 25, 10, 2},  // Box 17 amount
    {18, 46, 11, 1},  // Box 18 description
    {18, 64, 10, 2},  // Box 18 amount
    {21, 5, 10, 2},  // State income tax, first line
    {21, 21, 10, 2},  // State wages, first line
    {21, 37, 2, 1},  // State, first line
    {21, 44, 10, 2},  // Local income tax, first line
    {21, 58, 10, 2},  // Local wages, first line
    {21, 72, 7, 1},  // Name of locality, first line
    {23, 5, 10, 2},  // State income tax, second line
    {23, 21, 10, 2},  // State wages, second line
    {23, 37, 2, 1},  // State, second line
    {23, 44, 10, 2},  // Local income tax, second line
    {23, 58, 10, 2},  // Local wages, second line
    {23, 72, 7, 1},  // Name of locality, second line
    {2, 65, 0, 0},  // Company Name Position
};

const ScreenField kForm2Screen[15] = {
    {6, 5, 14, 1},  // First (and middle) name
    {6, 22, 19, 1},  // Last name
    {9, 5, 30, 1},  // Street address
    {11, 5, 30, 1},  // City, state and ZIP code
    {6, 45, 11, 1},  // Identification number
    {6, 68, 7, 1},  // Control number
    {9, 44, 1, 1},  // Box 7 marker
    {12, 44, 12, 2},  // State income tax withheld
    {12, 65, 2, 1},  // State name
    {15, 4, 12, 2},  // Gross annuity, pension, etc.
    {15, 28, 12, 2},  // Taxable amount
    {15, 58, 12, 2},  // Federal income tax withheld
    {18, 5, 14, 1},  // Box 13 text
    {18, 23, 16, 1},  // Distribution code
    {18, 62, 0, 0},  // Company Name Position
};

const ScreenField kForm3Screen[19] = {
    {5, 4, 14, 1},  // First (and middle) name
    {5, 21, 19, 1},  // Last name
    {8, 4, 30, 1},  // Street address
    {10, 4, 30, 1},  // City, state and ZIP code
    {8, 44, 11, 1},  // Identification number
    {11, 44, 12, 2},  // Federal income tax withheld
    {13, 4, 30, 1},  // Account number
    {16, 4, 12, 2},  // Rents
    {16, 21, 12, 2},  // Royalties
    {16, 38, 12, 2},  // Prizes and awards
    {16, 58, 12, 2},  // Fishing boat proceeds
    {19, 4, 12, 2},  // Medical and health care payments
    {19, 28, 12, 2},  // Nonemployee compensation
    {19, 55, 12, 2},  // Substitute payments
    {21, 43, 1, 1},  // Box 9 marker
    {21, 67, 12, 2},  // Crop insurance proceeds
    {23, 30, 12, 2},  // State income tax withheld
    {23, 65, 12, 1},  // State/payer number
    {5, 44, 0, 0},  // Company Name Position
};

const ScreenField kForm4Screen[17] = {
    {7, 4, 14, 1},  // First (and middle) name
    {7, 21, 19, 1},  // Last name
    {10, 4, 30, 1},  // Street address
    {12, 4, 30, 1},  // City, state and ZIP code
    {10, 44, 11, 1},  // Identification number
    {13, 44, 12, 2},  // Federal income tax withheld
    {15, 4, 30, 1},  // Account number
    {15, 68, 12, 2},  // Gross dividends
    {18, 5, 12, 2},  // Ordinary dividends
    {18, 22, 12, 2},  // Capital gain distributions
    {18, 39, 12, 2},  // Nontaxable distributions
    {18, 59, 12, 2},  // Investment expenses
    {21, 4, 12, 2},  // Foreign tax paid
    {21, 27, 13, 1},  // Foreign country
    {21, 47, 12, 2},  // Cash liquidation distributions
    {21, 64, 12, 2},  // Noncash liquidation distributions
    {7, 44, 0, 0},  // Company Name Position
};

const ScreenField kForm5Screen[14] = {
    {7, 4, 14, 1},  // First (and middle) name
    {7, 21, 19, 1},  // Last name
    {10, 4, 30, 1},  // Street address
    {12, 4, 30, 1},  // City, state and ZIP code
    {10, 44, 11, 1},  // Identification number
    {15, 4, 12, 2},  // Interest earnings
    {15, 23, 12, 2},  // Early withdrawal penalty
    {15, 55, 12, 2},  // Interest on U.S. savings bonds
    {18, 4, 12, 2},  // Federal income tax withheld
    {18, 34, 12, 2},  // Foreign tax paid
    {18, 58, 13, 1},  // Foreign country
    {21, 4, 30, 1},  // Account number
    {21, 47, 13, 1},  // Payer's routing number
    {7, 44, 0, 0},  // Company Name Position
};

const ScreenField kForm6Screen[18] = {
    {6, 4, 14, 1},  // First (and middle) name
    {6, 21, 19, 1},  // Last name
    {9, 4, 30, 1},  // Street address
    {11, 4, 30, 1},  // City, state and ZIP code
    {9, 44, 11, 1},  // Identification number
    {12, 44, 12, 2},  // Federal income tax withheld
    {14, 4, 30, 1},  // Account number
    {17, 4, 12, 2},  // Gross distribution
    {17, 21, 12, 2},  // Taxable amount
    {17, 38, 12, 2},  // Capital gain included in box 2
    {17, 58, 12, 2},  // Employee contributions
    {20, 4, 12, 2},  // Net unrealized appreciation
    {20, 28, 13, 1},  // Distribution code
    {20, 55, 12, 2},  // Other, amount
    {20, 71, 3, 1},  // Other, percentage (the 3 columns before "%" in box 8)
    {23, 4, 5, 1},  // Percentage of total distribution
    {23, 26, 12, 2},  // State income tax withheld
    {6, 44, 0, 0},  // Company Name Position
};

const ScreenField kForm7Screen[19] = {
    {6, 4, 14, 1},  // First (and middle) name
    {6, 21, 19, 1},  // Last name
    {9, 4, 30, 1},  // Street address
    {11, 4, 30, 1},  // City, state and ZIP code
    {9, 44, 11, 1},  // Identification number
    {14, 5, 6, 1},  // Date of sale
    {14, 21, 12, 1},  // CUSIP number
    {14, 39, 12, 2},  // Stocks, bonds, etc.
    {13, 58, 1, 1},  // Marker "Gross proceeds"
    {14, 58, 1, 1},  // Marker "Less comm & premium"
    {17, 20, 12, 2},  // Bartering
    {17, 36, 12, 2},  // Federal income tax withheld
    {17, 52, 26, 1},  // Description
    {20, 4, 12, 2},  // Profit or loss realized in 1990
    {20, 40, 12, 2},  // Unrealized profit or loss on open contracts at 12/31/89
    {20, 66, 12, 2},  // Unrealized profit or loss on open contracts at 12/31/90
    {23, 14, 12, 2},  // Aggregate profit or loss
    {23, 47, 30, 1},  // Account number
    {6, 44, 0, 0},  // Company Name Position
};

const ScreenField kForm8Screen[14] = {
    {7, 4, 14, 1},  // First (and middle) name
    {7, 21, 19, 1},  // Last name
    {10, 4, 30, 1},  // Street address
    {12, 4, 30, 1},  // City, state and ZIP code
    {10, 44, 11, 1},  // Identification number
    {15, 4, 6, 1},  // Date of closing, MMDDYY
    {19, 4, 12, 2},  // Gross proceeds
    {15, 39, 26, 1},  // Address or legal description, line 1
    {16, 39, 26, 1},  // Address or legal description, line 2
    {17, 39, 26, 1},  // Address or legal description, line 3
    {18, 39, 26, 1},  // Address or legal description, line 4
    {22, 3, 30, 1},  // Account number
    {22, 77, 1, 1},  // Box 4 marker
    {7, 44, 0, 0},  // Company Name Position
};

const ScreenField kForm9Screen[12] = {
    {7, 4, 14, 1},  // First (and middle) name
    {7, 21, 19, 1},  // Last name
    {10, 4, 30, 1},  // Street address
    {12, 4, 30, 1},  // City, state and ZIP code
    {10, 44, 11, 1},  // Identification number
    {15, 4, 12, 2},  // Mortgage interest received
    {15, 39, 26, 1},  // Box 2 text, line 1
    {16, 39, 26, 1},  // Box 2 text, line 2
    {17, 39, 26, 1},  // Box 2 text, line 3
    {18, 39, 26, 1},  // Box 2 text, line 4
    {22, 3, 30, 1},  // Account number
    {7, 44, 0, 0},  // Company Name Position
};

const FormInfo kForms[kFormTypes] = {
    {"W-2      ", 252, 33, kForm1Screen}, {"W-2P     ", 88, 14, kForm2Screen},
    {"1099-MISC", 165, 18, kForm3Screen}, {"1099-DIV ", 151, 16, kForm4Screen},
    {"1099-INT ", 116, 13, kForm5Screen}, {"1099-R   ", 147, 17, kForm6Screen},
    {"1099-B   ", 160, 18, kForm7Screen}, {"1099-S   ", 153, 13, kForm8Screen},
    {"1098     ", 146, 11, kForm9Screen},
};

// Form Types 3..9.
constexpr int kFormCheckColumns[7] = {47, 30, 41, 63, 24, 68, 13};
constexpr int kSummaryTotalCounts[kFormTypes] = {8, 4, 8, 8, 5, 8, 7, 1, 1};

}  // namespace

bool isFormType(int formType) { return formType >= 1 && formType <= kFormTypes; }

const FormInfo& formInfo(int formType) {
  if (!isFormType(formType)) throw std::out_of_range("Form Type");
  return kForms[formType - 1];
}

const ScreenField& employerScreenField(int entry) {
  if (entry < 1 || entry > 12) throw std::out_of_range("employer screen entry");
  return kEmployerScreen[entry - 1];
}

int formCheckColumn(int formType) {
  if (formType < 3 || formType > 9) throw std::out_of_range("Form Type");
  return kFormCheckColumns[formType - 3];
}

int summaryTotalCount(int formType) {
  formInfo(formType);  // range check
  return kSummaryTotalCounts[formType - 1];
}

}  // namespace formsmith
