#pragma once
// Legends and bars: the texts of one screen row at their columns, the labels of
// a key table's rows among them. A row is drawn in one pass from its items in
// column order, the gaps between them blank.
#include <iterator>
#include <string>
#include <vector>

#include "platform/video_memory.h"
#include "settings/colour_roles.h"
#include "tui/key_table.h"

namespace formsmith {

struct LegendItem {
  LegendPlace place;
  std::string text;
};

enum class LegendFill {
  kBar,      // the whole row is the legend's: blanks before, between and after the items
  kBetween,  // only the gaps between the first item and the last are blanked
};

struct LegendColours {
  ColourPair bar;
  ColourPair highlight;  // items placed as highlighted
};

// Writes the items of screen row `row` (items placed on other rows are left
// out) in the bar colours, leaving them set and the cursor after the last cell
// written. Throws std::logic_error when two items overlap or one runs past the
// last column: a legend's layout is fixed, so that is a fault of its table.
void drawLegendRow(VideoMemory& v, int row, std::vector<LegendItem> items, const LegendColours& colours,
                   LegendFill fill);

// The labels of the table's rows that have a place on the screen.
template <class State, class Result>
std::vector<LegendItem> legendItems(const KeyTable<State, Result>& table) {
  std::vector<LegendItem> items;
  for (const auto& binding : table)
    if (binding.place.row != 0) items.push_back({binding.place, std::string(binding.label)});
  return items;
}

// The same with fixed texts and values of the screen beside them.
template <class State, class Result>
std::vector<LegendItem> legendItems(const KeyTable<State, Result>& table, std::vector<LegendItem> others) {
  std::vector<LegendItem> items = legendItems(table);
  items.insert(items.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
  return items;
}

}  // namespace formsmith
