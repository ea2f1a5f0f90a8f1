#pragma once
// formgen --check: the data disk checked before printing, without a screen and
// without writing to it.
#include <ostream>
#include <string>
#include <string_view>

#include "platform/drives.h"
#include "settings/shared_settings.h"

namespace formsmith {

// A check as the command line asks for it.
struct CheckRequest {
  bool asked = false;                       // --check
  int employer = 0;                         // --employer N; 0 for every employer
  bool csv = false;                         // --format=csv rather than --format=text
  bool limited = false, formatted = false;  // --employer, --format given

  bool ask() { return asked = true; }
  bool limitTo(std::string_view number, std::string* error);
  bool format(std::string_view name, std::string* error);
  bool any() const { return asked || limited || formatted; }
};

// Runs the check, the report to out. The exit status: 0 when nothing worse than
// a warning was found; 1 when an error was, or the disk could not be checked (the
// reason on err); 2 for options that do not go together or an employer the disk
// does not hold. `alone`: no other command (export, import, script) was asked for.
int checkCommand(const Drives& drives, SharedSettings settings, const CheckRequest& request, bool alone,
                 std::ostream& out, std::ostream& err);

}  // namespace formsmith
