#pragma once
// The employer screen: the list of employers and its key loop.
#include "formgen/formgen.h"
#include "formgen/lists/employer_list.h"
#include "tui/key_table.h"

namespace formsmith {

// The whole screen drawn afresh, then its key loop.
Next showEmployerScreen(Formgen& g);
Next employerKeyLoop(Formgen& g);
// The keys of the employer screen's loop, in the order they are tried.
const KeyTable<Formgen, Next>& employerKeys();

}  // namespace formsmith
