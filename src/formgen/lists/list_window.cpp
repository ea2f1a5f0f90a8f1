/*
 * Moves the selection in a list and redraws as little as the move allows. listMove lets the
 * ListSelection decide what a key does, then either redraws the window or shifts the marker in
 * column 1. drawListWindow goes through every list row, leaves the text to the caller's function,
 * and reports the marked row back to the selection.
 */
#include "formgen/lists/list_window.h"

#include <optional>

#include "platform/cp437.h"

namespace formsmith {

void writeListMarker(const Screen& screen, int row) {
  setColours(screen.video, colours::kListMarker);
  screen.video.printAt(row, 1, std::string(1, cp437::byte(cp437::glyphs::kFullBlock)));
  screen.normalColours();
}

void eraseListMarker(const Screen& screen, int row) {
  // A row outside the list is ignored, so nothing else on the screen is overwritten.
  if (row < kFirstListRow || row > kLastListRow) return;
  screen.normalColours();
  screen.video.printAt(row, 1, std::string(1, cp437::byte(cp437::glyphs::kDoubleVertical)));
}

namespace {

std::optional<ListMove> moveOf(ListSelection& list, int count, const keys::KeyText& key) {
  if (key == keys::kUp) return list.up();
  if (key == keys::kDown) return list.down(count);
  if (key == keys::kPgUp) return list.pageUp();
  if (key == keys::kPgDn) return list.pageDown(count);
  return std::nullopt;
}

}  // namespace

void listMove(const Screen& screen, ListSelection& list, int count, const ListView& view, const keys::KeyText& key) {
  // This already changes the list: from here list.row() is the new row, and the old one is known
  // only from move.fromRow.
  const std::optional<ListMove> moved = moveOf(list, count, key);
  // A key that is not one of the four moves has no effect, not even a tone.
  if (!moved) return;
  const ListMove& move = *moved;
  if (move.kind == ListMove::Kind::kRefused) return limitTone(screen.console);
  moveClick(screen.console);
  // Needed before a full redraw too, as drawListWindow writes the new marker but does not erase an
  // old one.
  eraseListMarker(screen, move.fromRow);
  if (move.kind == ListMove::Kind::kNewWindow) {
    view.drawList();
  } else {
    // Only the marker's two cells and the new current record's values.
    writeListMarker(screen, list.row());
    view.showCurrent();
  }
  if (move.drain) screen.console.drainKeyboard();
}

void drawListWindow(const Screen& screen, ListSelection& list, int count, const ListRowDraw& drawRow) {
  const int first = list.windowFirst();
  for (int i = 0; i < kListRows; ++i) {
    const int r = first + i, row = kFirstListRow + i;
    screen.normalColours();
    if (r > count) {
      // Blanks columns 2 to 79, so rows left from a fuller window disappear.
      screen.video.printAt(row, 2, std::string(78, ' '));
      continue;
    }
    const bool current = r == list.current();
    if (current) {
      writeListMarker(screen, row);
      list.markedAt(row);
    }
    screen.video.locate(row, 2);
    drawRow(r, row, current);
  }
}

}  // namespace formsmith
