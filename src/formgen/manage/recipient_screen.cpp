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
void writeStatusValue(Formgen& g, int row, int col, int background, const std::string& value, int width) {
  g.video.setColours(0, background);
  g.video.printAt(row, col, " " + value);
  if (static_cast<int>(value.size()) < width) {
    g.reverseColours();
    g.video.padTo(col + 1 + width);
  }
}

void writeStatusValues(Formgen& g, const StatusValues& s) {
  writeStatusValue(g, 22, 45, 2, s.recipientId, recipient::kIdNumberWidth);
  writeStatusValue(g, 22, 71, 3, s.formName, 9);
  writeStatusValue(g, 23, 45, 4, s.companyName, employer::kNameWidth);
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

ListSelection recipients(Formgen& g) {
  return {g.currentRecipient, g.currentRecipientRow, g.workingRecipientCount, drawRecipientList, showCurrentRecipient};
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

void drawRecipientList(Formgen& g) {
  VideoMemory& v = g.video;
  StatusValues shown;
  const int first = listWindowFirst(g.currentRecipient);
  for (int i = 0; i < kListRows; ++i) {
    const int r = first + i, row = kFirstListRow + i;
    g.normalColours();
    if (r > g.workingRecipientCount) {
      v.printAt(row, 2, std::string(78, ' '));
      continue;
    }
    const Record rec = g.store.readRecipient(r);
    if (r == g.currentRecipient) {
      writeListMarker(g, row);
      g.currentRecipientRow = row;
      shown = statusValuesOf(g, rec);
    }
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
  }
  writeStatusValues(g, shown);
}

void recipientUp(Formgen& g) { listUp(g, recipients(g)); }
void recipientDown(Formgen& g) { listDown(g, recipients(g)); }
void recipientPageUp(Formgen& g) { listPageUp(g, recipients(g)); }
void recipientPageDown(Formgen& g) { listPageDown(g, recipients(g)); }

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
  v.setColours(23, g.settings.backgroundColor);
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

Next recipientKeyLoop(Formgen& g) {
  for (;;) {
    const keys::KeyText key = g.console.waitKey();
    g.lastCommandKey = key;
    if (key == keys::kEsc) return Next::kEmployerScreen;
    if (g.workingRecipientCount <= 0) {
      g.console.beep();
      continue;
    }
    if (key == keys::kF2) {
      // Index records come from a disk anyone may have written: Edit Mode is
      // opened only on a form that exists.
      if (currentRecipientIsEditable(g)) return Next::kFormEntryEdit;
      g.console.beep();
      continue;
    }
    if (key == "S" || key == "s") {
      if (searchRecipient(g)) return Next::kRecipientScreen;
      continue;
    }
    if (key == keys::kUp) recipientUp(g);
    else if (key == keys::kDown) recipientDown(g);
    else if (key == keys::kPgUp) recipientPageUp(g);
    else if (key == keys::kPgDn) recipientPageDown(g);
    else if (key == keys::kF9) {
      if (deleteRecipient(g, showRecipientStatusLine)) {
        eraseListMarker(g, g.currentRecipientRow);
        showList(g);
      }
    } else if (key == keys::kF3) {
      otherPrintingMenu(g);
    }
  }
}

}  // namespace formsmith
