#pragma once
// Rows 23 to 25 of the PRINT menu, which every PRINT menu job draws again when it
// ends.
#include "formgen/formgen.h"

namespace formsmith {

void showPrintMenu(Formgen& g);

}  // namespace formsmith
