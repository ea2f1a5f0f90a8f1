#pragma once
// The Disks-Required screen: how many diskettes of each size the data of a number
// of employers and recipients will need.
#include <string_view>

#include "launch/launch_context.h"

namespace formsmith::launch {

struct DisksRequired {
  int disks360k = 0;
  int disks720k = 0;
  int disks1200k = 0;
  bool operator==(const DisksRequired&) const = default;
};

// From the two typed texts, each read as its leading number.
DisksRequired disksRequired(std::string_view employers, std::string_view recipients);

// Runs the screen until key "2"; the work area is left cleared.
void runDisksRequired(LaunchContext& ctx);

}  // namespace formsmith::launch
