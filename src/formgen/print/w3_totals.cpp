/*
 * Adds one form record's amounts to the Box Totals, each under its own field entry number.
 */
#include "formgen/print/w3_totals.h"

#include <stdexcept>

namespace formsmith {

namespace {
const int kW2Entries[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21};
const int kW2pEntries[] = {8, 10, 11, 12};
}  // namespace

void accumulateW3Totals(BoxTotals& totals, int formType, const Record& form) {
  // Checked before anything is added, so a refused Form Type leaves the totals unchanged.
  if (formType != 1 && formType != 2) throw std::out_of_range("W-3 form");
  const RecordLayout& layout = formLayout(formType);
  for (int entry : formType == 1 ? std::span<const int>(kW2Entries) : std::span<const int>(kW2pEntries))
    totals.add(entry, form.field(layout, entry));
}

}  // namespace formsmith
