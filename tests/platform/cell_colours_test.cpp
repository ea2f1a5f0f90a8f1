#include "platform/cell_colours.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace formsmith {
namespace {

TEST(CellColours, PaletteFollowsColoursAndPairs) {
  EXPECT_EQ(paletteFor(0, 0), 0);
  EXPECT_EQ(paletteFor(8, 64), 8);
  EXPECT_EQ(paletteFor(16, 256), 16);
  EXPECT_EQ(paletteFor(16, 64), 8);  // too few pairs for every bright combination
  EXPECT_EQ(paletteFor(256, 65536), 256);
  EXPECT_EQ(paletteFor(1 << 24, 65536), 1 << 24);
}

struct Case {
  int fg, bg, palette;
  CellLook look;
};

TEST(CellColours, MapsDosColoursToTheTerminal) {
  const Case cases[] = {
      // 16 or more colours: ANSI numbers, bright ones above 7, no bold.
      {7, 0, 16, {7, 0, 0, false, false}},
      {15, 1, 256, {15, 4, (15 ^ 7) * 16 + 1, false, false}},
      {1, 15, 16, {4, 15, (1 ^ 7) * 16 + 15, false, false}},
      {6, 3, 16, {3, 6, (6 ^ 7) * 16 + 3, false, false}},
      {12, 9, 16, {9, 12, (12 ^ 7) * 16 + 9, false, false}},
      {14, 4, 16, {11, 1, (14 ^ 7) * 16 + 4, false, false}},
      // 8 colours: a bright text colour is bold, a bright background its dark form.
      {15, 1, 8, {7, 4, 0 * 8 + 1, true, false}},
      {1, 15, 8, {4, 7, 6 * 8 + 7, false, false}},
      {10, 0, 8, {2, 0, 5 * 8 + 0, true, false}},
      {7, 0, 8, {7, 0, 0, false, false}},
      // Direct colour: dark colours by number, bright ones as RGB.
      {9, 0, 1 << 24, {0x5555ff, 0, (9 ^ 7) * 16, false, false}},
      {2, 14, 1 << 24, {2, 0xffff55, (2 ^ 7) * 16 + 14, false, false}},
      // No colours: reverse video where the background is the lighter.
      {7, 0, 0, {-1, -1, 0, false, false}},
      {0, 7, 0, {-1, -1, 0, false, true}},
      {15, 1, 0, {-1, -1, 0, true, false}},
      {1, 15, 0, {-1, -1, 0, false, true}},
      {14, 4, 0, {-1, -1, 0, true, false}},
      {0, 2, 0, {-1, -1, 0, false, true}},
      // ... and underline for blue on black, bold too when bright, as a monochrome
      // adapter shows it; not where the blue is a background.
      {1, 0, 0, {-1, -1, 0, false, false, true}},
      {9, 0, 0, {-1, -1, 0, true, false, true}},
      {1, 8, 0, {-1, -1, 0, false, true, false}},
      {0, 1, 0, {-1, -1, 0, false, true, false}},
      {1, 0, 16, {4, 0, (1 ^ 7) * 16, false, false, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cellLook(c.fg, c.bg, c.palette), c.look) << c.fg << " on " << c.bg << " with palette " << c.palette;
}

// Every combination needs a pair of its own, within the pairs the terminal has,
// or cells on screen would change colour when another combination is drawn.
TEST(CellColours, FixedPairsAreDistinctPerCombination) {
  for (int palette : {8, 16, 256}) {
    std::map<int, std::pair<int, int>> owner;
    for (int fg = 0; fg < 16; ++fg)
      for (int bg = 0; bg < 16; ++bg) {
        CellLook look = cellLook(fg, bg, palette);
        ASSERT_GE(look.pair, 0);
        ASSERT_LT(look.pair, fixedPairCount(palette));
        auto [it, fresh] = owner.emplace(look.pair, std::pair{look.fg, look.bg});
        EXPECT_TRUE(fresh || it->second == std::pair(look.fg, look.bg))
            << "pair " << look.pair << " shared by different colours, palette " << palette;
      }
    EXPECT_EQ(static_cast<int>(owner.size()), fixedPairCount(palette));
  }
}

}  // namespace
}  // namespace formsmith
