#include "formgen/menus/form_selection.h"

#include <algorithm>
#include <string>

#include "formgen/lists/employer_list.h"
#include "formgen/menus/print_menus.h"
#include "formgen/print/printer_control.h"
#include "formgen/store/catalogue.h"
#include "tui/key_table.h"
#include "tui/legend.h"

namespace formsmith {

namespace {

using keys::KeyText;

bool& mark(Formgen& g, int formType) { return g.printJob.summaryMarks[formType - 1]; }

// The "<n>" of a Form Type's key label, in the normal colours while it is chosen.
void showKeyLabel(Formgen& g, int formType, bool chosen) {
  if (chosen) g.normalColours();
  else g.reverseColours();
  const LegendPlace p = kFormTypeKeyLabels[formType - 1].place;
  g.video.printAt(p.row, p.col, "<" + std::to_string(formType) + ">");
}

enum class Chosen { kDone };

std::optional<Chosen> toggle(Formgen& g, const KeyText& key) {
  const int t = key[0] - '0';
  mark(g, t) = !mark(g, t);
  showKeyLabel(g, t, mark(g, t));
  return std::nullopt;
}

// The prompt on row 25 in the normal colours; digits toggle their types until F1.
const KeyTable<Formgen, Chosen>& selectionKeys(bool limited) {
  static const KeyTable<Formgen, Chosen> all = {
      {{25, 2}, " PRESS <1-9> FORM", digits('1', '9'), nullptr, toggle},
      {{25, 22}, "<F1> PRINT ", keysOf({keys::kF1}), nullptr, goTo<Chosen::kDone, Formgen>},
  };
  static const KeyTable<Formgen, Chosen> fromThree = {
      {{25, 2}, " PRESS <3-9> FORM", digits('3', '9'), nullptr, toggle},
      {{25, 23}, "<F1> PRINT ", keysOf({keys::kF1}), nullptr, goTo<Chosen::kDone, Formgen>},
  };
  return limited ? fromThree : all;
}

}  // namespace

int formSelection(Formgen& g, bool limited) {
  const KeyTable<Formgen, Chosen>& keys = selectionKeys(limited);
  const ColourPair normal = normalColours(g.settings);
  runKeyLoop(keys, g, [&] {
    clearStatusRows(g, StatusRows::k25);
    drawLegendRow(g.video, 25, legendItems(keys), {normal, normal}, LegendFill::kBetween);
    return g.console.waitKey();
  });
  clearStatusRows(g, StatusRows::k25);
  return static_cast<int>(std::count(std::begin(g.printJob.summaryMarks), std::end(g.printJob.summaryMarks), true));
}

void resetFormSelection(Formgen& g) {
  std::fill(std::begin(g.printJob.summaryMarks), std::end(g.printJob.summaryMarks), false);
  // Rows 23 to 25 are redrawn by the menu; row 22 is the employer legend's.
  for (int t : {1, 5, 9}) showKeyLabel(g, t, false);
  showPrintMenu(g);
}

}  // namespace formsmith
