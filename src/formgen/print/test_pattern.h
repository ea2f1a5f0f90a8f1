#pragma once
// The W-2 alignment test: one W-2 of fixed sample text at the positions of the
// regular W-2 layout, for lining up the stationery and the print offsets.
#include "formgen/print/print_outcome.h"
#include "formgen/state/session.h"

namespace formsmith {

// Neither paused nor aborted once started.
PrintOutcome testPatternJob(Printer& printer);

}  // namespace formsmith
