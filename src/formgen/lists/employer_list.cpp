#include "formgen/lists/employer_list.h"

#include "formgen/ui/bars.h"

namespace formsmith {

namespace {

// After "Active:" on row 22.
constexpr LegendPlace kEmployerIdPlace{22, 35};

void writeShownEmployerId(Formgen& g) {
  setColours(g.video, colours::kEmployerIdValue);
  g.video.printAt(kEmployerIdPlace.row, kEmployerIdPlace.col, " " + g.shownEmployerId);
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

void showEmployerHeading(Formgen& g) {
  drawBar(g.video, g.settings, 1, {{{1, 2}, "REC"}, {{1, 7}, "EMPLOYER/PAYEE"}, {{1, 37}, "ADDRESS"}, {{1, 68}, "EMPLOYER ID"}});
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
