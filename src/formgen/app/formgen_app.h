#pragma once
// A whole run of FORMGEN on a console.
#include "formgen/state/session.h"
#include "settings/shared_settings.h"

namespace formsmith {

// Start-up, then the screens until the operator quits. Returns the exit code.
int runFormgen(const Machine& machine, SharedSettings& settings);

}  // namespace formsmith
