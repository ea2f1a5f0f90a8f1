#pragma once
// The list of employers on rows 3 to 20 with its bars and legend, as the
// employer screen and the PRINT menu show it, and its moves.
#include "formgen/formgen.h"
#include "formgen/lists/list_window.h"

namespace formsmith {

// The window of employers around the Current Employer: the selection state
// (record in hand, its ID, its Working Recipient Count) taken from the disk,
// then the rows drawn.
void drawEmployerList(Formgen& g);
void showEmployerLegend(Formgen& g);
// Rows 1 and 22.
void showEmployerBars(Formgen& g);
void showEmployerStatusLine(Formgen& g);
// The employer list as the list moves see it.
ListSelection employerSelection(Formgen& g);

}  // namespace formsmith
