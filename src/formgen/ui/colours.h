#pragma once
// The three colour pairs every FORMGEN screen is drawn in, built from the Shared
// Settings at each use since the operator's colours can change during a run.
#include "platform/video_memory.h"
#include "settings/shared_settings.h"

namespace formsmith {

struct ColourPair {
  int text;
  int background;
  bool operator==(const ColourPair&) const = default;
};

// Foreground Color on Background Color: the working area.
ColourPair normalColours(const SharedSettings& s);
// Background Color on Foreground Color: row 1 and rows 22 to 25.
ColourPair reverseColours(const SharedSettings& s);
// Field Text Color on Foreground Color: the characters of an edit bar.
ColourPair fieldColours(const SharedSettings& s);

// The empty part of an edit bar: Foreground Color on Field Text Color, which
// shows as a solid bar in the Foreground Color.
ColourPair barColours(const SharedSettings& s);

void setColours(VideoMemory& video, ColourPair pair);
void setNormalColours(VideoMemory& video, const SharedSettings& s);
void setReverseColours(VideoMemory& video, const SharedSettings& s);
void setFieldColours(VideoMemory& video, const SharedSettings& s);

}  // namespace formsmith
