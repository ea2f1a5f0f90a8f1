#pragma once
// After a form job of the menus (a Form Run, OTHER PRINTING F1): the forms it
// printed kept as printed, for the check and the corrections.
#include "formgen/print/print_outcome.h"
#include "formgen/state/session.h"

namespace formsmith {

// Keeps the outcome's forms; nothing for another job, a preview, or when none
// was printed. The forms went out whatever happens here, so a FORMSMTH.PRT that
// cannot be written never fails the job: a beep, and the window title says so
// until the next key.
void keepPrintedForms(Session& session, const PrintOutcome& outcome);

}  // namespace formsmith
