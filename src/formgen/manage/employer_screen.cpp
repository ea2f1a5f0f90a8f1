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

}  // namespace

Next showEmployerScreen(Formgen& g) {
  mainFrame(g.video, g.settings);
  showEmployerBars(g);
  showEmployerLegend(g);
  drawEmployerList(g);
  return employerKeyLoop(g);
}

const KeyTable<Formgen, Next>& employerKeys() {
  static const KeyTable<Formgen, Next> table = {
      {kUnshown, {}, keysOf({keys::kF8}), nullptr, goTo<Next::kChangeDataDisk, Formgen>},
      {kUnshown, {}, letter('Q'), nullptr, goTo<Next::kQuit, Formgen>},
      {kUnshown, {}, keysOf({keys::kF1}), nullptr, goTo<Next::kEmployerInformation, Formgen>},
      // Without an employer every other key is refused.
      {kUnshown, {}, anyKey(), noCurrentEmployer, Formgen::refuseKey},
      {kUnshown, {}, keysOf({keys::kF5}), nullptr, goTo<Next::kRecipientScreen, Formgen>},
      {kUnshown, {}, keysOf({keys::kF2}), nullptr, goTo<Next::kEmployerInformation, Formgen>},
      {kUnshown, {}, keysOf({keys::kF3}), nullptr, [](Formgen& g, const keys::KeyText&) -> Step {
         printMenu(g);
         return stay;
       }},
      {kUnshown, {}, listMoveKeys(), nullptr, [](Formgen& g, const keys::KeyText& key) -> Step {
         listMove(g, employerSelection(g), key);
         return stay;
       }},
      {kUnshown, {}, digits('1', '9'), nullptr, newForm},
      {kUnshown, {}, keysOf({keys::kF9}), haveEmployers, deleteCurrentEmployer},
  };
  return table;
}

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
