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

// The "<n>" of a Form Type's key label, in the normal colours while it is chosen.
void showKeyLabel(const Screen& screen, int formType, bool chosen) {
  if (chosen)
    screen.normalColours();
  else
    screen.reverseColours();
  const LegendPlace p = kFormTypeKeyLabels[formType - 1].place;
  screen.video.printAt(p.row, p.col, "<" + std::to_string(formType) + ">");
}

enum class Chosen { kDone };

// What the choice changes: the marks for the job, and their key labels on the
// screen.
struct FormChoice {
  const Screen& screen;
  FormMarks& marks;
};

std::optional<Chosen> toggle(FormChoice& c, const KeyText& key) {
  const int t = key[0] - '0';
  c.marks.toggle(t);
  showKeyLabel(c.screen, t, c.marks.isSelected(t));
  return std::nullopt;
}

// The prompt on row 25 in the normal colours; digits toggle their types until F1.
const KeyTable<FormChoice, Chosen>& selectionKeys(bool limited) {
  static const KeyTable<FormChoice, Chosen> all = {
      {{25, 2}, " PRESS <1-9> FORM", digits('1', '9'), nullptr, toggle},
      {{25, 22}, "<F1> PRINT ", keysOf({keys::kF1}), nullptr, goTo<Chosen::kDone, FormChoice>},
  };
  static const KeyTable<FormChoice, Chosen> fromThree = {
      {{25, 2}, " PRESS <3-9> FORM", digits('3', '9'), nullptr, toggle},
      {{25, 23}, "<F1> PRINT ", keysOf({keys::kF1}), nullptr, goTo<Chosen::kDone, FormChoice>},
  };
  return limited ? fromThree : all;
}

}  // namespace

int formSelection(const Screen& screen, FormMarks& marks, bool limited) {
  const KeyTable<FormChoice, Chosen>& keys = selectionKeys(limited);
  const ColourPair normal = normalColours(screen.settings);
  FormChoice choice{screen, marks};
  runKeyLoop(keys, choice, [&] {
    clearStatusRows(screen, StatusRows::k25);
    drawLegendRow(screen.video, 25, legendItems(keys), {normal, normal}, LegendFill::kBetween);
    return screen.console.waitKey();
  });
  clearStatusRows(screen, StatusRows::k25);
  return marks.count();
}

void resetFormSelection(const Screen& screen) {
  // Rows 23 to 25 are redrawn by the menu; row 22 is the employer legend's.
  for (int t : {1, 5, 9}) showKeyLabel(screen, t, false);
  showPrintMenu(screen);
}

}  // namespace formsmith
