#pragma once
// The employer screen: the list of employers, its key loop and the legend drawn
// from the loop's keys.
#include "formgen/formgen.h"
#include "formgen/lists/employer_list.h"
#include "tui/key_table.h"

namespace formsmith {

// The whole screen drawn afresh, then its key loop.
Next showEmployerScreen(Formgen& g);
Next employerKeyLoop(Formgen& g);
// The keys of the employer screen's loop, in the order they are tried.
const KeyTable<Formgen, Next>& employerKeys();

// Rows 1 and 22.
void showEmployerBars(Formgen& g);
// Rows 23 to 25.
void showEmployerLegend(Formgen& g);
// Row 25.
void showEmployerStatusLine(Formgen& g);

}  // namespace formsmith
