#include "formgen/manage/employer_screen.h"

#include "formgen/manage/maintenance.h"
#include "formgen/print/print_menus.h"
#include "formgen/ui/bars.h"
#include "formgen/ui/frames.h"

namespace formsmith {

namespace {

void writeShownEmployerId(Formgen& g) {
  g.video.setColours(0, 2);
  g.video.printAt(22, 35, " " + g.shownEmployerId);
  g.normalColours();
}

// After a move inside the window: the new Current Employer's record and its ID.
void showCurrentEmployer(Formgen& g) {
  g.refreshEmployer();
  g.shownEmployerId = g.employer.raw(employer::kFedId, employer::kFedIdWidth);
  writeShownEmployerId(g);
}

ListSelection employers(Formgen& g) {
  return {g.currentEmployer, g.currentEmployerRow, g.settings.employerCount, drawEmployerList, showCurrentEmployer};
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

void drawEmployerList(Formgen& g) {
  VideoMemory& v = g.video;
  const int first = listWindowFirst(g.currentEmployer);
  for (int i = 0; i < kListRows; ++i) {
    const int r = first + i, row = kFirstListRow + i;
    g.normalColours();
    if (r > g.settings.employerCount) {
      v.printAt(row, 2, std::string(78, ' '));
      continue;
    }
    Record rec = g.store.readEmployer(r);
    if (r == g.currentEmployer) {
      writeListMarker(g, row);
      g.currentEmployerRow = row;
      g.shownEmployerId = rec.raw(employer::kFedId, employer::kFedIdWidth);
      g.workingRecipientCount = rec.integer(employer::kRecipientCount);
    }
    v.printAt(row, 2, std::to_string(r));
    v.padTo(7);
    v.print(rec.raw(employer::kName, employer::kNameWidth));
    v.padTo(37);
    v.print(rec.raw(employer::kStreet, 30));
    v.padTo(68);
    v.print(rec.raw(employer::kFedId, employer::kFedIdWidth));
  }
  writeShownEmployerId(g);
  g.refreshEmployer();
}

void employerUp(Formgen& g) { listUp(g, employers(g)); }
void employerDown(Formgen& g) { listDown(g, employers(g)); }
void employerPageUp(Formgen& g) { listPageUp(g, employers(g)); }
void employerPageDown(Formgen& g) { listPageDown(g, employers(g)); }

Next employerKeyLoop(Formgen& g) {
  for (;;) {
    // The record in hand is the Current Employer's; a move has just read it, and
    // every other screen reads it again on the way back.
    if (g.employerInHand != g.currentEmployer) g.refreshEmployer();
    const keys::KeyText key = g.console.waitKey();
    g.lastCommandKey = key;
    if (key == keys::kF8) return Next::kChangeDataDisk;
    if (key == "Q" || key == "q") return Next::kQuit;
    if (key == keys::kF1) return Next::kEmployerInformation;
    if (g.currentEmployer == 0) {
      g.console.beep();
      continue;
    }
    if (key == keys::kF5) return Next::kRecipientScreen;
    if (key == keys::kF2) return Next::kEmployerInformation;
    if (key == keys::kF3) {
      printMenu(g);
      continue;
    }
    if (key == keys::kUp) employerUp(g);
    else if (key == keys::kDown) employerDown(g);
    else if (key == keys::kPgUp) employerPageUp(g);
    else if (key == keys::kPgDn) employerPageDown(g);
    else if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
      g.selectedFormType = key[0] - '0';
      g.lastCommandKey = keys::kF1;
      g.store.openRecipientIndex(g.employer);
      return Next::kFormEntryNew;
    } else if (key == keys::kF9 && g.settings.employerCount != 0) {
      if (deleteEmployer(g)) {
        eraseListMarker(g, g.currentEmployerRow);
        drawEmployerList(g);
        if (g.settings.employerCount == 0) g.currentEmployer = 0;
      }
    }
  }
}

}  // namespace formsmith
