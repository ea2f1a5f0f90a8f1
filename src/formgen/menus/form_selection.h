#pragma once
// The operator's choice of Form Types that the 1096 and the summaries share: a
// digit toggles its type, its key label in the menu shows the choice, F1 ends.
#include "formgen/state/session.h"
#include "formgen/ui/screen.h"

namespace formsmith {

// limited: only Form Types 3 to 9 may be chosen. Returns how many are chosen; the
// marks stay set until Reset Form Selection.
int formSelection(const Screen& screen, PrintJobState& job, bool limited);
// All marks back to 0, the key labels and the PRINT menu rows redrawn.
void resetFormSelection(const Screen& screen, PrintJobState& job);

}  // namespace formsmith
