#pragma once
// A whole run of FORMGEN on a console.
#include "platform/console.h"
#include "platform/drives.h"
#include "settings/shared_settings.h"

namespace formsmith {

// Start-up, then the screens until the operator quits. Returns the exit code.
int runFormgen(Console& console, SharedSettings& settings, const Drives& drives);

}  // namespace formsmith
