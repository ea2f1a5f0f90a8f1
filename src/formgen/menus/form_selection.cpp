#include "formgen/menus/form_selection.h"

#include <algorithm>
#include <string>

#include "formgen/menus/print_menus.h"
#include "formgen/print/printer_control.h"
#include "formgen/store/catalogue.h"

namespace formsmith {

namespace {
struct Place {
  int row, col;
};
// Where the PRINT menu and the employer legend show the key label of each type.
constexpr Place kLabelPlaces[kFormTypes] = {{22, 52}, {23, 52}, {24, 52}, {25, 52}, {22, 62},
                                            {23, 62}, {24, 62}, {25, 62}, {22, 72}};

bool& mark(Formgen& g, int formType) { return g.printJob.summaryMarks[formType - 1]; }

void showKeyLabel(Formgen& g, int formType, bool chosen) {
  if (chosen) g.normalColours();
  else g.reverseColours();
  const Place p = kLabelPlaces[formType - 1];
  g.video.printAt(p.row, p.col, "<" + std::to_string(formType) + ">");
}
}  // namespace

int formSelection(Formgen& g, bool limited) {
  const int first = limited ? 3 : 1;
  for (;;) {
    clearStatusRows(g, StatusRows::k25);
    g.normalColours();
    g.video.printAt(25, 2, limited ? " PRESS <3-9> FORM    <F1> PRINT " : " PRESS <1-9> FORM   <F1> PRINT ");
    const keys::KeyText key = g.console.waitKey();
    if (key == keys::kF1) break;
    if (key.size() == 1 && key[0] >= '0' + first && key[0] <= '9') {
      const int t = key[0] - '0';
      mark(g, t) = !mark(g, t);
      showKeyLabel(g, t, mark(g, t));
    }
  }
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
