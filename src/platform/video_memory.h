#pragma once
// The 80x25 text screen as the display adapter held it, plus the cursor and the
// current colours that text output uses.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace formsmith {

// One screen cell. The colours are kept whole (rather than folded into an
// attribute byte) because a bright background and blinking text can both occur.
struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;  // 0..15
  uint8_t bg = 0;  // 0..15
  bool blink = false;
  bool operator==(const Cell&) const = default;
};

class VideoMemory {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kBytes = kRows * kCols * 2;

  VideoMemory();

  // Rows and columns count from 1. A cell taken for writing counts as a change.
  Cell& at(int row, int col);
  const Cell& at(int row, int col) const;

  // Byte view of the adapter: even offsets are characters, odd ones attributes
  // (text colour in bits 0-3, background in bits 4-6, blink in bit 7).
  void poke(int offset, uint8_t value);
  // The offset of the character byte of cell (row, col).
  static constexpr int offsetOf(int row, int col) { return (row - 1) * kCols * 2 + (col - 1) * 2; }
  uint8_t peek(int offset) const;

  // Text output: colours stay set until changed,
  // text goes to the cursor, and the cursor ends after the text.
  // A text colour of 16..31 is the colour 16 lower, blinking.
  void setColours(int text, int background);
  int textColour() const { return text_; }
  int backgroundColour() const { return background_; }
  void locate(int row, int col);
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  void print(std::string_view bytes);
  void printAt(int row, int col, std::string_view bytes);
  // Blanks in the current colours from the cursor up to (not including) col.
  void padTo(int col);
  void newline();
  // Every cell a blank in the current colours; cursor home.
  void clear();

  // Whether the hardware cursor is shown, and where (for terminals that show it).
  void showCursor(bool on) {
    cursorVisible_ = on;
    ++changes_;
  }
  bool cursorVisible() const { return cursorVisible_; }

  // Counts every call that may have changed a cell or the cursor, so a terminal
  // that is up to date need not be brought up to date again.
  uint64_t changes() const { return changes_; }

  // Row text as raw CP437 bytes (for tests and diagnostics).
  std::string rowText(int row) const;
  std::string text(int row, int col, int length) const;

 private:
  void put(uint8_t ch);
  std::array<Cell, kRows * kCols> cells_{};
  int text_ = 7, background_ = 0;
  int row_ = 1, col_ = 1;
  bool cursorVisible_ = false;
  uint64_t changes_ = 0;
};

// The double-line frame around the full width from row `top` to row `bottom`,
// poked into the character bytes only: the cells keep their colours.
void pokeDoubleFrame(VideoMemory& video, int top, int bottom);

}  // namespace formsmith
