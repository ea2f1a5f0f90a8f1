#pragma once
// The 18-row list window of the employer and recipient screens, its marker and
// its four moves. The two lists differ only in what they count and in what a
// move inside the window shows of the new current record.
#include <functional>

#include "formgen/session.h"

namespace formsmith {

inline constexpr int kListRows = 18;
inline constexpr int kFirstListRow = 3;
inline constexpr int kLastListRow = 20;

// The first record of the window: 1 while the current record is below 19, else
// the current record itself.
inline int listWindowFirst(int current) { return current < kListRows + 1 ? 1 : current; }

// Column 1 of a list row: the green marker, or the frame side it replaced.
void writeListMarker(const Screen& screen, int row);
void eraseListMarker(const Screen& screen, int row);

struct ListSelection {
  int& current;  // record number, 0 when the list is empty
  int& row;      // screen row of the marker
  int count;
  void (*drawList)(Session&);     // the whole window again
  void (*showCurrent)(Session&);  // after the marker moved within the window
};

void listUp(Session& session, const ListSelection& s);
void listDown(Session& session, const ListSelection& s);
void listPageUp(Session& session, const ListSelection& s);
void listPageDown(Session& session, const ListSelection& s);
// Up, Down, PgUp or PgDn: the move of that key.
void listMove(Session& session, const ListSelection& s, const keys::KeyText& key);

// Draws the window around the current record: each live record's row through
// drawRow (with the cursor at column 2 of the row in the normal colours), blank
// rows past the count, and the marker at the current record, whose row is noted
// in s.row.
using ListRowDraw = std::function<void(int record, int row, bool current)>;
void drawListWindow(const Screen& screen, const ListSelection& s, const ListRowDraw& drawRow);

}  // namespace formsmith
