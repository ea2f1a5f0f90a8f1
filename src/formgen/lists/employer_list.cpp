#include "formgen/lists/employer_list.h"

#include "formgen/ui/bars.h"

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
  g.shownEmployerId = g.employer.text(employer::kFedId);
  writeShownEmployerId(g);
}

// The record in hand, its ID and its count follow the Current Employer.
void selectCurrentEmployer(Formgen& g) {
  if (g.currentEmployer < 1 || g.currentEmployer > g.settings.employerCount) return;
  g.refreshEmployer();
  g.shownEmployerId = g.employer.text(employer::kFedId);
  g.workingRecipientCount = g.employer.integer(employer::kRecipientCount);
}

}  // namespace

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
    v.print(rec.text(employer::kName));
    v.padTo(37);
    v.print(rec.text(employer::kStreet));
    v.padTo(68);
    v.print(rec.text(employer::kFedId));
  });
  writeShownEmployerId(g);
}

}  // namespace formsmith
