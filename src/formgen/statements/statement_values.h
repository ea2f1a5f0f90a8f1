#pragma once
// The values a statement shows, taken from a recipient's records as they are
// stored: texts trimmed, amounts with two decimals, check boxes marked or not.
#include <cstdint>
#include <string>
#include <string_view>

#include "formgen/statements/statement_forms.h"

namespace formsmith {

// The three records of one recipient's statement.
struct StatementRecords {
  std::string_view employer;  // its employer's record
  std::string_view index;     // its Recipient Index record
  std::string_view form;      // its form record
};

// The text of a value (line `part` of a value that takes several) in the PC
// character set; empty when it shows nothing: an empty text, an amount of zero.
std::string valueText(int formType, const StatementValue& value, int part, const StatementRecords& records);
// Whether the marker of a check box marks it: a kChoice when its digit is the
// marker's, a kMark when anything but a blank is typed into the marker.
bool isMarked(int formType, const StatementValue& value, const StatementRecords& records);

// An amount in whole cents as it is written on a statement: "1234.50", "-3.00",
// and "(3.00)" for a loss shown in parentheses.
std::string amountText(int64_t cents, bool lossInParentheses);

}  // namespace formsmith
