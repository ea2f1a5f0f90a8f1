#include "formgen/manage/employer_screen.h"

#include "formgen/manage/maintenance.h"
#include "formgen/menus/print_menus.h"
#include "formgen/ui/bars.h"
#include "formgen/ui/frames.h"

namespace formsmith {

namespace {

constexpr std::nullopt_t stay = std::nullopt;

bool noCurrentEmployer(Formgen& g) { return g.currentEmployer == 0; }
bool haveEmployers(Formgen& g) { return g.settings.employerCount != 0; }

Step newForm(Formgen& g, const keys::KeyText& key) {
  g.selectedFormType = key[0] - '0';
  g.lastCommandKey = keys::kF1;
  g.store.openRecipientIndex(g.employer);
  return Next::kFormEntryNew;
}

Step deleteCurrentEmployer(Formgen& g, const keys::KeyText&) {
  if (deleteEmployer(g)) {
    eraseListMarker(g, g.currentEmployerRow);
    drawEmployerList(g);
    if (g.settings.employerCount == 0) g.currentEmployer = 0;
  }
  return stay;
}

// The PRINT menu on rows 23 to 25 until its Esc, which gives them back.
Step printing(Formgen& g, const keys::KeyText&) {
  printMenu(g);
  showEmployerLegend(g);
  return stay;
}

Step moveEmployer(Formgen& g, const keys::KeyText& key) {
  listMove(g, employerSelection(g), key);
  return stay;
}

void drawLegendRows(Formgen& g, int first, int last) {
  const std::vector<LegendItem> items = legendItems(employerKeys(), {kEmployerActiveText});
  for (int row = first; row <= last; ++row) drawBar(g.video, g.settings, row, items);
}

}  // namespace

Next showEmployerScreen(Formgen& g) {
  mainFrame(g.video, g.settings);
  showEmployerBars(g);
  showEmployerLegend(g);
  drawEmployerList(g);
  return employerKeyLoop(g);
}

const KeyTable<Formgen, Next>& employerKeys() {
  static const KeyTable<Formgen, Next> table = [] {
    KeyTable<Formgen, Next> t = {
        {{24, 22}, "<F8> CHANGE DISKS", keysOf({keys::kF8}), nullptr, goTo<Next::kChangeDataDisk, Formgen>},
        {{25, 44}, "<Q>UIT", letter('Q'), nullptr, goTo<Next::kQuit, Formgen>},
        {{23, 2}, "<F1> ADD EMPLOYER", keysOf({keys::kF1}), nullptr, goTo<Next::kEmployerInformation, Formgen>},
        // Without an employer every other key is refused.
        {kUnshown, {}, anyKey(), noCurrentEmployer, Formgen::refuseKey},
        {{23, 22}, "<F5> EMPLOYEE SCREEN", keysOf({keys::kF5}), nullptr, goTo<Next::kRecipientScreen, Formgen>},
        {{24, 2}, "<F2> EDIT EMPLOYER", keysOf({keys::kF2}), nullptr, goTo<Next::kEmployerInformation, Formgen>},
        {{25, 2}, "<F3> PRINTING", keysOf({keys::kF3}), nullptr, printing},
        {kEmployerMovesPlace, kEmployerMovesLabel, listMoveKeys(), nullptr, moveEmployer},
        {{25, 22}, "<F9> DELETE EMPLOYER", keysOf({keys::kF9}), haveEmployers, deleteCurrentEmployer},
    };
    addFormTypeKeys(t, newForm);
    return t;
  }();
  return table;
}

void showEmployerBars(Formgen& g) {
  showEmployerHeading(g);
  drawLegendRows(g, 22, 22);
}

void showEmployerLegend(Formgen& g) { drawLegendRows(g, 23, 25); }

void showEmployerStatusLine(Formgen& g) { drawLegendRows(g, 25, 25); }

Next employerKeyLoop(Formgen& g) {
  for (;;) {
    // The record in hand is the Current Employer's; a move has just read it, and
    // every other screen reads it again on the way back.
    if (g.employerInHand != g.currentEmployer) g.refreshEmployer();
    const keys::KeyText key = g.console.waitKey();
    g.lastCommandKey = key;
    if (auto next = dispatchKey(employerKeys(), g, key)) return *next;
  }
}

}  // namespace formsmith
