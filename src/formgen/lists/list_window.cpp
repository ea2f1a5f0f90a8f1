#include "formgen/lists/list_window.h"

#include "platform/cp437.h"

namespace formsmith {

namespace {

int pageOf(int record) { return (record + kListRows - 1) / kListRows; }

// A move that changes the window: the list is drawn afresh around the new record.
void moveAndRedraw(Formgen& g, const ListSelection& s, int newCurrent, bool drain) {
  moveClick(g.console);
  eraseListMarker(g, s.row);
  s.current = newCurrent;
  s.drawList(g);
  if (drain) g.console.drainKeyboard();
}

// A move inside the window: only the marker's two cells and the status values.
void stepWithinWindow(Formgen& g, const ListSelection& s, int delta) {
  moveClick(g.console);
  eraseListMarker(g, s.row);
  s.row += delta;
  s.current += delta;
  writeListMarker(g, s.row);
  s.showCurrent(g);
  g.console.drainKeyboard();
}

}  // namespace

void writeListMarker(Formgen& g, int row) {
  setColours(g.video, colours::kListMarker);
  g.video.printAt(row, 1, std::string(1, cp437::byte(cp437::glyphs::kFullBlock)));
  g.normalColours();
}

void eraseListMarker(Formgen& g, int row) {
  if (row < kFirstListRow || row > kLastListRow) return;
  g.normalColours();
  g.video.printAt(row, 1, std::string(1, cp437::byte(cp437::glyphs::kDoubleVertical)));
}

void listUp(Formgen& g, const ListSelection& s) {
  if (s.current <= 1) return limitTone(g.console);
  if (s.row < kFirstListRow) s.row = kFirstListRow;
  if (s.row == kFirstListRow) return moveAndRedraw(g, s, s.current - 1, true);
  stepWithinWindow(g, s, -1);
}

void listDown(Formgen& g, const ListSelection& s) {
  if (s.current >= s.count) return limitTone(g.console);
  if (s.row == kLastListRow) return moveAndRedraw(g, s, s.current + 1, true);
  stepWithinWindow(g, s, +1);
}

void listPageUp(Formgen& g, const ListSelection& s) {
  const int p = pageOf(s.current);
  if (p - 1 < 1) return limitTone(g.console);
  moveAndRedraw(g, s, kListRows * (p - 1), true);
}

void listPageDown(Formgen& g, const ListSelection& s) {
  const int p = pageOf(s.current);
  if (s.current == 0 || kListRows * p + 1 > s.count) return limitTone(g.console);
  moveAndRedraw(g, s, kListRows * p + 1, false);  // the one move not followed by Drain Keyboard
}

void listMove(Formgen& g, const ListSelection& s, const keys::KeyText& key) {
  if (key == keys::kUp) listUp(g, s);
  else if (key == keys::kDown) listDown(g, s);
  else if (key == keys::kPgUp) listPageUp(g, s);
  else if (key == keys::kPgDn) listPageDown(g, s);
}

void drawListWindow(Formgen& g, const ListSelection& s, const ListRowDraw& drawRow) {
  const int first = listWindowFirst(s.current);
  for (int i = 0; i < kListRows; ++i) {
    const int r = first + i, row = kFirstListRow + i;
    g.normalColours();
    if (r > s.count) {
      g.video.printAt(row, 2, std::string(78, ' '));
      continue;
    }
    const bool current = r == s.current;
    if (current) {
      writeListMarker(g, row);
      s.row = row;
    }
    g.video.locate(row, 2);
    drawRow(r, row, current);
  }
}

}  // namespace formsmith
