#pragma once
// The employer screen: the list of employers, its moves and its key loop.
#include "formgen/formgen.h"
#include "formgen/manage/list_moves.h"
#include "formgen/ui/key_table.h"

namespace formsmith {

// The whole screen drawn afresh, then its key loop.
Next showEmployerScreen(Formgen& g);
Next employerKeyLoop(Formgen& g);
// The keys of the employer screen's loop, in the order they are tried.
const KeyTable<Formgen, Next>& employerKeys();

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
