#pragma once
// The 18-row list window of the employer and recipient screens, its marker, and
// what the four moves of the selection (formgen/selection.h) show. The two lists
// differ only in what they count and in what a move inside the window shows of
// the new current record.
#include <functional>

#include "formgen/state/selection.h"
#include "formgen/ui/screen.h"
#include "platform/keys.h"

namespace formsmith {

// Column 1 of a list row: the green marker, or the frame side it replaced.
void writeListMarker(const Screen& screen, int row);
void eraseListMarker(const Screen& screen, int row);

// What a list shows of a move: the whole window again, or, after the marker
// moved within the window, the new current record's values.
struct ListView {
  std::function<void()> drawList;
  std::function<void()> showCurrent;
};

// Up, Down, PgUp or PgDn: the move of that key over a list of `count` records,
// with its sounds, and the marker and the view brought after it.
void listMove(const Screen& screen, ListSelection& list, int count, const ListView& view, const keys::KeyText& key);

// Draws the window around the current record: each live record's row through
// drawRow (with the cursor at column 2 of the row in the normal colours), blank
// rows past the count, and the marker at the current record, whose row the
// selection notes.
using ListRowDraw = std::function<void(int record, int row, bool current)>;
void drawListWindow(const Screen& screen, ListSelection& list, int count, const ListRowDraw& drawRow);

}  // namespace formsmith
