#include "formgen/manage/employer_screen.h"

#include "formgen/manage/maintenance.h"
#include "formgen/print/print_menus.h"
#include "formgen/ui/bars.h"
#include "formgen/ui/frames.h"

namespace formsmith {

namespace {

void writeShownEmployerId(Formgen& g) {
  setColours(g.video, colours::kEmployerIdValue);
  g.video.printAt(22, 35, " " + g.shownEmployerId);
  g.normalColours();
}

// After a move inside the window: the new Current Employer's record and its ID.
void showCurrentEmployer(Formgen& g) {
  g.refreshEmployer();
  g.shownEmployerId = g.employer.raw(employer::kFedId, employer::kFedIdWidth);
  writeShownEmployerId(g);
}

// The record in hand, its ID and its count follow the Current Employer.
void selectCurrentEmployer(Formgen& g) {
  if (g.currentEmployer < 1 || g.currentEmployer > g.settings.employerCount) return;
  g.refreshEmployer();
  g.shownEmployerId = g.employer.raw(employer::kFedId, employer::kFedIdWidth);
  g.workingRecipientCount = g.employer.integer(employer::kRecipientCount);
}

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

void showEmployerBars(Formgen& g) {
  VideoMemory& v = g.video;
  g.reverseColours();
  writeBar(v, 1, {{1, " REC  EMPLOYER/PAYEE"}, {37, "ADDRESS"}, {68, "EMPLOYER ID  "}});
  writeBar(v, 22, {{1, " Scroll \x18\x19 <Pg Up/Dn>      Active:"}, {52, "<1> W-2"}, {62, "<5> INT   <9> 1098 "}});
}

void showEmployerLegend(Formgen& g) {
  VideoMemory& v = g.video;
  g.reverseColours();
  writeBar(v, 23, {{1, " <F1> ADD EMPLOYER"}, {22, "<F5> EMPLOYEE SCREEN"}, {52, "<2> W-2P"}, {62, "<6> 1099-R"}, {80, " "}});
  writeBar(v, 24, {{1, " <F2> EDIT EMPLOYER"}, {22, "<F8> CHANGE DISKS"}, {52, "<3> MISC"}, {62, "<7> 1099-B"}, {80, " "}});
  showEmployerStatusLine(g);
}

void showEmployerStatusLine(Formgen& g) {
  g.reverseColours();
  writeBar(g.video, 25, {{1, " <F3> PRINTING"}, {22, "<F9> DELETE EMPLOYER  <Q>UIT"}, {52, "<4> DIV"}, {62, "<8> 1099-S"}, {80, " "}});
}

ListSelection employerSelection(Formgen& g) {
  return {g.currentEmployer, g.currentEmployerRow, g.settings.employerCount, drawEmployerList, showCurrentEmployer};
}

void drawEmployerList(Formgen& g) {
  selectCurrentEmployer(g);
  VideoMemory& v = g.video;
  drawListWindow(g, employerSelection(g), [&](int r, int row, bool) {
    const Record rec = g.store.readEmployer(r);
    v.printAt(row, 2, std::to_string(r));
    v.padTo(7);
    v.print(rec.raw(employer::kName, employer::kNameWidth));
    v.padTo(37);
    v.print(rec.raw(employer::kStreet, 30));
    v.padTo(68);
    v.print(rec.raw(employer::kFedId, employer::kFedIdWidth));
  });
  writeShownEmployerId(g);
}

const KeyTable<Formgen, Next>& employerKeys() {
  static const KeyTable<Formgen, Next> table = {
      {keysOf({keys::kF8}), nullptr, goTo<Next::kChangeDataDisk, Formgen>},
      {letter('Q'), nullptr, goTo<Next::kQuit, Formgen>},
      {keysOf({keys::kF1}), nullptr, goTo<Next::kEmployerInformation, Formgen>},
      // Without an employer every other key is refused.
      {anyKey(), noCurrentEmployer, Formgen::refuseKey},
      {keysOf({keys::kF5}), nullptr, goTo<Next::kRecipientScreen, Formgen>},
      {keysOf({keys::kF2}), nullptr, goTo<Next::kEmployerInformation, Formgen>},
      {keysOf({keys::kF3}), nullptr, [](Formgen& g, const keys::KeyText&) -> Step {
         printMenu(g);
         return stay;
       }},
      {listMoveKeys(), nullptr, [](Formgen& g, const keys::KeyText& key) -> Step {
         listMove(g, employerSelection(g), key);
         return stay;
       }},
      {digits('1', '9'), nullptr, newForm},
      {keysOf({keys::kF9}), haveEmployers, deleteCurrentEmployer},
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
