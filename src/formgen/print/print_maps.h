#pragma once
// Where every value of a form goes on the pre-printed stationery: one table per
// layout, read by the one printing routine of form_printing.h.
#include <span>

namespace formsmith {

enum class PrintSource : unsigned char {
  kEntry,     // an Entry Buffer entry as loaded for printing (1-5 recipient, 6.. form)
  kEmployer,  // a field of the Current Employer's record, by its entry number
  kNameLine,  // first name and last name, each trimmed, joined by one blank
  kMark,      // the check-box "X" of the marker entry; the item's column is the base
};

struct PrintItem {
  int line;  // from 1, the first line after the Page Top Check
  int column;  // added to the Horizontal Offset
  PrintSource source;
  int entry;  // entry number (kEntry, kEmployer, kMark)
  int width;  // the stored field's width (the name line: its longest)
  int cut = 0;  // when not 0, only this many characters of the value are printed
};

// How a check-box marker m becomes the position p of its column base + step × p.
enum class MarkPositions : unsigned char {
  kW2,   // p = m; the Subtotal marker 100 gives 6
  kW2P,  // p = m for 1..3; 100 gives 4; any other m of 4 or more gives m + 2
};

struct PrintLayout {
  int lines;  // lines of one block
  std::span<const PrintItem> items;  // in line order, left to right
  int markStep;
  MarkPositions markPositions;
  // The condensed W-2: every item again at column + copyShift on the same line,
  // and the block printed `blocks` times with blockGap empty lines between.
  int copyShift = 0;
  int blocks = 1;
  int blockGap = 0;
};

// Form Type 1..9; for the W-2 the regular layout.
const PrintLayout& printLayout(int formType);
const PrintLayout& condensedW2Layout();

// The column of the "X" for marker m (0 when nothing is marked).
int markColumn(const PrintLayout& layout, int base, int marker);

}  // namespace formsmith
