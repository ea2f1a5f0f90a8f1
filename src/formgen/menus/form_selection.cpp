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

bool& mark(Session& session, int formType) { return session.printer.job.summaryMarks[formType - 1]; }

// The "<n>" of a Form Type's key label, in the normal colours while it is chosen.
void showKeyLabel(const Screen& screen, int formType, bool chosen) {
  if (chosen) screen.normalColours();
  else screen.reverseColours();
  const LegendPlace p = kFormTypeKeyLabels[formType - 1].place;
  screen.video.printAt(p.row, p.col, "<" + std::to_string(formType) + ">");
}

enum class Chosen { kDone };

std::optional<Chosen> toggle(Session& session, const KeyText& key) {
  const int t = key[0] - '0';
  mark(session, t) = !mark(session, t);
  showKeyLabel(session.screen, t, mark(session, t));
  return std::nullopt;
}

// The prompt on row 25 in the normal colours; digits toggle their types until F1.
const KeyTable<Session, Chosen>& selectionKeys(bool limited) {
  static const KeyTable<Session, Chosen> all = {
      {{25, 2}, " PRESS <1-9> FORM", digits('1', '9'), nullptr, toggle},
      {{25, 22}, "<F1> PRINT ", keysOf({keys::kF1}), nullptr, goTo<Chosen::kDone, Session>},
  };
  static const KeyTable<Session, Chosen> fromThree = {
      {{25, 2}, " PRESS <3-9> FORM", digits('3', '9'), nullptr, toggle},
      {{25, 23}, "<F1> PRINT ", keysOf({keys::kF1}), nullptr, goTo<Chosen::kDone, Session>},
  };
  return limited ? fromThree : all;
}

}  // namespace

int formSelection(Session& session, bool limited) {
  const KeyTable<Session, Chosen>& keys = selectionKeys(limited);
  const ColourPair normal = normalColours(session.settings);
  runKeyLoop(keys, session, [&] {
    clearStatusRows(session.screen, StatusRows::k25);
    drawLegendRow(session.screen.video, 25, legendItems(keys), {normal, normal}, LegendFill::kBetween);
    return session.screen.console.waitKey();
  });
  clearStatusRows(session.screen, StatusRows::k25);
  return static_cast<int>(std::count(std::begin(session.printer.job.summaryMarks), std::end(session.printer.job.summaryMarks), true));
}

void resetFormSelection(Session& session) {
  std::fill(std::begin(session.printer.job.summaryMarks), std::end(session.printer.job.summaryMarks), false);
  // Rows 23 to 25 are redrawn by the menu; row 22 is the employer legend's.
  for (int t : {1, 5, 9}) showKeyLabel(session.screen, t, false);
  showPrintMenu(session.screen);
}

}  // namespace formsmith
