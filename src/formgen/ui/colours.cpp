#include "formgen/ui/colours.h"

namespace formsmith {

ColourPair normalColours(const SharedSettings& s) { return {s.foregroundColor, s.backgroundColor}; }
ColourPair reverseColours(const SharedSettings& s) { return {s.backgroundColor, s.foregroundColor}; }
ColourPair fieldColours(const SharedSettings& s) { return {s.fieldTextColor, s.foregroundColor}; }

void setColours(VideoMemory& video, ColourPair pair) { video.setColours(pair.text, pair.background); }
void setNormalColours(VideoMemory& video, const SharedSettings& s) { setColours(video, normalColours(s)); }
void setReverseColours(VideoMemory& video, const SharedSettings& s) { setColours(video, reverseColours(s)); }
void setFieldColours(VideoMemory& video, const SharedSettings& s) { setColours(video, fieldColours(s)); }

}  // namespace formsmith
