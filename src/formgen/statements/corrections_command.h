#pragma once
// formgen --corrections FILE: for every recipient whose form changed after it
// was printed, the corrected form on plain paper, one PDF for the data disk; the
// values drawn become the ones last printed.
#include <ostream>
#include <string>

#include "platform/drives.h"
#include "settings/shared_settings.h"

namespace formsmith {

// The exit status: 0 done; 1 nothing to correct (no file is written), refused or
// failed (the file and the printed values as they were); 2 for an employer
// number that is none. `employer` as typed, empty for every employer.
int correctionsCommand(const Drives& drives, SharedSettings& settings, const std::string& file,
                       const std::string& employer, std::ostream& out, std::ostream& err);

}  // namespace formsmith
