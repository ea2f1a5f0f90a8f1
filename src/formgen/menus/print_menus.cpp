#include "formgen/menus/print_menus.h"

#include <algorithm>
#include <cmath>

#include "formgen/lists/employer_list.h"
#include "formgen/lists/recipient_list.h"
#include "formgen/menus/print_prompts.h"
#include "formgen/ui/bars.h"
#include "formgen/ui/frames.h"
#include "tui/key_table.h"

namespace formsmith {

namespace {

using keys::KeyText;

// A menu's loop ends when an action says so; every other action stays in it.
enum class MenuExit { kLeave };
using MenuStep = std::optional<MenuExit>;
constexpr MenuStep kStay = std::nullopt;
using MenuKeys = KeyTable<Formgen, MenuExit>;

void runMenu(Formgen& g, const MenuKeys& table) {
  for (;;) {
    const KeyText key = g.console.waitKey();
    g.lastCommandKey = key;
    if (dispatchKey(table, g, key)) return;
  }
}

template <void (*F)(Formgen&)>
MenuStep job(Formgen& g, const KeyText&) {
  F(g);
  return kStay;
}

// ---------------------------------------------------------------------------
// Offsets

struct OffsetField {
  int16_t SharedSettings::*setting;
  int row, col, length;
};
constexpr OffsetField kHorizontal{&SharedSettings::horizontalOffset, 24, 55, 2};
constexpr OffsetField kVertical{&SharedSettings::verticalOffset, 24, 73, 3};
constexpr OffsetField kLaserVertical{&SharedSettings::laserVerticalOffset, 25, 61, 4};

// The standard numeric form without its trailing blank.
std::string offsetText(int value) {
  std::string t = basicNumber(value);
  t.pop_back();
  return t;
}

template <const OffsetField* F>
MenuStep editOffset(Formgen& g, const KeyText&) {
  std::string text = offsetText(g.settings.*(F->setting));
  if (text[0] == ' ') text[0] = '+';
  g.video.locate(F->row, F->col);
  const std::string edited = g.editor.editText(text, F->length, g.lastCommandKey).text;
  // Halves round away from zero; a number beyond 16 bits is held at the limit.
  const double value = std::clamp(std::round(leadingNumber(edited)), -32768.0, 32767.0);
  g.settings.*(F->setting) = static_cast<int16_t>(value);
  return kStay;
}

// ---------------------------------------------------------------------------
// PRINT menu

MenuStep leavePrintMenu(Formgen& g, const KeyText&) {
  showEmployerLegend(g);
  return MenuExit::kLeave;
}

MenuStep printFormsOfDigit(Formgen& g, const KeyText& key) {
  g.selectedFormType = key[0] - '0';
  printForms(g, g.selectedFormType);
  return kStay;
}

MenuStep moveEmployer(Formgen& g, const KeyText& key) {
  listMove(g, employerSelection(g), key);
  return kStay;
}

MenuStep otherPrintingFromPrintMenu(Formgen& g, const KeyText&);

const MenuKeys& printMenuKeys() {
  static const MenuKeys table = {
      {kUnshown, {}, keysOf({keys::kEsc}), nullptr, leavePrintMenu},
      {kUnshown, {}, keysOf({keys::kF5}), nullptr, otherPrintingFromPrintMenu},
      {kUnshown, {}, keysOf({keys::kF2}), nullptr, job<print1096>},
      {kUnshown, {}, keysOf({keys::kF1}), nullptr, job<printW3>},
      {kUnshown, {}, keysOf({keys::kF3}), nullptr, job<printEmployerListing>},
      {kUnshown, {}, keysOf({keys::kF4}), nullptr, job<printSummaries>},
      {kUnshown, {}, listMoveKeys(), nullptr, moveEmployer},
      {kUnshown, {}, digits('1', '9'), nullptr, printFormsOfDigit},
  };
  return table;
}

// ---------------------------------------------------------------------------
// OTHER PRINTING menu

MenuStep leaveOtherPrinting(Formgen& g, const KeyText&) {
  if (g.otherPrintingOrigin == 1) {
    showRecipientLegend(g);
    showRecipientStatusValues(g);
    g.otherPrintingOrigin = 0;
    return MenuExit::kLeave;
  }
  // Back to the employer screen with the PRINT menu, whose loop goes on.
  mainFrame(g.video, g.settings);
  showEmployerBars(g);
  drawEmployerList(g);
  showPrintMenu(g);
  return MenuExit::kLeave;
}

MenuStep moveRecipient(Formgen& g, const KeyText& key) {
  listMove(g, recipientSelection(g), key);
  return kStay;
}

const MenuKeys& otherPrintingKeys() {
  static const MenuKeys table = {
      {kUnshown, {}, keysOf({keys::kEsc}), nullptr, leaveOtherPrinting},
      {kUnshown, {}, keysOf({keys::kF2}), nullptr, job<printRecipientListing>},
      {kUnshown, {}, keysOf({keys::kF1}), nullptr, job<printCurrentRecipientsForm>},
      {kUnshown, {}, keysOf({keys::kF3}), nullptr, job<printLabels>},
      {kUnshown, {}, keysOf({keys::kF4}), nullptr, job<printW2Test>},
      {kUnshown, {}, listMoveKeys(), nullptr, moveRecipient},
      {kUnshown, {}, letter('L'), nullptr, editOffset<&kLaserVertical>},
      {kUnshown, {}, letter('V'), nullptr, editOffset<&kVertical>},
      {kUnshown, {}, letter('H'), nullptr, editOffset<&kHorizontal>},
  };
  return table;
}

MenuStep otherPrintingFromPrintMenu(Formgen& g, const KeyText&) {
  mainFrame(g.video, g.settings);
  g.reverseColours();
  VideoMemory& v = g.video;
  showRecipientHeading(g);
  g.reverseColours();
  writeBar(v, 22, {{1, " Scroll: \x18\x19 <Pg Up/Dn>      Active Emp/Recp:"}, {59, "Active Form:"}, {80, " "}});
  writeBar(v, 23, {{29, "Active Company: "}, {80, " "}});
  // The index is opened before the menu is drawn, since the menu shows the
  // Current Recipient's status values.
  g.refreshEmployer();
  g.store.openRecipientIndex(g.employer);
  g.workingRecipientCount = g.employer.integer(employer::kRecipientCount);
  g.currentRecipient = g.workingRecipientCount > 0 ? 1 : 0;
  showOtherPrintingMenu(g);
  drawRecipientList(g);
  g.otherPrintingOrigin = 0;
  runMenu(g, otherPrintingKeys());
  return kStay;
}

}  // namespace

void showPrintMenu(Formgen& g) {
  VideoMemory& v = g.video;
  g.reverseColours();
  writeBar(v, 23, {{1, " "}, {9, "  <F1> FORM W3 "}, {31, "<F4> SUMMARIES "}, {52, "<2> W-2P"}, {62, "<6> 1099-R"}, {80, " "}});
  writeBar(v, 24, {{1, " "}, {9, "  <F2> FORM 1096"}, {52, "<3> MISC"}, {62, "<7> 1099-B"}, {80, " "}});
  writeBar(v, 25, {{11, "<F3> EMPLOYER LISTS"}, {31, "<ESC> EXIT"}, {52, "<4> DIV"}, {62, "<8> 1099-S"}, {80, " "}});
  g.normalColours();
  v.printAt(23, 2, " PRINT ");
  v.printAt(24, 2, " MODE  ");
  v.printAt(24, 31, "<F5> OTHER PRINTING");
  g.reverseColours();
}

void showOtherPrintingMenu(Formgen& g) {
  VideoMemory& v = g.video;
  const SharedSettings& s = g.settings;
  g.reverseColours();
  v.printAt(23, 1, " ");
  g.normalColours();
  v.print(" OTHER PRINTING ");
  g.reverseColours();
  v.print("         ");
  const std::string horizontal = basicNumber(s.horizontalOffset), vertical = basicNumber(s.verticalOffset),
                    laser = basicNumber(s.laserVerticalOffset);
  writeBar(v, 24, {{1, " <F1> ACTIVE EMPLOYEE FORM "}, {29, "<F3> LABELS"}, {45, "<H> HORZ: "}, {55, horizontal},
                   {63, "<V> VERT: "}, {73, vertical}, {80, " "}});
  writeBar(v, 25, {{1, " <F2> EMPLOYEE LISTS"}, {29, "<F4> W-2 TEST   <L> LASER VERT: "}, {61, laser},
                   {68, "  <ESC> EXIT "}});
  // What the recipient legend wrote over on row 23 is shown again.
  showRecipientStatusValues(g);
  g.reverseColours();
}

void printMenu(Formgen& g) {
  showPrintMenu(g);
  runMenu(g, printMenuKeys());
}

void otherPrintingMenu(Formgen& g) {
  g.otherPrintingOrigin = 1;
  showOtherPrintingMenu(g);
  runMenu(g, otherPrintingKeys());
}


}  // namespace formsmith
