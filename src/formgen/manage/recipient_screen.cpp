#include "formgen/manage/recipient_screen.h"

#include "formgen/manage/list_moves.h"
#include "formgen/manage/maintenance.h"
#include "formgen/print/print_menus.h"
#include "formgen/store/catalogue.h"
#include "formgen/ui/bars.h"
#include "formgen/ui/frames.h"

namespace formsmith {

namespace {

constexpr int kSearchLength = 19;

// What rows 22 and 23 show of the Current Recipient.
struct StatusValues {
  std::string recipientId;
  std::string formName;
  std::string companyName;
};

StatusValues statusValuesOf(Formgen& g, const Record& rec) {
  return {rec.raw(recipient::kIdNumber, recipient::kIdNumberWidth),
          shownFormName(rec.integer(recipient::kFormType)),
          g.employer.raw(employer::kName, employer::kNameWidth)};
}

// A blank and the value in its colours. Where the value is shorter than its
// place (no recipient), the rest goes back to the bar, so no value of an earlier
// recipient stays on the screen.
void writeStatusValue(Formgen& g, int row, int col, ColourPair colours, const std::string& value, int width) {
  setColours(g.video, colours);
  g.video.printAt(row, col, " " + value);
  if (static_cast<int>(value.size()) < width) {
    g.reverseColours();
    g.video.padTo(col + 1 + width);
  }
}

void writeStatusValues(Formgen& g, const StatusValues& s) {
  writeStatusValue(g, 22, 45, colours::kRecipientIdValue, s.recipientId, recipient::kIdNumberWidth);
  writeStatusValue(g, 22, 71, colours::kFormNameValue, s.formName, 9);
  writeStatusValue(g, 23, 45, colours::kCompanyNameValue, s.companyName, employer::kNameWidth);
  g.normalColours();
}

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

Next drawScreen(Formgen& g, bool openIndex) {
  mainFrame(g.video, g.settings);
  VideoMemory& v = g.video;
  g.reverseColours();
  writeBar(v, 1, {{1, " REC  EMPLOYEE/RECIPIENT"}, {42, "S.S. No."}, {68, "FORM"}, {80, " "}});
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

// After a move inside the window: the new Current Recipient's status values.
void showCurrentRecipient(Formgen& g) {
  writeStatusValues(g, statusValuesOf(g, g.store.readRecipient(g.currentRecipient)));
}

}  // namespace

std::string shownFormName(int formType) {
  if (!isFormType(formType)) return std::string(9, ' ');
  return std::string(formInfo(formType).name);
}

bool currentRecipientIsEditable(Formgen& g) {
  if (g.currentRecipient < 1 || g.currentRecipient > g.workingRecipientCount) return false;
  const Record rec = g.store.readRecipient(g.currentRecipient);
  const int formType = rec.integer(recipient::kFormType);
  if (!isFormType(formType)) return false;
  const int formRecord = rec.integer(recipient::kFormRecordNumber);
  return formRecord >= 1 && formRecord < g.store.nextFormRecordNumber(formType);
}

Next showRecipientScreen(Formgen& g) { return drawScreen(g, true); }

Next returnToRecipientScreen(Formgen& g) { return drawScreen(g, false); }

void showRecipientLegend(Formgen& g) {
  VideoMemory& v = g.video;
  g.reverseColours();
  writeBar(v, 23, {{1, " <F2> EDIT EMPLOYEE REC"}, {29, "Active Company : "}, {80, " "}});
  writeBar(v, 24, {{1, " <F3> OTHER PRINTING"}, {80, " "}});
  showRecipientStatusLine(g);
}

void showRecipientStatusValues(Formgen& g) {
  const bool any = g.currentRecipient >= 1 && g.currentRecipient <= g.workingRecipientCount;
  writeStatusValues(g, any ? statusValuesOf(g, g.store.readRecipient(g.currentRecipient)) : StatusValues{});
}

void showRecipientStatusLine(Formgen& g) {
  g.reverseColours();
  writeBar(g.video, 25, {{1, " <F9> DELETE EMPLOYEE"}, {28, "<ESC> EXIT"}, {44, "<S> SEARCH"}, {80, " "}});
}

ListSelection recipientSelection(Formgen& g) {
  return {g.currentRecipient, g.currentRecipientRow, g.workingRecipientCount, drawRecipientList, showCurrentRecipient};
}

void drawRecipientList(Formgen& g) {
  VideoMemory& v = g.video;
  StatusValues shown;
  drawListWindow(g, recipientSelection(g), [&](int r, int row, bool current) {
    const Record rec = g.store.readRecipient(r);
    if (current) shown = statusValuesOf(g, rec);
    // Each column is blanked up to the next, so a shorter name leaves nothing of
    // the row's earlier text.
    v.printAt(row, 2, std::to_string(r));
    v.padTo(7);
    v.print(trimField(rec.raw(recipient::kLastName, recipient::kLastNameWidth)) + ", " +
            trimField(rec.raw(recipient::kFirstName, recipient::kFirstNameWidth)));
    v.padTo(42);
    v.print(rec.raw(recipient::kIdNumber, recipient::kIdNumberWidth));
    v.padTo(68);
    v.print(shownFormName(rec.integer(recipient::kFormType)));
  });
  writeStatusValues(g, shown);
}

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
  lastName.resize(recipient::kLastNameWidth, ' ');

  int found = 0;
  for (int r = 1; r <= g.workingRecipientCount; ++r) {
    const Record rec = g.store.readRecipient(r);
    if (found != 0) continue;
    if (rec.raw(recipient::kLastName, recipient::kLastNameWidth) != lastName) continue;
    if (!rec.raw(recipient::kFirstName, recipient::kFirstNameWidth).starts_with(firstPrefix)) continue;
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
