// The screen as text output leaves it: where text lands, in which colours, and
// the adapter's byte view of the same cells.
#include "platform/video_memory.h"

#include <gtest/gtest.h>

#include <tuple>

namespace formsmith {
namespace {

auto look(const Cell& c) { return std::tuple(int(c.ch), int(c.fg), int(c.bg), c.blink); }

// An attribute byte: text colour in bits 0-3, background in bits 4-6, blink in
// bit 7; read back as it was poked.
TEST(VideoMemory, AttributeBytesSetTheColoursAndReadBack) {
  const struct {
    uint8_t attribute;
    int fg, bg;
    bool blink;
  } cases[] = {
      {0x1F, 15, 1, false},
      {0x9E, 14, 1, true},
      {0x70, 0, 7, false},
      {0xF0, 0, 7, true},
  };
  for (const auto& c : cases) {
    VideoMemory v;
    v.poke(VideoMemory::offsetOf(2, 3), 'A');
    v.poke(VideoMemory::offsetOf(2, 3) + 1, c.attribute);
    EXPECT_EQ(look(v.at(2, 3)), std::tuple('A', c.fg, c.bg, c.blink)) << int(c.attribute);
    EXPECT_EQ(v.peek(VideoMemory::offsetOf(2, 3) + 1), c.attribute);
  }
  // A bright background has no bit of its own: it reads as blinking, as the
  // adapter shows it.
  VideoMemory v;
  v.at(1, 1) = {'x', 7, 12, false};
  EXPECT_EQ(v.peek(1), 0x07 | 0x40 | 0x80);
}

TEST(VideoMemory, TextTakesTheCurrentColours) {
  const struct {
    int text, background;
    int fg, bg;
    bool blink;
  } cases[] = {
      {15, 1, 15, 1, false},
      {16, 1, 0, 1, true},  // 16 and up: 16 lower, blinking
      {23, 4, 7, 4, true},
      {33, 17, 1, 1, false},  // wrapped as the adapter's bits would
  };
  for (const auto& c : cases) {
    VideoMemory v;
    v.setColours(c.text, c.background);
    v.printAt(4, 4, "T");
    EXPECT_EQ(look(v.at(4, 4)), std::tuple('T', c.fg, c.bg, c.blink)) << c.text << " on " << c.background;
    v.clear();
    EXPECT_EQ(look(v.at(25, 80)), std::tuple(' ', c.fg, c.bg, c.blink)) << c.text << " on " << c.background;
  }
}

// Text wraps at column 80, never scrolls, and a place off the screen is its
// nearest cell.
TEST(VideoMemory, TextStaysOnTheScreen) {
  VideoMemory v;
  v.printAt(1, 79, "ABC");
  EXPECT_EQ(v.text(1, 79, 2), "AB");
  EXPECT_EQ(v.text(2, 1, 1), "C");

  v.printAt(25, 79, "WXYZ");  // the last two are dropped
  EXPECT_EQ(v.text(25, 79, 2), "WX");
  EXPECT_EQ(v.text(1, 1, 1), " ");
  v.print("Q");  // the cursor stayed on the last cell
  EXPECT_EQ(v.text(25, 80, 1), "Q");

  v.printAt(30, 90, "E");
  EXPECT_EQ(v.text(25, 80, 1), "E");
  v.printAt(0, 0, "H");
  EXPECT_EQ(v.text(1, 1, 1), "H");

  v.locate(25, 5);
  v.newline();
  v.print("N");
  EXPECT_EQ(v.text(25, 1, 1), "N");
  EXPECT_EQ(v.rowText(25).size(), 80u);
  EXPECT_EQ(v.text(25, 78, 5), " WE");  // read up to column 80, no further
}

}  // namespace
}  // namespace formsmith
