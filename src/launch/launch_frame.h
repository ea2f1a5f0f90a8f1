#pragma once
// The pieces every LAUNCH screen is built from: the title bar, the double-line
// frame, the vendor footer, the work-area clearing, and the colour roles.
#include <string>

#include "platform/video_memory.h"
#include "settings/shared_settings.h"

namespace formsmith::launch {

// Prints text at a row and column, cut so that it never reaches the frame in
// column 80.
void printInFrame(VideoMemory& v, int row, int col, const std::string& text);

void titleBar(VideoMemory& v, const SharedSettings& s);
void drawFrame(VideoMemory& v);
// Leaves the colours black on white.
void drawFooter(VideoMemory& v);
void clearWorkArea(VideoMemory& v, const SharedSettings& s);

inline constexpr const char* kTitleBarText = "VELMAR SOFTWARE - FORMSMITH";
inline constexpr const char* kVendorLine =
    "   FORMSMITH 1.0   1990 W-2 / 1099 / 1098 RETURNS   (C) 1990 VELMAR SOFTWARE  ";

}  // namespace formsmith::launch
