#pragma once
// The employer screen: the list of employers, its key loop and the legend drawn
// from the loop's keys.
#include "formgen/state/session.h"
#include "formgen/ui/screen.h"
#include "tui/key_table.h"

namespace formsmith {

// The whole screen drawn afresh, then its key loop.
Next showEmployerScreen(Session& session);
Next employerKeyLoop(Session& session);
// The keys of the employer screen's loop, in the order they are tried.
const KeyTable<Session, Next>& employerKeys();

// Rows 1 and 22.
void showEmployerBars(const Screen& screen);
// Rows 23 to 25.
void showEmployerLegend(const Screen& screen);
// Row 25.
void showEmployerStatusLine(const Screen& screen);

}  // namespace formsmith
