/*
 * Checks the table that turns code page 437 bytes into Unicode glyphs, together with its inverse
 * and the UTF-8 conversions built on the same mapping. General properties are tested over the
 * whole byte range, and fixed pairs then pin down individual codes, so a consistent but shifted
 * table would still fail.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace formsmith {
namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

TEST(Cp437Table, EveryCodeHasAVisibleGlyph) {
  for (int b = 0; b < 256; ++b) {
    char32_t g = cp437::glyph(static_cast<uint8_t>(b));
    EXPECT_FALSE(isControl(g)) << "code " << b;
    EXPECT_FALSE(g >= 0xd800 && g <= 0xdfff) << "code " << b;
  }
}

TEST(Cp437Table, GlyphsAreDistinctAndMapBack) {
  std::set<char32_t> seen;
  // Code 0 is left out because it shows as a space, the glyph that maps back to 0x20; starting at
  // 0 would report a repeat.
  for (int b = 1; b < 256; ++b) {
    char32_t g = cp437::glyph(static_cast<uint8_t>(b));
    EXPECT_TRUE(seen.insert(g).second) << "code " << b << " repeats U+" << std::hex << static_cast<uint32_t>(g);
    EXPECT_EQ(cp437::fromUnicode(g), b) << "code " << b;
  }
}

TEST(Cp437Table, KnownGlyphs) {
  // clang-format off
  const std::pair<uint8_t, char32_t> table[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x03, U'♥'}, {0x16, U'▬'}, {0x18, U'↑'}, {0x19, U'↓'},
      {0x1b, U'←'}, {0x7f, U'⌂'}, {0x82, U'é'}, {0xb3, U'│'}, {0xc9, U'╔'}, {0xcd, U'═'},
      {0xdb, U'█'}, {0xe1, U'ß'}, {0xfe, U'■'}, {0xff, U'\u00a0'},
  };
  // clang-format on
  for (auto [code, g] : table) EXPECT_EQ(cp437::glyph(code), g) << "code " << int(code);
  EXPECT_EQ(cp437::fromUnicode(U' '), 0x20);
  EXPECT_FALSE(cp437::fromUnicode(U'€'));
}

TEST(Cp437Table, TheNamedGlyphsAreWhatTheirNamesSay) {
  using namespace cp437::glyphs;
  const std::pair<uint8_t, char32_t> named[] = {
      {kDoubleTopLeft, U'╔'},    {kDoubleTopRight, U'╗'},    {kDoubleBottomLeft, U'╚'}, {kDoubleBottomRight, U'╝'},
      {kDoubleHorizontal, U'═'}, {kDoubleVertical, U'║'},    {kSingleTopLeft, U'┌'},    {kSingleTopRight, U'┐'},
      {kSingleBottomLeft, U'└'}, {kSingleBottomRight, U'┘'}, {kSingleHorizontal, U'─'}, {kSingleVertical, U'│'},
      {kFullBlock, U'█'},
  };
  for (auto [code, g] : named) EXPECT_EQ(cp437::glyph(code), g) << "code " << int(code);
}

TEST(Cp437Table, Utf8RoundTrip) {
  std::string all;
  // Code 0 cannot survive the trip: it becomes a space, which comes back as 0x20.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(cp437::fromUtf8(cp437::toUtf8(all)), all);
  // Nine UTF-8 bytes or more shrink to five here, one byte for each character, with the space
  // unchanged between 0xbb and 0x82.
  EXPECT_EQ(cp437::fromUtf8("╔═╗ é"), "\xc9\xcd\xbb \x82");
}

}  // namespace
}  // namespace formsmith
