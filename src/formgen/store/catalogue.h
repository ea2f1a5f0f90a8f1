#pragma once
// The constant form catalogue: names, record lengths, field counts, and where
// every entry field sits on its screen, read from the field tables.
#include <span>
#include <string_view>

#include "formgen/store/field_tables.h"

namespace formsmith {

struct FormInfo {
  std::string_view name;  // exactly 9 characters
  int recordLength;
  int fieldCount;
  std::span<const Field> fields;  // the form's rows of the field tables
  ScreenPosition companyName;
  // Entry 1 .. fieldCount (the Field Layout Table's rows).
  const Field& field(int entry) const;
  ScreenPosition companyNamePosition() const { return companyName; }
};

bool isFormType(int formType);
// The Form Name of a Form Type as lists show it: nine blanks for a number that
// is no Form Type (an index record a damaged disk holds).
std::string_view formNameOrBlanks(int formType);
// Form Type 1..9.
const FormInfo& formInfo(int formType);
// Employer Screen Table, entries 1..12.
const Field& employerScreenField(int entry);
// The 1099-B's profits or losses (boxes 6 to 9): the only amounts of a form that
// are below zero for a loss.
constexpr bool isProfitOrLoss(int formType, int entry) {
  return formType == 7 && entry >= formField(7, "profit_loss_1990").entry &&
         entry <= formField(7, "aggregate_profit_loss").entry;
}
// Form Check Column, Form Types 3..9.
int formCheckColumn(int formType);

}  // namespace formsmith
