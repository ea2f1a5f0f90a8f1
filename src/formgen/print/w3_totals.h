#pragma once
// The Box Totals a W-2 or W-2P adds for every form (entries like the Entry Buffer).
#include "formgen/print/box_totals.h"
#include "formgen/store/record_layouts.h"

namespace formsmith {

// Form Type 1 (W-2: boxes 7 to 16, the box 17 and box 18 amounts) or 2 (W-2P:
// state tax, gross annuity, taxable amount, federal tax), from the form record.
void accumulateW3Totals(BoxTotals& totals, int formType, const Record& form);

}  // namespace formsmith
