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

Next recipientScreen(Formgen& g, bool openIndex) {
  mainFrame(g.video, g.settings);
  VideoMemory& v = g.video;
  g.reverseColours();
  showRecipientHeading(g);
  g.reverseColours();
  writeBar(v, 22, {{1, " Scroll \x18\x19 <Pg Up/Dn>       Active Emp/Recp:"}, {59, "Active Form:"}, {80, " "}});
  showRecipientLegend(g);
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
      {keysOf({keys::kEsc}), nullptr, goTo<Next::kEmployerScreen, Formgen>},
      // Without recipients every other key is refused.
      {anyKey(), [](Formgen& g) { return g.workingRecipientCount <= 0; }, Formgen::refuseKey},
      // Index records come from a disk anyone may have written: Edit Mode is
      // opened only on a form that exists.
      {keysOf({keys::kF2}), currentRecipientIsEditable, goTo<Next::kFormEntryEdit, Formgen>},
      {keysOf({keys::kF2}), nullptr, Formgen::refuseKey},
      {letter('S'), nullptr, [](Formgen& g, const keys::KeyText&) -> Step {
         if (searchRecipient(g)) return Next::kRecipientScreen;
         return std::nullopt;
       }},
      {listMoveKeys(), nullptr, [](Formgen& g, const keys::KeyText& key) -> Step {
         listMove(g, recipientSelection(g), key);
         return std::nullopt;
       }},
      {keysOf({keys::kF9}), nullptr, [](Formgen& g, const keys::KeyText&) -> Step {
         if (deleteRecipient(g, showRecipientStatusLine)) {
           eraseListMarker(g, g.currentRecipientRow);
           showList(g);
         }
         return std::nullopt;
       }},
      {keysOf({keys::kF3}), nullptr, [](Formgen& g, const keys::KeyText&) -> Step {
         otherPrintingMenu(g);
         return std::nullopt;
       }},
  };
  return table;
}

Next recipientKeyLoop(Formgen& g) {
  for (;;) {
    const keys::KeyText key = g.console.waitKey();
    g.lastCommandKey = key;
    if (auto next = dispatchKey(recipientKeys(), g, key)) return *next;
  }
}

}  // namespace formsmith
