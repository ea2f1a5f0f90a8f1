#include "formgen/ui/frames.h"

#include "settings/colour_roles.h"

namespace formsmith {

namespace {

void frame(VideoMemory& v, const SharedSettings& s, int bottomRow) {
  setNormalColours(v, s);
  v.clear();
  setReverseColours(v, s);
  v.locate(1, 1);
  v.print(" ");
  v.padTo(81);
  setNormalColours(v, s);
  // Character bytes only: the attributes keep the normal colours of the clearing.
  pokeDoubleFrame(v, 2, bottomRow);
}

}  // namespace

void mainFrame(VideoMemory& video, const SharedSettings& settings) { frame(video, settings, 21); }
void shortFrame(VideoMemory& video, const SharedSettings& settings) { frame(video, settings, 15); }

}  // namespace formsmith
