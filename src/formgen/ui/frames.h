#pragma once
// The frames every FORMGEN screen stands in.
#include "platform/video_memory.h"
#include "settings/shared_settings.h"

namespace formsmith {

// Clears the screen, makes row 1 a bar in the reverse colours and draws the
// double-line frame on rows 2 to 21.
void mainFrame(VideoMemory& video, const SharedSettings& settings);
// The same with the frame's bottom side on row 15.
void shortFrame(VideoMemory& video, const SharedSettings& settings);

}  // namespace formsmith
