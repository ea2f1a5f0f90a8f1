#pragma once
// The employer screen: the list of employers, its moves and its key loop.
#include "formgen/formgen.h"
#include "formgen/manage/list_moves.h"

namespace formsmith {

Next showEmployerScreen(Formgen& g);
Next employerKeyLoop(Formgen& g);
void drawEmployerList(Formgen& g);
void showEmployerLegend(Formgen& g);
// Rows 1 and 22.
void showEmployerBars(Formgen& g);
void showEmployerStatusLine(Formgen& g);
void employerUp(Formgen& g);
void employerDown(Formgen& g);
void employerPageUp(Formgen& g);
void employerPageDown(Formgen& g);

}  // namespace formsmith
