#pragma once
// formgen --export DIR and formgen --import FILE: the exchange files read and
// written without a screen, on the data drive of the settings.
#include <filesystem>
#include <ostream>

#include "platform/drives.h"
#include "settings/shared_settings.h"

namespace formsmith {

// Each returns the exit status: 0 done, 1 refused or failed (with the reason on err,
// and for an import the data disk unchanged).
int exportCommand(const Drives& drives, SharedSettings& settings, const std::filesystem::path& dir,
                  std::ostream& out, std::ostream& err);
int importCommand(const Drives& drives, SharedSettings& settings, const std::filesystem::path& file,
                  std::ostream& out, std::ostream& err);

}  // namespace formsmith
