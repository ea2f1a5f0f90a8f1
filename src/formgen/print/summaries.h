#pragma once
// The summary sheets: per employer, a section per chosen Form Type with one line
// per recipient and the section's totals, on 132-column condensed lines.
#include "formgen/formgen.h"

namespace formsmith {

// PRINT menu F4. Ends with the PRINT menu rows drawn again.
void printSummaries(Formgen& g);

}  // namespace formsmith
