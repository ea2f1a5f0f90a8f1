#include "formgen/ui/colours.h"

#include <algorithm>

namespace formsmith {

namespace {
// A GEN.DAT written by hand may hold any number; drawing wraps nothing into a
// blinking or unintended colour, the settings themselves stay as they are.
int shown(int colour) { return std::clamp(colour, 0, 15); }
}  // namespace

ColourPair normalColours(const SharedSettings& s) { return {shown(s.foregroundColor), shown(s.backgroundColor)}; }
ColourPair reverseColours(const SharedSettings& s) { return {shown(s.backgroundColor), shown(s.foregroundColor)}; }
ColourPair fieldColours(const SharedSettings& s) { return {shown(s.fieldTextColor), shown(s.foregroundColor)}; }
ColourPair barColours(const SharedSettings& s) { return {shown(s.foregroundColor), shown(s.fieldTextColor)}; }

void setColours(VideoMemory& video, ColourPair pair) { video.setColours(pair.text, pair.background); }
void setNormalColours(VideoMemory& video, const SharedSettings& s) { setColours(video, normalColours(s)); }
void setReverseColours(VideoMemory& video, const SharedSettings& s) { setColours(video, reverseColours(s)); }
void setFieldColours(VideoMemory& video, const SharedSettings& s) { setColours(video, fieldColours(s)); }

}  // namespace formsmith
