#include "formgen/manage/recipient_screen.h"

#include "formgen/lists/list_window.h"
#include "formgen/manage/maintenance.h"
#include "formgen/menus/print_menus.h"
#include "formgen/store/catalogue.h"
#include "formgen/ui/bars.h"
#include "formgen/ui/frames.h"

namespace formsmith {

namespace {

constexpr int kSearchLength = 19;

void bringCurrentRecipientIntoRange(Formgen& g) {
  if (g.workingRecipientCount <= 0) g.currentRecipient = 0;
  else if (g.currentRecipient < 1) g.currentRecipient = 1;
  else if (g.currentRecipient > g.workingRecipientCount) g.currentRecipient = g.workingRecipientCount;
}

// Steps that follow the opening of the index file; a deletion runs them again.
void showList(Formgen& g) {
  bringCurrentRecipientIntoRange(g);
  drawRecipientList(g);
}

void drawLegendRows(Formgen& g, int first, int last) {
  const std::vector<LegendItem> items =
      legendItems(recipientKeys(), {kRecipientIdCaption, kFormNameCaption, {{23, 29}, "Active Company : "}});
  for (int row = first; row <= last; ++row) drawBar(g.video, g.settings, row, items);
}

Step moveRecipient(Formgen& g, const keys::KeyText& key) {
  listMove(g, recipientSelection(g), key);
  return std::nullopt;
}

Step deleteCurrentRecipient(Formgen& g, const keys::KeyText&) {
  if (deleteRecipient(g, showRecipientStatusLine)) {
    eraseListMarker(g, g.currentRecipientRow);
    showList(g);
  }
  return std::nullopt;
}

// The OTHER PRINTING menu on rows 23 to 25 until its Esc, which gives them and
// the status values back.
Step otherPrinting(Formgen& g, const keys::KeyText&) {
  otherPrintingMenu(g);
  showRecipientLegend(g);
  showRecipientStatusValues(g);
  return std::nullopt;
}

Step search(Formgen& g, const keys::KeyText&) {
  if (searchRecipient(g)) return Next::kRecipientScreen;
  return std::nullopt;
}

Next recipientScreen(Formgen& g, bool openIndex) {
  mainFrame(g.video, g.settings);
  showRecipientHeading(g);
  drawLegendRows(g, 22, 25);
  if (openIndex) {
    g.refreshEmployer();
    g.store.openRecipientIndex(g.employer);
    g.workingRecipientCount = g.employer.integer(employer::kRecipientCount);
  }
  showList(g);
  return recipientKeyLoop(g);
}

}  // namespace

bool currentRecipientIsEditable(Formgen& g) {
  if (g.currentRecipient < 1 || g.currentRecipient > g.workingRecipientCount) return false;
  return g.store.namesStoredForm(g.store.readRecipient(g.currentRecipient));
}

Next showRecipientScreen(Formgen& g) { return recipientScreen(g, true); }

Next returnToRecipientScreen(Formgen& g) { return recipientScreen(g, false); }

bool searchRecipient(Formgen& g) {
  VideoMemory& v = g.video;
  g.normalColours();
  v.printAt(25, 55, ":");
  v.padTo(78);
  v.locate(25, 57);
  const std::string typed = g.editor.editText("", kSearchLength, g.lastCommandKey).text;
  g.reverseColours();
  if (typed.empty()) {
    showRecipientStatusLine(g);
    return false;
  }
  setColours(v, colours::blinkingOnBackground(7, g.settings));
  v.printAt(25, 78, "*");
  g.reverseColours();

  std::string lastName = typed, firstPrefix;
  if (const size_t comma = typed.find(','); comma != std::string::npos) {
    lastName = typed.substr(0, comma);
    // The comma and the blank normally typed after it are skipped.
    firstPrefix = comma + 2 < typed.size() ? typed.substr(comma + 2) : "";
  }
  lastName.resize(recipient::kLastName.width, ' ');

  int found = 0;
  for (int r = 1; r <= g.workingRecipientCount; ++r) {
    const Record rec = g.store.readRecipient(r);
    if (found != 0) continue;
    if (rec.text(recipient::kLastName) != lastName) continue;
    if (!rec.text(recipient::kFirstName).starts_with(firstPrefix)) continue;
    found = r;
  }
  showRecipientStatusLine(g);
  if (found == 0) {
    g.console.beep();
    return false;
  }
  g.currentRecipient = found;
  return true;
}

const KeyTable<Formgen, Next>& recipientKeys() {
  static const KeyTable<Formgen, Next> table = {
      {{25, 28}, "<ESC> EXIT", keysOf({keys::kEsc}), nullptr, goTo<Next::kEmployerScreen, Formgen>},
      // Without recipients every other key is refused.
      {kUnshown, {}, anyKey(), [](Formgen& g) { return g.workingRecipientCount <= 0; }, Formgen::refuseKey},
      // Index records come from a disk anyone may have written: Edit Mode is
      // opened only on a form that exists.
      {{23, 2}, "<F2> EDIT EMPLOYEE REC", keysOf({keys::kF2}), currentRecipientIsEditable,
       goTo<Next::kFormEntryEdit, Formgen>},
      {kUnshown, {}, keysOf({keys::kF2}), nullptr, Formgen::refuseKey},
      {{25, 44}, "<S> SEARCH", letter('S'), nullptr, search},
      {{22, 2}, "Scroll \x18\x19 <Pg Up/Dn>", listMoveKeys(), nullptr, moveRecipient},
      {{25, 2}, "<F9> DELETE EMPLOYEE", keysOf({keys::kF9}), nullptr, deleteCurrentRecipient},
      {{24, 2}, "<F3> OTHER PRINTING", keysOf({keys::kF3}), nullptr, otherPrinting},
  };
  return table;
}

void showRecipientLegend(Formgen& g) { drawLegendRows(g, 23, 25); }

void showRecipientStatusLine(Formgen& g) { drawLegendRows(g, 25, 25); }

Next recipientKeyLoop(Formgen& g) {
  for (;;) {
    const keys::KeyText key = g.console.waitKey();
    g.lastCommandKey = key;
    if (auto next = dispatchKey(recipientKeys(), g, key)) return *next;
  }
}

}  // namespace formsmith
