/*
 * Runs the employer list screen: it draws the frame, bars and list, then waits for keys and looks
 * each one up in a single table that also supplies the legend texts. A handler either returns the
 * next screen, which ends the loop, or returns `stay` and leaves the loop waiting. The session
 * carries the state between them: the selected employer, the employer record in hand and the last
 * command key, which the following screen may read.
 */
#include "formgen/manage/employer_screen.h"

#include "formgen/lists/employer_list.h"
#include "formgen/lists/list_window.h"
#include "formgen/manage/maintenance.h"
#include "formgen/menus/print_menus.h"
#include "formgen/ui/bars.h"
#include "formgen/ui/frames.h"

namespace formsmith {

namespace {

// An empty Step: dispatchKey then gives the loop no next screen, and it waits for another key.
constexpr std::nullopt_t stay = std::nullopt;

bool noCurrentEmployer(Session& session) { return session.selection.employers.current() == 0; }
bool haveEmployers(Session& session) { return session.settings.employerCount != 0; }

Step newForm(Session& session, const keys::KeyText& key) {
  // The key's digit character becomes its number: '3' - '0' is 3.
  session.selection.selectedFormType = key[0] - '0';
  // Replaces the digit that employerKeyLoop had just stored as the last command key.
  session.lastCommandKey = keys::kF1;
  session.store.openRecipientIndex(session.employer.record);
  return Next::kFormEntryNew;
}

Step deleteCurrentEmployer(Session& session, const keys::KeyText&) {
  if (deleteEmployer(session)) {
    // The marker goes first, while the selection still holds the row it was drawn at; redrawing
    // the list may note another row.
    eraseListMarker(session.screen, session.selection.employers.row());
    drawEmployerList(session);
  }
  return stay;
}

// The PRINT menu on rows 23 to 25 until its Esc, which gives them back.
Step printing(Session& session, const keys::KeyText&) {
  printMenu(session);
  showEmployerLegend(session.screen);
  return stay;
}

Step moveEmployer(Session& session, const keys::KeyText& key) {
  moveCurrentEmployer(session, key);
  return stay;
}

void drawLegendRows(const Screen& screen, int first, int last) {
  // The labels come from the key table, so a key added there shows up in the legend as well. Each
  // item carries its own row, so the same list serves every bar.
  const std::vector<LegendItem> items = legendItems(employerKeys(), {kEmployerActiveText});
  for (int row = first; row <= last; ++row) drawBar(screen.video, screen.settings, row, items);
}

}  // namespace

Next showEmployerScreen(Session& session) {
  mainFrame(session.screen.video, session.settings);
  showEmployerBars(session.screen);
  showEmployerLegend(session.screen);
  drawEmployerList(session);
  return employerKeyLoop(session);
}

const KeyTable<Session, Next>& employerKeys() {
  // Built once, on the first call, and shared afterwards. The lambda is there because the form
  // type keys are appended to the fixed rows.
  static const KeyTable<Session, Next> table = [] {
    KeyTable<Session, Next> t = {
        {{24, 22}, "<F8> CHANGE DISKS", keysOf({keys::kF8}), nullptr, goTo<Next::kChangeDataDisk, Session>},
        {{25, 44}, "<Q>UIT", letter('Q'), nullptr, goTo<Next::kQuit, Session>},
        {{23, 2}, "<F1> ADD EMPLOYER", keysOf({keys::kF1}), nullptr, goTo<Next::kEmployerInformation, Session>},
        // Without an employer every other key is refused.
        {kUnshown, {}, anyKey(), noCurrentEmployer, Session::refuseKey},
        {{23, 22}, "<F5> EMPLOYEE SCREEN", keysOf({keys::kF5}), nullptr, goTo<Next::kRecipientScreen, Session>},
        {{24, 2}, "<F2> EDIT EMPLOYER", keysOf({keys::kF2}), nullptr, goTo<Next::kEmployerInformation, Session>},
        {{25, 2}, "<F3> PRINTING", keysOf({keys::kF3}), nullptr, printing},
        {kEmployerMovesPlace, kEmployerMovesLabel, listMoveKeys(), nullptr, moveEmployer},
        {{25, 22}, "<F9> DELETE EMPLOYER", keysOf({keys::kF9}), haveEmployers, deleteCurrentEmployer},
    };
    // Appended behind the refusing row, so with no current employer a digit is refused before
    // newForm could open an index for it.
    addFormTypeKeys(t, newForm);
    return t;
  }();
  return table;
}

void showEmployerBars(const Screen& screen) {
  showEmployerHeading(screen);
  drawLegendRows(screen, 22, 22);
}

void showEmployerLegend(const Screen& screen) { drawLegendRows(screen, 23, 25); }

void showEmployerStatusLine(const Screen& screen) { drawLegendRows(screen, 25, 25); }

Next employerKeyLoop(Session& session) {
  for (;;) {
    // The record in hand is the Current Employer's; a move has just read it, and
    // every other screen reads it again on the way back.
    if (session.employer.number != session.selection.employers.current()) session.refreshEmployer();
    const keys::KeyText key = session.screen.console.waitKey();
    // Stored before the dispatch: F1 and F2 both lead to the employer information screen, which
    // tells adding from editing by this key, and newForm must be able to overwrite it.
    session.lastCommandKey = key;
    if (auto next = dispatchKey(employerKeys(), session, key)) return *next;
  }
}

}  // namespace formsmith
