#pragma once
// How the 16 DOS colours of a cell look on a terminal: its colour numbers (ANSI
// order, which differs from the DOS order), bold for a bright text colour where
// the terminal has only 8; and where it has none (or NO_COLOR), attributes only,
// as a monochrome adapter shows them: bold for bright, reverse video for a light
// background, underline for blue (1 or 9) on black.
namespace formsmith {

struct CellLook {
  int fg = -1, bg = -1;  // terminal colour numbers; -1 on a terminal without colours
  // A fixed colour pair for this fg/bg, so every combination has a pair of its own
  // even where the terminal has exactly 64. Pair 0 is light grey on black.
  int pair = 0;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  bool operator==(const CellLook&) const = default;
};

// The palette to draw with on a terminal with this many colours and pairs: 0 (no
// colours), 8 (bright text shown bold, bright backgrounds dark), or the terminal's
// own count when it has 16 or more and pairs for every combination.
int paletteFor(int terminalColours, int terminalPairs);

// The number of pairs the fixed numbering uses with that palette.
int fixedPairCount(int palette);

CellLook cellLook(int dosFg, int dosBg, int palette);

}  // namespace formsmith
