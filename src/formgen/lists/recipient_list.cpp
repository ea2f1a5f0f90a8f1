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

// Where a status value stands on the bars, after its caption: a blank and the
// value in its colours, in a place of a blank and `width` characters.
struct StatusValuePlace {
  LegendPlace place;
  ColourPair colours;
  int width;
};
constexpr StatusValuePlace kRecipientIdPlace{{22, 45}, colours::kRecipientIdValue, recipient::kIdNumber.width};
constexpr StatusValuePlace kFormNamePlace{{22, 71}, colours::kFormNameValue, 9};
constexpr StatusValuePlace kCompanyNamePlace{{23, 45}, colours::kCompanyNameValue, employer::kName.width};

// Where the value is shorter than its place (no recipient), the rest goes back
// to the bar, so no value of an earlier recipient stays on the screen.
void writeStatusValue(Formgen& g, const StatusValuePlace& p, const std::string& value) {
  setColours(g.video, p.colours);
  g.video.printAt(p.place.row, p.place.col, " " + value);
  if (static_cast<int>(value.size()) < p.width) {
    g.reverseColours();
    g.video.padTo(p.place.col + 1 + p.width);
  }
}

void writeStatusValues(Formgen& g, const StatusValues& s) {
  writeStatusValue(g, kRecipientIdPlace, s.recipientId);
  writeStatusValue(g, kFormNamePlace, s.formName);
  writeStatusValue(g, kCompanyNamePlace, s.companyName);
  g.normalColours();
}

// After a move inside the window: the new Current Recipient's status values.
void showCurrentRecipient(Formgen& g) {
  writeStatusValues(g, statusValuesOf(g, g.store.readRecipient(g.currentRecipient)));
}

}  // namespace

std::string shownFormName(int formType) { return std::string(formNameOrBlanks(formType)); }

void showRecipientHeading(Formgen& g) {
  drawBar(g.video, g.settings, 1, {{{1, 2}, "REC"}, {{1, 7}, "EMPLOYEE/RECIPIENT"}, {{1, 42}, "S.S. No."}, {{1, 68}, "FORM"}});
}

void showRecipientStatusValues(Formgen& g) {
  const bool any = g.currentRecipient >= 1 && g.currentRecipient <= g.workingRecipientCount;
  writeStatusValues(g, any ? statusValuesOf(g, g.store.readRecipient(g.currentRecipient)) : StatusValues{});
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
