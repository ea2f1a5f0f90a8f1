#pragma once
// The 18-row list window of the employer and recipient screens, its marker and
// its four moves. The two lists differ only in what they count and in what a
// move inside the window shows of the new current record.
#include <functional>

#include "formgen/formgen.h"

namespace formsmith {

inline constexpr int kListRows = 18;
inline constexpr int kFirstListRow = 3;
inline constexpr int kLastListRow = 20;

// The first record of the window: 1 while the current record is below 19, else
// the current record itself.
inline int listWindowFirst(int current) { return current < kListRows + 1 ? 1 : current; }

// Column 1 of a list row: the green marker, or the frame side it replaced.
void writeListMarker(Formgen& g, int row);
void eraseListMarker(Formgen& g, int row);

struct ListSelection {
  int& current;  // record number, 0 when the list is empty
  int& row;      // screen row of the marker
  int count;
  void (*drawList)(Formgen&);     // the whole window again
  void (*showCurrent)(Formgen&);  // after the marker moved within the window
};

void listUp(Formgen& g, const ListSelection& s);
void listDown(Formgen& g, const ListSelection& s);
void listPageUp(Formgen& g, const ListSelection& s);
void listPageDown(Formgen& g, const ListSelection& s);
// Up, Down, PgUp or PgDn: the move of that key.
void listMove(Formgen& g, const ListSelection& s, const keys::KeyText& key);

// Draws the window around the current record: each live record's row through
// drawRow (with the cursor at column 2 of the row in the normal colours), blank
// rows past the count, and the marker at the current record, whose row is noted
// in s.row.
using ListRowDraw = std::function<void(int record, int row, bool current)>;
void drawListWindow(Formgen& g, const ListSelection& s, const ListRowDraw& drawRow);

}  // namespace formsmith
