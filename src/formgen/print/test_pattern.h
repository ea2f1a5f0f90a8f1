#pragma once
// The W-2 alignment test: one W-2 of fixed sample text at the positions of the
// regular W-2 layout, for lining up the stationery and the print offsets.
#include "formgen/print/job_steps.h"

namespace formsmith {

// OTHER PRINTING menu F4. Neither paused nor aborted once started.
void printW2Test(Formgen& g);

}  // namespace formsmith
