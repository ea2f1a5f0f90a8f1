#include "formgen/lists/list_window.h"

#include "platform/cp437.h"

namespace formsmith {

namespace {

int pageOf(int record) { return (record + kListRows - 1) / kListRows; }

// A move that changes the window: the list is drawn afresh around the new record.
void moveAndRedraw(Session& session, const ListSelection& s, int newCurrent, bool drain) {
  moveClick(session.screen.console);
  eraseListMarker(session.screen, s.row);
  s.current = newCurrent;
  s.drawList(session);
  if (drain) session.screen.console.drainKeyboard();
}

// A move inside the window: only the marker's two cells and the status values.
void stepWithinWindow(Session& session, const ListSelection& s, int delta) {
  moveClick(session.screen.console);
  eraseListMarker(session.screen, s.row);
  s.row += delta;
  s.current += delta;
  writeListMarker(session.screen, s.row);
  s.showCurrent(session);
  session.screen.console.drainKeyboard();
}

}  // namespace

void writeListMarker(const Screen& screen, int row) {
  setColours(screen.video, colours::kListMarker);
  screen.video.printAt(row, 1, std::string(1, cp437::byte(cp437::glyphs::kFullBlock)));
  screen.normalColours();
}

void eraseListMarker(const Screen& screen, int row) {
  if (row < kFirstListRow || row > kLastListRow) return;
  screen.normalColours();
  screen.video.printAt(row, 1, std::string(1, cp437::byte(cp437::glyphs::kDoubleVertical)));
}

void listUp(Session& session, const ListSelection& s) {
  if (s.current <= 1) return limitTone(session.screen.console);
  if (s.row < kFirstListRow) s.row = kFirstListRow;
  if (s.row == kFirstListRow) return moveAndRedraw(session, s, s.current - 1, true);
  stepWithinWindow(session, s, -1);
}

void listDown(Session& session, const ListSelection& s) {
  if (s.current >= s.count) return limitTone(session.screen.console);
  if (s.row == kLastListRow) return moveAndRedraw(session, s, s.current + 1, true);
  stepWithinWindow(session, s, +1);
}

void listPageUp(Session& session, const ListSelection& s) {
  const int p = pageOf(s.current);
  if (p - 1 < 1) return limitTone(session.screen.console);
  moveAndRedraw(session, s, kListRows * (p - 1), true);
}

void listPageDown(Session& session, const ListSelection& s) {
  const int p = pageOf(s.current);
  if (s.current == 0 || kListRows * p + 1 > s.count) return limitTone(session.screen.console);
  moveAndRedraw(session, s, kListRows * p + 1, false);  // the one move not followed by Drain Keyboard
}

void listMove(Session& session, const ListSelection& s, const keys::KeyText& key) {
  if (key == keys::kUp) listUp(session, s);
  else if (key == keys::kDown) listDown(session, s);
  else if (key == keys::kPgUp) listPageUp(session, s);
  else if (key == keys::kPgDn) listPageDown(session, s);
}

void drawListWindow(const Screen& screen, const ListSelection& s, const ListRowDraw& drawRow) {
  const int first = listWindowFirst(s.current);
  for (int i = 0; i < kListRows; ++i) {
    const int r = first + i, row = kFirstListRow + i;
    screen.normalColours();
    if (r > s.count) {
      screen.video.printAt(row, 2, std::string(78, ' '));
      continue;
    }
    const bool current = r == s.current;
    if (current) {
      writeListMarker(screen, row);
      s.row = row;
    }
    screen.video.locate(row, 2);
    drawRow(r, row, current);
  }
}

}  // namespace formsmith
