#include "formgen/menus/print_menus.h"

#include <algorithm>
#include <cmath>

#include "formgen/lists/employer_list.h"
#include "formgen/lists/recipient_list.h"
#include "formgen/menus/print_prompts.h"
#include "formgen/ui/bars.h"
#include "formgen/ui/frames.h"
#include "settings/number_text.h"
#include "tui/key_table.h"

namespace formsmith {

namespace {

using keys::KeyText;

// A menu's loop ends when an action says so; every other action stays in it.
enum class MenuExit { kLeave };
using MenuStep = std::optional<MenuExit>;
constexpr MenuStep kStay = std::nullopt;
using MenuKeys = KeyTable<Session, MenuExit>;

void runMenu(Session& session, const MenuKeys& table) {
  runKeyLoop(table, session, [&session] {
    session.lastCommandKey = session.screen.console.waitKey();
    return session.lastCommandKey;
  });
}

template <void (*F)(Session&)>
MenuStep job(Session& session, const KeyText&) {
  F(session);
  return kStay;
}

// ---------------------------------------------------------------------------
// Offsets

// An offset where the OTHER PRINTING menu shows it and edits it.
struct OffsetField {
  int16_t SharedSettings::*setting;
  LegendPlace place;
  int length;
};
constexpr OffsetField kHorizontal{&SharedSettings::horizontalOffset, {24, 55}, 2};
constexpr OffsetField kVertical{&SharedSettings::verticalOffset, {24, 73}, 3};
constexpr OffsetField kLaserVertical{&SharedSettings::laserVerticalOffset, {25, 61}, 4};

LegendItem shownOffset(const OffsetField& f, const SharedSettings& s) {
  return {f.place, printedNumber(s.*(f.setting))};
}

// The standard numeric form without its trailing blank.
std::string offsetText(int value) {
  std::string t = printedNumber(value);
  t.pop_back();
  return t;
}

template <const OffsetField* F>
MenuStep editOffset(Session& session, const KeyText&) {
  std::string text = offsetText(session.settings.*(F->setting));
  if (text[0] == ' ') text[0] = '+';
  session.screen.video.locate(F->place.row, F->place.col);
  const std::string edited = session.editor.editText(text, F->length, session.lastCommandKey).text;
  // Halves round away from zero; a number beyond 16 bits is held at the limit.
  const double value = std::clamp(std::round(leadingNumber(edited)), -32768.0, 32767.0);
  session.settings.*(F->setting) = static_cast<int16_t>(value);
  return kStay;
}

// ---------------------------------------------------------------------------
// PRINT menu

MenuStep printFormsOfDigit(Session& session, const KeyText& key) {
  session.selection.selectedFormType = key[0] - '0';
  printForms(session, session.selection.selectedFormType);
  return kStay;
}

MenuStep moveEmployer(Session& session, const KeyText& key) {
  moveCurrentEmployer(session, key);
  return kStay;
}

MenuStep otherPrintingFromPrintMenu(Session& session, const KeyText&);

// Esc leaves rows 23 to 25 to the employer screen, which draws its legend there.
const MenuKeys& printMenuKeys() {
  static const MenuKeys table = [] {
    MenuKeys t = {
        {{25, 31}, "<ESC> EXIT", keysOf({keys::kEsc}), nullptr, goTo<MenuExit::kLeave, Session>},
        {{24, 31, true}, "<F5> OTHER PRINTING", keysOf({keys::kF5}), nullptr, otherPrintingFromPrintMenu},
        {{24, 11}, "<F2> FORM 1096", keysOf({keys::kF2}), nullptr, job<print1096>},
        {{23, 11}, "<F1> FORM W3", keysOf({keys::kF1}), nullptr, job<printW3>},
        {{25, 11}, "<F3> EMPLOYER LISTS", keysOf({keys::kF3}), nullptr, job<printEmployerListing>},
        {{23, 31}, "<F4> SUMMARIES", keysOf({keys::kF4}), nullptr, job<printSummaries>},
        {kEmployerMovesPlace, kEmployerMovesLabel, listMoveKeys(), nullptr, moveEmployer},
    };
    addFormTypeKeys(t, printFormsOfDigit);
    return t;
  }();
  return table;
}

void drawPrintMenuRows(const Screen& screen, int first, int last) {
  const std::vector<LegendItem> items =
      legendItems(printMenuKeys(), {kEmployerActiveText, {{23, 2, true}, " PRINT "}, {{24, 2, true}, " MODE  "}});
  for (int row = first; row <= last; ++row) drawBar(screen.video, screen.settings, row, items);
}

// ---------------------------------------------------------------------------
// OTHER PRINTING menu

// Back to where the menu was opened from: the recipient screen, whose F3 key
// draws its legend again, or the employer screen with the PRINT menu, whose
// loop goes on.
MenuStep leaveOtherPrinting(Session& session, const KeyText&) {
  if (session.otherPrintingOrigin == OtherPrintingOrigin::kRecipientScreen) {
    session.otherPrintingOrigin = OtherPrintingOrigin::kPrintMenu;
    return MenuExit::kLeave;
  }
  mainFrame(session.screen.video, session.settings);
  showEmployerHeading(session.screen);
  drawPrintMenuRows(session.screen, 22, 22);
  drawEmployerList(session);
  showPrintMenu(session.screen);
  return MenuExit::kLeave;
}

MenuStep moveRecipient(Session& session, const KeyText& key) {
  moveCurrentRecipient(session, key);
  return kStay;
}

const MenuKeys& otherPrintingKeys() {
  static const MenuKeys table = {
      {{25, 70}, "<ESC> EXIT", keysOf({keys::kEsc}), nullptr, leaveOtherPrinting},
      {{25, 2}, "<F2> EMPLOYEE LISTS", keysOf({keys::kF2}), nullptr, job<printRecipientListing>},
      {{24, 2}, "<F1> ACTIVE EMPLOYEE FORM", keysOf({keys::kF1}), nullptr, job<printCurrentRecipientsForm>},
      {{24, 29}, "<F3> LABELS", keysOf({keys::kF3}), nullptr, job<printLabels>},
      {{25, 29}, "<F4> W-2 TEST", keysOf({keys::kF4}), nullptr, job<printW2Test>},
      // Row 22 is the menu's own only when it was opened from the PRINT menu; from
      // the recipient screen it is that screen's, which shows the same moves.
      {{22, 2}, "Scroll: \x18\x19 <Pg Up/Dn>", listMoveKeys(), nullptr, moveRecipient},
      {{25, 45}, "<L> LASER VERT:", letter('L'), nullptr, editOffset<&kLaserVertical>},
      {{24, 63}, "<V> VERT:", letter('V'), nullptr, editOffset<&kVertical>},
      {{24, 45}, "<H> HORZ:", letter('H'), nullptr, editOffset<&kHorizontal>},
  };
  return table;
}

MenuStep otherPrintingFromPrintMenu(Session& session, const KeyText&) {
  mainFrame(session.screen.video, session.settings);
  showRecipientHeading(session.screen);
  const std::vector<LegendItem> items =
      legendItems(otherPrintingKeys(), {kRecipientIdCaption, kFormNameCaption, {{23, 29}, "Active Company: "}});
  for (int row : {22, 23}) drawBar(session.screen.video, session.settings, row, items);
  // The index is opened before the menu is drawn, since the menu shows the
  // Current Recipient's status values.
  openCurrentRecipients(session);
  session.selection.recipients.select(session.selection.recipientCount() > 0 ? 1 : 0);
  showOtherPrintingMenu(session);
  drawRecipientList(session);
  session.otherPrintingOrigin = OtherPrintingOrigin::kPrintMenu;
  runMenu(session, otherPrintingKeys());
  return kStay;
}

}  // namespace

void showPrintMenu(const Screen& screen) { drawPrintMenuRows(screen, 23, 25); }

// Row 23 up to column 26 only: the rest is the recipient legend's, with the
// Current Recipient's status values, shown again after it.
void showOtherPrintingMenu(Session& session) {
  const SharedSettings& s = session.settings;
  VideoMemory& v = session.screen.video;
  drawLegendRow(v, 23, {{{23, 1}, " "}, {{23, 2, true}, " OTHER PRINTING "}, {{23, 18}, std::string(9, ' ')}},
                barLegendColours(s), LegendFill::kBetween);
  const std::vector<LegendItem> items = legendItems(
      otherPrintingKeys(), {shownOffset(kHorizontal, s), shownOffset(kVertical, s), shownOffset(kLaserVertical, s)});
  for (int row : {24, 25}) drawBar(v, s, row, items);
  showRecipientStatusValues(session);
  session.screen.reverseColours();
}

void printMenu(Session& session) {
  showPrintMenu(session.screen);
  runMenu(session, printMenuKeys());
}

void otherPrintingMenu(Session& session) {
  session.otherPrintingOrigin = OtherPrintingOrigin::kRecipientScreen;
  showOtherPrintingMenu(session);
  runMenu(session, otherPrintingKeys());
}

}  // namespace formsmith
