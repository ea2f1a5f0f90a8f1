#pragma once
// The operator's choice of Form Types that the 1096 and the summaries share: a
// digit toggles its type, its key label in the menu shows the choice, F1 ends.
#include "formgen/print/form_marks.h"
#include "formgen/ui/screen.h"

namespace formsmith {

// limited: only Form Types 3 to 9 may be chosen. Returns how many are chosen;
// the key labels show the marks until Reset Form Selection.
int formSelection(const Screen& screen, FormMarks& marks, bool limited);
// After the job: the key labels as unchosen and the PRINT menu rows redrawn.
void resetFormSelection(const Screen& screen);

}  // namespace formsmith
