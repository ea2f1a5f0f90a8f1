#include "formgen/lists/recipient_list.h"

#include "formgen/store/catalogue.h"
#include "formgen/ui/bars.h"

namespace formsmith {

namespace {

// What rows 22 and 23 show of the Current Recipient.
struct StatusValues {
  std::string recipientId;
  std::string formName;
  std::string companyName;
};

StatusValues statusValuesOf(Formgen& g, const Record& rec) {
  return {std::string(rec.text(recipient::kIdNumber)), shownFormName(rec.integer(recipient::kFormType)),
          std::string(g.employer.text(employer::kName))};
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
  writeStatusValue(g, 22, 45, colours::kRecipientIdValue, s.recipientId, recipient::kIdNumber.width);
  writeStatusValue(g, 22, 71, colours::kFormNameValue, s.formName, 9);
  writeStatusValue(g, 23, 45, colours::kCompanyNameValue, s.companyName, employer::kName.width);
  g.normalColours();
}

// After a move inside the window: the new Current Recipient's status values.
void showCurrentRecipient(Formgen& g) {
  writeStatusValues(g, statusValuesOf(g, g.store.readRecipient(g.currentRecipient)));
}

}  // namespace

std::string shownFormName(int formType) { return std::string(formNameOrBlanks(formType)); }

void showRecipientHeading(Formgen& g) {
  g.reverseColours();
  writeBar(g.video, 1, {{1, " REC  EMPLOYEE/RECIPIENT"}, {42, "S.S. No."}, {68, "FORM"}, {80, " "}});
}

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
    v.print(trimField(rec.text(recipient::kLastName)) + ", " + trimField(rec.text(recipient::kFirstName)));
    v.padTo(42);
    v.print(rec.text(recipient::kIdNumber));
    v.padTo(68);
    v.print(shownFormName(rec.integer(recipient::kFormType)));
  });
  writeStatusValues(g, shown);
}

}  // namespace formsmith
