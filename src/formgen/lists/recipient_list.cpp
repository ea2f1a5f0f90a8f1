#include "formgen/lists/recipient_list.h"
#include "formgen/store/record_views.h"

#include "formgen/lists/list_window.h"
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

StatusValues statusValuesOf(const Record& rec, const Record& employer) {
  const IndexView v(rec);
  return {std::string(v.idNumber()), shownFormName(v.formType()), std::string(EmployerView(employer).name())};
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
void writeStatusValue(const Screen& screen, const StatusValuePlace& p, const std::string& value) {
  setColours(screen.video, p.colours);
  screen.video.printAt(p.place.row, p.place.col, " " + value);
  if (static_cast<int>(value.size()) < p.width) {
    screen.reverseColours();
    screen.video.padTo(p.place.col + 1 + p.width);
  }
}

void writeStatusValues(const Screen& screen, const StatusValues& s) {
  writeStatusValue(screen, kRecipientIdPlace, s.recipientId);
  writeStatusValue(screen, kFormNamePlace, s.formName);
  writeStatusValue(screen, kCompanyNamePlace, s.companyName);
  screen.normalColours();
}

// After a move inside the window: the new Current Recipient's status values.
void showCurrentRecipient(Session& session) {
  const Record rec = session.store.readRecipient(session.selection.recipients.current());
  writeStatusValues(session.screen, statusValuesOf(rec, session.employer.record));
}

}  // namespace

std::string shownFormName(int formType) { return std::string(formNameOrBlanks(formType)); }

void showRecipientHeading(const Screen& screen) {
  drawBar(screen.video, screen.settings, 1,
          {{{1, 2}, "REC"}, {{1, 7}, "EMPLOYEE/RECIPIENT"}, {{1, 42}, "S.S. No."}, {{1, 68}, "FORM"}});
}

void showRecipientStatusValues(Session& session) {
  if (!session.selection.hasCurrentRecipient()) return writeStatusValues(session.screen, {});
  const Record rec = session.store.readRecipient(session.selection.recipients.current());
  writeStatusValues(session.screen, statusValuesOf(rec, session.employer.record));
}

void openCurrentRecipients(Session& session) {
  session.refreshEmployer();
  session.store.openRecipientIndex(session.employer.record);
  session.selection.takeRecipientCount(session.employer.record);
}

void moveCurrentRecipient(Session& session, const keys::KeyText& key) {
  const ListView view{[&] { drawRecipientList(session); }, [&] { showCurrentRecipient(session); }};
  listMove(session.screen, session.selection.recipients, session.selection.recipientCount(), view, key);
}

void drawRecipientList(Session& session) {
  VideoMemory& v = session.screen.video;
  StatusValues shown;
  Selection& s = session.selection;
  drawListWindow(session.screen, s.recipients, s.recipientCount(), [&](int r, int row, bool current) {
    const Record rec = session.store.readRecipient(r);
    if (current) shown = statusValuesOf(rec, session.employer.record);
    // Each column is blanked up to the next, so a shorter name leaves nothing of
    // the row's earlier text.
    v.printAt(row, 2, std::to_string(r));
    v.padTo(7);
    const IndexView index(rec);
    v.print(trimField(index.lastName()) + ", " + trimField(index.firstName()));
    v.padTo(42);
    v.print(index.idNumber());
    v.padTo(68);
    v.print(shownFormName(index.formType()));
  });
  writeStatusValues(session.screen, shown);
}

}  // namespace formsmith
