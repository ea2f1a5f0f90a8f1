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
  const int bottom = (bottomRow - 1) * 160;
  v.poke(160, 201);
  v.poke(318, 187);
  v.poke(bottom, 200);
  v.poke(bottom + 158, 188);
  for (int off = 162; off <= 316; off += 2) {
    v.poke(off, 205);
    v.poke(off + bottom - 160, 205);
  }
  for (int off = 320; off < bottom; off += 160) {
    v.poke(off, 186);
    v.poke(off + 158, 186);
  }
}

}  // namespace

void mainFrame(VideoMemory& video, const SharedSettings& settings) { frame(video, settings, 21); }
void shortFrame(VideoMemory& video, const SharedSettings& settings) { frame(video, settings, 15); }

}  // namespace formsmith
