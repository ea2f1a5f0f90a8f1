#pragma once
// Where every value of a form goes on the pre-printed stationery: one layout per
// form, of the print items every job prints through (print_items.h).
#include "formgen/print/print_items.h"

namespace formsmith {

// Form Type 1..9; for the W-2 the regular layout. The items print the Entry
// Buffer loaded for printing and the Current Employer's record.
const PrintLayout& printLayout(int formType);
const PrintLayout& condensedW2Layout();

}  // namespace formsmith
