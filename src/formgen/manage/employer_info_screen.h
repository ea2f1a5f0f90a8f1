#pragma once
// The employer information screen: adds employers (F1, one after another in the
// Add Chain) or changes the Current Employer (F2), by the Last Command Key.
#include "formgen/state/session.h"

namespace formsmith {

Next employerInformationScreen(Session& session);

}  // namespace formsmith
