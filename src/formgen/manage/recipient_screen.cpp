/*
 * Shows the Current Employer's recipients and runs the loop that scrolls, edits, deletes, prints
 * and searches them. One key table drives both the dispatch and the legend, so a label and its key
 * change together. Handlers that return an empty step keep the loop waiting, while a returned
 * screen ends it. The recipient index must be open before the list is drawn, and the selection is
 * fitted to the recipient count first.
 */
#include "formgen/manage/recipient_screen.h"
#include "formgen/store/record_views.h"

#include "formgen/lists/list_window.h"
#include "formgen/lists/recipient_list.h"
#include "formgen/manage/maintenance.h"
#include "formgen/menus/print_menus.h"
#include "formgen/store/catalogue.h"
#include "formgen/ui/bars.h"
#include "formgen/ui/frames.h"

namespace formsmith {

namespace {

// Typing starts at column 57, so 19 characters end at column 75, clear of the busy mark at column
// 78.
constexpr int kSearchLength = 19;

// Steps that follow the opening of the index file; a deletion runs them again.
void showList(Session& session) {
  // The count may have shrunk since the selection was made, so the selection is fitted before the
  // list is drawn around it.
  session.selection.recipients.bringIntoRange(session.selection.recipientCount());
  drawRecipientList(session);
}

void drawLegendRows(const Screen& screen, int first, int last) {
  // The three captions belong to no key, so they are added to the items taken from the table.
  const std::vector<LegendItem> items =
      legendItems(recipientKeys(), {kRecipientIdCaption, kFormNameCaption, {{23, 29}, "Active Company : "}});
  for (int row = first; row <= last; ++row) drawBar(screen.video, screen.settings, row, items);
}

Step moveRecipient(Session& session, const keys::KeyText& key) {
  moveCurrentRecipient(session, key);
  return std::nullopt;
}

// After a refusal the list is left as it stands; row 25 has already been restored through the
// function passed in.
Step deleteCurrentRecipient(Session& session, const keys::KeyText&) {
  if (deleteRecipient(session, showRecipientStatusLine)) {
    eraseListMarker(session.screen, session.selection.recipients.row());
    showList(session);
  }
  return std::nullopt;
}

// The OTHER PRINTING menu on rows 23 to 25 until its Esc, which gives them and
// the status values back.
Step otherPrinting(Session& session, const keys::KeyText&) {
  otherPrintingMenu(session);
  showRecipientLegend(session.screen);
  showRecipientStatusValues(session);
  return std::nullopt;
}

// A hit leaves the loop for this same screen, which is then drawn afresh around the recipient
// found. A miss keeps the present list and selection.
Step search(Session& session, const keys::KeyText&) {
  if (searchRecipient(session)) return Next::kRecipientScreen;
  return std::nullopt;
}

// With openIndex false the index file already open is kept. Row 22 is drawn only here, because the
// menu and the prompts of this screen overwrite rows 23 to 25 at most.
Next recipientScreen(Session& session, bool openIndex) {
  mainFrame(session.screen.video, session.settings);
  showRecipientHeading(session.screen);
  drawLegendRows(session.screen, 22, 25);
  if (openIndex) openCurrentRecipients(session);
  showList(session);
  return recipientKeyLoop(session);
}

}  // namespace

// Without a Current Recipient the answer is false before any record is read.
bool currentRecipientIsEditable(Session& session) {
  if (!session.selection.hasCurrentRecipient()) return false;
  return session.store.namesStoredForm(session.store.readRecipient(session.selection.recipients.current()));
}

Next showRecipientScreen(Session& session) { return recipientScreen(session, true); }

Next returnToRecipientScreen(Session& session) { return recipientScreen(session, false); }

// Finds the first recipient whose whole last name matches and whose first name begins with the
// text after the comma. "SMITH, JO" splits at position 5 into "SMITH" and "JO", the latter taken
// from position 7. "SMITH" alone leaves an empty prefix, which fits every first name. The
// selection changes only on a hit.
bool searchRecipient(Session& session) {
  VideoMemory& v = session.screen.video;
  session.screen.normalColours();
  v.printAt(25, 55, ":");
  v.padTo(78);
  v.locate(25, 57);
  const std::string typed = session.editor.editText("", kSearchLength, session.lastCommandKey).text;
  session.screen.reverseColours();
  if (typed.empty()) {
    showRecipientStatusLine(session.screen);
    return false;
  }
  // The blinking star marks the scan in progress; redrawing row 25 after the loop removes it.
  setColours(v, colours::blinkingOnBackground(7, session.settings));
  v.printAt(25, 78, "*");
  session.screen.reverseColours();

  std::string lastName = typed, firstPrefix;
  if (const size_t comma = typed.find(','); comma != std::string::npos) {
    lastName = typed.substr(0, comma);
    // The comma and the blank normally typed after it are skipped.
    firstPrefix = comma + 2 < typed.size() ? typed.substr(comma + 2) : "";
  }
  // Brought to the field's full width, because the comparison covers the whole stored name:
  // "SMITH" must not match "SMITHSON".
  lastName.resize(recipient::kLastName.width, ' ');

  int found = 0;
  for (int r = 1; r <= session.selection.recipientCount(); ++r) {
    const Record rec = session.store.readRecipient(r);
    // Once a match is held, later records are read but not compared, so among equal names the
    // lowest record number wins.
    if (found != 0) continue;
    const IndexView v(rec);
    if (v.lastName() != lastName) continue;
    if (!v.firstName().starts_with(firstPrefix)) continue;
    found = r;
  }
  showRecipientStatusLine(session.screen);
  if (found == 0) {
    session.screen.console.beep();
    return false;
  }
  session.selection.recipients.select(found);
  return true;
}

// The order of the rows matters. Esc stands first so that an empty list can still be left; the row
// for any key then catches everything else while the count is 0, which keeps F9 from reaching a
// deletion with no recipient. F2 appears twice: when the form cannot be opened, the first row does
// not apply and the second refuses the key.
const KeyTable<Session, Next>& recipientKeys() {
  // clang-format off
  static const KeyTable<Session, Next> table = {
      {{25, 28}, "<ESC> EXIT", keysOf({keys::kEsc}), nullptr, goTo<Next::kEmployerScreen, Session>},
      // Without recipients every other key is refused.
      {kUnshown, {}, anyKey(), [](Session& session) { return session.selection.recipientCount() <= 0; },
       Session::refuseKey},
      // Index records come from a disk anyone may have written: Edit Mode is
      // opened only on a form that exists.
      {{23, 2}, "<F2> EDIT EMPLOYEE REC", keysOf({keys::kF2}), currentRecipientIsEditable,
       goTo<Next::kFormEntryEdit, Session>},
      {kUnshown, {}, keysOf({keys::kF2}), nullptr, Session::refuseKey},
      {{25, 44}, "<S> SEARCH", letter('S'), nullptr, search},
      {{22, 2}, "Scroll \x18\x19 <Pg Up/Dn>", listMoveKeys(), nullptr, moveRecipient},
      {{25, 2}, "<F9> DELETE EMPLOYEE", keysOf({keys::kF9}), nullptr, deleteCurrentRecipient},
      {{24, 2}, "<F3> OTHER PRINTING", keysOf({keys::kF3}), nullptr, otherPrinting},
  };
  // clang-format on
  return table;
}

// Row 22 is left out because the printing menu does not cover it.
void showRecipientLegend(const Screen& screen) { drawLegendRows(screen, 23, 25); }

void showRecipientStatusLine(const Screen& screen) { drawLegendRows(screen, 25, 25); }

Next recipientKeyLoop(Session& session) {
  for (;;) {
    const keys::KeyText key = session.screen.console.waitKey();
    // Stored before the dispatch, since handlers read it: the search passes it on to the line
    // editor.
    session.lastCommandKey = key;
    if (auto next = dispatchKey(recipientKeys(), session, key)) return *next;
  }
}

}  // namespace formsmith
