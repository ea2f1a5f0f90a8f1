#include "formgen/ui/bars.h"

#include <algorithm>

namespace formsmith {

void writeBar(VideoMemory& v, int row, std::initializer_list<BarItem> items) {
  v.locate(row, 1);
  int next = 1;  // the column after the last text written
  for (const BarItem& item : items) {
    v.padTo(item.col);
    v.print(item.text);
    next = std::max(next, item.col) + static_cast<int>(item.text.size());
  }
  if (next <= VideoMemory::kCols) v.padTo(VideoMemory::kCols + 1);
}

}  // namespace formsmith
