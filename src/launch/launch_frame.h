#pragma once
// The pieces every LAUNCH screen is built from: the title bar, the double-line
// frame, the vendor footer, the work-area clearing, and the colour roles.
#include "platform/video_memory.h"
#include "settings/shared_settings.h"

namespace formsmith::launch {

// Colours as they may be drawn. GEN.DAT can hold any 16-bit number; a colour
// outside 0..15 is drawn as the nearest one inside, so nothing is ever drawn in a
// wrapped or blinking colour by accident.
int drawableColour(int colour);

// Foreground Color on Background Color.
void setNormalColours(VideoMemory& v, const SharedSettings& s);
// Background Color on Foreground Color (title bar, status texts).
void setReverseColours(VideoMemory& v, const SharedSettings& s);
// Field Text Color on Foreground Color (text inside an edit bar).
void setFieldColours(VideoMemory& v, const SharedSettings& s);
// Foreground Color on Field Text Color (the empty part of an edit bar).
void setBarFillColours(VideoMemory& v, const SharedSettings& s);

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
