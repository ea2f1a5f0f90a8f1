/*
 * Keeps a grid of character cells that can be reached as adapter bytes (poke, peek), as single
 * cells (at) or as running text. Text output goes through put(), which takes the current colours
 * and moves the cursor that locate() and newline() set. While print() or padTo() runs, the cursor
 * row may stand at kRows + 1 to mark a full screen; both bring it back to kRows before they
 * return.
 */
#include "platform/video_memory.h"

#include <stdexcept>

#include "platform/cp437.h"

namespace formsmith {

VideoMemory::VideoMemory() { clear(); }

Cell& VideoMemory::at(int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) throw std::out_of_range("screen cell");
  ++changes_;
  return cells_[(row - 1) * kCols + (col - 1)];
}

const Cell& VideoMemory::at(int row, int col) const { return const_cast<VideoMemory*>(this)->at(row, col); }

void VideoMemory::poke(int offset, uint8_t value) {
  if (offset < 0 || offset >= kBytes) return;  // the adapter ignores writes past its block
  ++changes_;
  Cell& c = cells_[offset / 2];
  if (offset % 2 == 0) {
    c.ch = value;
  } else {
    // The background gets three bits here and bit 7 goes to blink: 0x9F gives text 15, background
    // 1, blinking. A bright background can't come in by this way.
    c.fg = value & 0x0F;
    c.bg = (value >> 4) & 0x07;
    c.blink = (value & 0x80) != 0;
  }
}

uint8_t VideoMemory::peek(int offset) const {
  if (offset < 0 || offset >= kBytes) return 0;
  const Cell& c = cells_[offset / 2];
  if (offset % 2 == 0) return c.ch;
  // The byte has no room for a background above 7, so it shares bit 7 with blink: text 7 on
  // background 12 reads as 0xC7, which poke() would take as a blinking 7 on 4.
  return static_cast<uint8_t>((c.fg & 0x0F) | ((c.bg & 0x07) << 4) | ((c.blink || c.bg > 7) ? 0x80 : 0));
}

void VideoMemory::setColours(int text, int background) {
  // Out-of-range numbers wrap as the adapter's bit fields would.
  text_ = text & 31;
  background_ = background & 15;
}

void VideoMemory::locate(int row, int col) {
  ++changes_;
  row_ = row < 1 ? 1 : (row > kRows ? kRows : row);
  col_ = col < 1 ? 1 : (col > kCols ? kCols : col);
}

void VideoMemory::put(uint8_t ch) {
  // Set by the write to the last cell, so the rest of a long text is dropped instead of
  // overwriting that cell again and again.
  if (row_ > kRows) return;  // past the last cell: the screen never scrolls
  ++changes_;
  Cell& c = cells_[(row_ - 1) * kCols + (col_ - 1)];
  c.ch = ch;
  c.fg = text_ & 15;
  c.bg = background_;
  c.blink = text_ >= 16;
  if (++col_ > kCols) {
    if (row_ < kRows) {
      col_ = 1;
      ++row_;
    } else {
      col_ = kCols;  // stays on the last cell rather than scrolling
      row_ = kRows + 1;
    }
  }
}

void VideoMemory::print(std::string_view bytes) {
  for (char ch : bytes) put(static_cast<uint8_t>(ch));
  if (row_ > kRows) row_ = kRows;
}

void VideoMemory::printAt(int row, int col, std::string_view bytes) {
  locate(row, col);
  print(bytes);
}

void VideoMemory::padTo(int col) {
  if (col > kCols + 1) col = kCols + 1;
  int startRow = row_;
  // Padding to kCols + 1 fills the row and wraps the cursor to column 1 of the next one; the row
  // check ends the loop there, as col_ < col would hold again.
  while (row_ == startRow && col_ < col && row_ <= kRows) {
    bool last = (row_ == kRows && col_ == kCols);
    put(' ');
    if (last) break;
  }
  if (row_ > kRows) row_ = kRows;
}

void VideoMemory::newline() {
  ++changes_;
  if (row_ < kRows) ++row_;
  col_ = 1;
}

void VideoMemory::clear() {
  ++changes_;
  for (Cell& c : cells_)
    c = Cell{' ', static_cast<uint8_t>(text_ & 15), static_cast<uint8_t>(background_), text_ >= 16};
  row_ = 1;
  col_ = 1;
}

std::string VideoMemory::rowText(int row) const { return text(row, 1, kCols); }

std::string VideoMemory::text(int row, int col, int length) const {
  std::string s;
  // Stops at the right edge: text(1, 78, 10) returns three characters.
  for (int i = 0; i < length && col + i <= kCols; ++i) s.push_back(static_cast<char>(at(row, col + i).ch));
  return s;
}

void pokeDoubleFrame(VideoMemory& video, int top, int bottom) {
  using namespace cp437::glyphs;
  constexpr int kLast = VideoMemory::kCols;
  // Rows off the screen need no check: row 26 gives offset 4000, which poke() ignores.
  video.poke(VideoMemory::offsetOf(top, 1), kDoubleTopLeft);
  video.poke(VideoMemory::offsetOf(top, kLast), kDoubleTopRight);
  video.poke(VideoMemory::offsetOf(bottom, 1), kDoubleBottomLeft);
  video.poke(VideoMemory::offsetOf(bottom, kLast), kDoubleBottomRight);
  for (int col = 2; col < kLast; ++col) {
    video.poke(VideoMemory::offsetOf(top, col), kDoubleHorizontal);
    video.poke(VideoMemory::offsetOf(bottom, col), kDoubleHorizontal);
  }
  for (int row = top + 1; row < bottom; ++row) {
    video.poke(VideoMemory::offsetOf(row, 1), kDoubleVertical);
    video.poke(VideoMemory::offsetOf(row, kLast), kDoubleVertical);
  }
}

}  // namespace formsmith
