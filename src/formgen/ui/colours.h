#pragma once
// Drawing in the colour roles: the current colours of the video memory set to a
// role's pair.
#include "platform/video_memory.h"
#include "settings/colour_roles.h"

namespace formsmith {

inline void setColours(VideoMemory& video, ColourPair pair) { video.setColours(pair.text, pair.background); }
inline void setNormalColours(VideoMemory& video, const SharedSettings& s) { setColours(video, normalColours(s)); }
inline void setReverseColours(VideoMemory& video, const SharedSettings& s) { setColours(video, reverseColours(s)); }
inline void setFieldColours(VideoMemory& video, const SharedSettings& s) { setColours(video, fieldColours(s)); }
inline void setBarColours(VideoMemory& video, const SharedSettings& s) { setColours(video, barColours(s)); }

}  // namespace formsmith
