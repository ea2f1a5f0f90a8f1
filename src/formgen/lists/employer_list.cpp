/*
 * Draws the employer list and keeps the selection in step with it. Drawing first refreshes the
 * record in hand, its ID and its recipient count, then fills the rows from the store, and last
 * writes the ID on row 22. Moves go through listMove, which calls back for a full redraw or just
 * for the new current employer.
 */
#include "formgen/lists/employer_list.h"

#include "formgen/lists/list_window.h"
#include "formgen/ui/bars.h"

namespace formsmith {

namespace {

// After "Active:" on row 22.
constexpr LegendPlace kEmployerIdPlace{22, 35};

void writeShownEmployerId(const Screen& screen, const std::string& id) {
  setColours(screen.video, colours::kEmployerIdValue);
  screen.video.printAt(kEmployerIdPlace.row, kEmployerIdPlace.col, " " + id);
  screen.normalColours();
}

// After a move inside the window: the new Current Employer's record and its ID.
void showCurrentEmployer(Session& session) {
  session.refreshEmployer();
  session.selection.shownEmployerId = session.employer.record.text(employer::kFedId);
  writeShownEmployerId(session.screen, session.selection.shownEmployerId);
}

// The record in hand, its ID and its count follow the Current Employer.
void selectCurrentEmployer(Session& session) {
  Selection& s = session.selection;
  // With no valid Current Employer, as when the list is empty, the record, ID and count in hand
  // stay as they were.
  if (!s.employers.isWithin(session.settings.employerCount)) return;
  session.refreshEmployer();
  s.shownEmployerId = session.employer.record.text(employer::kFedId);
  s.takeRecipientCount(session.employer.record);
}

}  // namespace

void showEmployerHeading(const Screen& screen) {
  drawBar(screen.video, screen.settings, 1,
          {{{1, 2}, "REC"}, {{1, 7}, "EMPLOYER/PAYEE"}, {{1, 37}, "ADDRESS"}, {{1, 68}, "EMPLOYER ID"}});
}

void moveCurrentEmployer(Session& session, const keys::KeyText& key) {
  // Both callbacks hold the session by reference and are used only while listMove runs.
  const ListView view{[&] { drawEmployerList(session); }, [&] { showCurrentEmployer(session); }};
  listMove(session.screen, session.selection.employers, session.settings.employerCount, view, key);
}

void drawEmployerList(Session& session) {
  // Must come first, because the ID written after the rows is the one set here.
  selectCurrentEmployer(session);
  VideoMemory& v = session.screen.video;
  ListSelection& employers = session.selection.employers;
  drawListWindow(session.screen, employers, session.settings.employerCount, [&](int r, int row, bool) {
    // Called only for rows up to the employer count, so no record past it is read.
    const Record rec = session.store.readEmployer(r);
    v.printAt(row, 2, std::to_string(r));
    // Columns 7, 37 and 68 match those of showEmployerHeading and must change together with them.
    v.padTo(7);
    v.print(rec.text(employer::kName));
    v.padTo(37);
    v.print(rec.text(employer::kStreet));
    v.padTo(68);
    v.print(rec.text(employer::kFedId));
  });
  writeShownEmployerId(session.screen, session.selection.shownEmployerId);
}

}  // namespace formsmith
