#pragma once
// The title screen: the frame and the product name in block letters.
#include <array>
#include <string>

#include "launch/launch_context.h"

namespace formsmith::launch {

// The block letters as CP437 bytes: FORM in five lines from row 3, column 5, in
// yellow; SMITH in three lines from row 9, column 12, in cyan.
const std::array<std::string, 5>& titleFormLines();
const std::array<std::string, 3>& titleSmithLines();

// Draws the title screen and waits for Enter; every other key is ignored.
void showTitleScreen(LaunchContext& ctx);

}  // namespace formsmith::launch
