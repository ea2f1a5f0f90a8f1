/*
 * Paints one screen row of labels from left to right in a single pass. Items for other rows are
 * dropped and the rest sorted by column, so a table may list its keys in any order. Overlaps then
 * show up as an item starting before the first unwritten column.
 */
#include "tui/legend.h"

#include <algorithm>
#include <stdexcept>

namespace formsmith {

void drawLegendRow(VideoMemory& v, int row, std::vector<LegendItem> items, const LegendColours& colours,
                   LegendFill fill) {
  std::erase_if(items, [row](const LegendItem& item) { return item.place.row != row; });
  std::stable_sort(items.begin(), items.end(),
                   [](const LegendItem& a, const LegendItem& b) { return a.place.col < b.place.col; });
  setColours(v, colours.bar);
  // With no items there is no first column to start from; a kBar row still goes on and is blanked
  // from end to end.
  if (items.empty() && fill == LegendFill::kBetween) return;
  int next = fill == LegendFill::kBar ? 1 : items.front().place.col;  // the first column not yet written
  v.locate(row, next);
  for (const LegendItem& item : items) {
    // The column after the text, so a text that fills the last cell ends at kCols + 1 and is still
    // accepted.
    const int end = item.place.col + static_cast<int>(item.text.size());
    if (item.place.col < next || end > VideoMemory::kCols + 1)
      throw std::logic_error("legend text out of place on row " + std::to_string(row) + ": " + item.text);
    v.padTo(item.place.col);
    if (item.place.highlighted) setColours(v, colours.highlight);
    v.print(item.text);
    setColours(v, colours.bar);
    next = end;
  }
  if (fill == LegendFill::kBar && next <= VideoMemory::kCols) v.padTo(VideoMemory::kCols + 1);
}

}  // namespace formsmith
