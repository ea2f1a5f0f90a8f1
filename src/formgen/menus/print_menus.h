#pragma once
// The PRINT menu of the employer screen and the OTHER PRINTING menu of the
// recipient list, on rows 23 to 25, with their key loops.
#include "formgen/state/session.h"
#include "formgen/ui/screen.h"

namespace formsmith {

void showPrintMenu(const Screen& screen);
void showOtherPrintingMenu(Session& session);

// F3 on the employer screen: the PRINT menu until Esc, which leaves rows 23 to
// 25 to the employer screen's legend.
void printMenu(Session& session);
// F3 on the recipient screen: the OTHER PRINTING menu until Esc, which leaves
// rows 23 to 25 to the recipient screen's legend and status values.
void otherPrintingMenu(Session& session);

}  // namespace formsmith
