#include "platform/cell_colours.h"

namespace formsmith {

namespace {

// DOS 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The CGA colours, for terminals whose colour numbers above 7 are RGB values.
constexpr int kRgb[16] = {0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
                          0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff};

// Relative lightness of the CGA colours (Rec. 709 weights), for monochrome.
constexpr int kLightness[16] = {0, 12, 122, 134, 36, 48, 97, 170, 85, 97, 206, 218, 121, 133, 242, 255};

constexpr int kDirectColour = 257;

int terminalColour(int dos, int palette) {
  if (dos < 8) return kAnsi[dos];
  if (palette >= kDirectColour) return kRgb[dos];
  return 8 + kAnsi[dos - 8];
}

}  // namespace

int paletteFor(int terminalColours, int terminalPairs) {
  if (terminalColours >= 16 && terminalPairs >= 256) return terminalColours;
  if (terminalColours >= 8) return 8;
  return 0;
}

int fixedPairCount(int palette) { return palette == 0 ? 0 : palette == 8 ? 64 : 256; }

CellLook cellLook(int dosFg, int dosBg, int palette) {
  dosFg &= 15;
  dosBg &= 15;
  CellLook look;
  if (palette == 0) {
    look.reverse = kLightness[dosBg] > kLightness[dosFg];
    look.bold = !look.reverse && dosFg >= 8;
    look.underline = !look.reverse && (dosFg & 7) == 1 && (dosBg & 7) == 0;
    return look;
  }
  if (palette == 8) {
    look.bold = dosFg >= 8;
    dosFg &= 7;
    dosBg &= 7;
  }
  int n = palette == 8 ? 8 : 16;
  look.fg = terminalColour(dosFg, palette);
  look.bg = terminalColour(dosBg, palette);
  // Light grey (7) on black (0) comes out as 0, the pair ncurses starts with.
  look.pair = (dosFg ^ 7) * n + dosBg;
  return look;
}

}  // namespace formsmith
