/*
 * The four pairs are all built from drawnColours, so the monochrome rule and the clamping sit in
 * one place.
 */
#include "settings/colour_roles.h"

#include <algorithm>

namespace formsmith {

int drawableColour(int colour) { return std::clamp(colour, 0, 15); }

DrawnColours drawnColours(const SharedSettings& s) {
  // A value other than 1 counts as monochrome: normal text and the empty bar are then both 7 on 0,
  // reverse and field text 0 on 7.
  if (s.colorDisplay != 1) return {7, 0, 0};
  return {drawableColour(s.foregroundColor), drawableColour(s.backgroundColor), drawableColour(s.fieldTextColor)};
}

ColourPair normalColours(const SharedSettings& s) {
  const DrawnColours c = drawnColours(s);
  return {c.foreground, c.background};
}
ColourPair reverseColours(const SharedSettings& s) {
  const DrawnColours c = drawnColours(s);
  return {c.background, c.foreground};
}
ColourPair fieldColours(const SharedSettings& s) {
  const DrawnColours c = drawnColours(s);
  return {c.fieldText, c.foreground};
}
ColourPair barColours(const SharedSettings& s) {
  const DrawnColours c = drawnColours(s);
  return {c.foreground, c.fieldText};
}

}  // namespace formsmith
