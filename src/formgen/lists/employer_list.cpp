#include "formgen/lists/employer_list.h"

#include "formgen/ui/bars.h"

namespace formsmith {

namespace {

// After "Active:" on row 22.
constexpr LegendPlace kEmployerIdPlace{22, 35};

void writeShownEmployerId(Session& session) {
  setColours(session.screen.video, colours::kEmployerIdValue);
  session.screen.video.printAt(kEmployerIdPlace.row, kEmployerIdPlace.col, " " + session.shownEmployerId);
  session.screen.normalColours();
}

// After a move inside the window: the new Current Employer's record and its ID.
void showCurrentEmployer(Session& session) {
  session.refreshEmployer();
  session.shownEmployerId = session.employer.text(employer::kFedId);
  writeShownEmployerId(session);
}

// The record in hand, its ID and its count follow the Current Employer.
void selectCurrentEmployer(Session& session) {
  if (session.currentEmployer < 1 || session.currentEmployer > session.settings.employerCount) return;
  session.refreshEmployer();
  session.shownEmployerId = session.employer.text(employer::kFedId);
  session.workingRecipientCount = session.employer.integer(employer::kRecipientCount);
}

}  // namespace

void showEmployerHeading(const Screen& screen) {
  drawBar(screen.video, screen.settings, 1, {{{1, 2}, "REC"}, {{1, 7}, "EMPLOYER/PAYEE"}, {{1, 37}, "ADDRESS"}, {{1, 68}, "EMPLOYER ID"}});
}

ListSelection employerSelection(Session& session) {
  return {session.currentEmployer, session.currentEmployerRow, session.settings.employerCount, drawEmployerList, showCurrentEmployer};
}

void drawEmployerList(Session& session) {
  selectCurrentEmployer(session);
  VideoMemory& v = session.screen.video;
  drawListWindow(session.screen, employerSelection(session), [&](int r, int row, bool) {
    const Record rec = session.store.readEmployer(r);
    v.printAt(row, 2, std::to_string(r));
    v.padTo(7);
    v.print(rec.text(employer::kName));
    v.padTo(37);
    v.print(rec.text(employer::kStreet));
    v.padTo(68);
    v.print(rec.text(employer::kFedId));
  });
  writeShownEmployerId(session);
}

}  // namespace formsmith
