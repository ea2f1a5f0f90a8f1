#pragma once
// Reading the employer and recipient lists off the screen.
#include <string>

#include "support/formgen_harness.h"

namespace formsmith::testing {

// The row whose column 1 holds the green marker; 0 when none does.
inline int markerRow(Harness& h) {
  for (int r = 3; r <= 20; ++r) {
    const Cell& c = h.video().at(r, 1);
    if (c.ch == 219 && c.fg == 2 && c.bg == 0) return r;
  }
  return 0;
}

// The record number shown at column 2 of a list row ("" for a blank row).
inline std::string shownNumber(Harness& h, int row) {
  std::string t = h.text(row, 2, 5);
  return t.substr(0, t.find(' '));
}

// The number on the last filled list row.
inline std::string lastShownNumber(Harness& h) {
  int last = 3;
  while (last < 20 && !shownNumber(h, last + 1).empty()) ++last;
  return shownNumber(h, last);
}

}  // namespace formsmith::testing
