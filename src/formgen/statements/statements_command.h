#pragma once
// formgen --statements FILE: every recipient's statement on plain paper, one PDF
// for the data disk, read without a screen and without changing the disk.
#include <ostream>
#include <string>
#include <string_view>

#include "platform/drives.h"
#include "settings/shared_settings.h"

namespace formsmith {

// The options as typed; empty when not given.
struct StatementsRequest {
  std::string file;      // --statements
  std::string employer;  // --employer: an employer's record number
  std::string form;      // --form: a Form Type by the name the CSV files use
};

// The exit status: 0 done; 1 nothing to print (no file is written), refused,
// failed (the file as it was), or some recipients left out (listed on err); 2
// when the options do not go together or a value is not one.
int statementsCommand(const Drives& drives, SharedSettings& settings, const StatementsRequest& request,
                      std::ostream& out, std::ostream& err);

// The Form Type of a name such as "W-2" or "1099-misc"; 0 when none has it.
int formTypeNamed(std::string_view name);

}  // namespace formsmith
