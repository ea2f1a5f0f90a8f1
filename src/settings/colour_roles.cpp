#include "settings/colour_roles.h"

#include <algorithm>

namespace formsmith {

int drawableColour(int colour) { return std::clamp(colour, 0, 15); }

ColourPair normalColours(const SharedSettings& s) {
  return {drawableColour(s.foregroundColor), drawableColour(s.backgroundColor)};
}
ColourPair reverseColours(const SharedSettings& s) {
  return {drawableColour(s.backgroundColor), drawableColour(s.foregroundColor)};
}
ColourPair fieldColours(const SharedSettings& s) {
  return {drawableColour(s.fieldTextColor), drawableColour(s.foregroundColor)};
}
ColourPair barColours(const SharedSettings& s) {
  return {drawableColour(s.foregroundColor), drawableColour(s.fieldTextColor)};
}

void applyMonochromeRule(SharedSettings& s) {
  if (s.colorDisplay == 1) return;
  s.backgroundColor = 0;
  s.foregroundColor = 7;
}

}  // namespace formsmith
