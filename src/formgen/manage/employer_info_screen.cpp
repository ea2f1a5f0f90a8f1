#include "formgen/manage/employer_info_screen.h"
#include "formgen/store/record_views.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "formgen/store/catalogue.h"
#include "formgen/store/employer_record.h"
#include "formgen/store/record_reader.h"
#include "formgen/store/sorted_file.h"
#include "formgen/ui/bars.h"
#include "formgen/ui/field_edit.h"
#include "formgen/ui/frames.h"
#include "platform/cp437.h"
#include "settings/number_text.h"
#include "tui/field_cursor.h"

namespace formsmith {

namespace {

constexpr int kElements = kEmployerElements;
constexpr int kFileNameElement = kRecipientFileNameElement;
constexpr int kAmountElement = 8;

using EditBuffer = EmployerEditBuffer;

struct PictureLine {
  int row;
  const char* text;
};

const PictureLine kPicture[] = {
    {3, " Employer/Payee                              Fed I.D. No.       Control No."},
    {4, " ██████████████████████████████              ████████████       ███████"},
    {5, " "},
    {6, " Address       City State Zip                State I.D. No.   2nd State I.D."},
    {7, " ██████████████████████████████              ████████████     ████████████"},
    {8, " ██████████████████████████████"},
    {9, "                                             Establishment No."},
    {10, "                                             ████████████"},
    {11, " Kind of Payer:"},
    {12, " █  941  Mil  943  CT-1  942  Medicare       Tax W/H 3rd party payer"},
    {13, "    (1)  (2)  (3)  (4)   (5)    (6)          ████████████"},
};

enum class Outcome { kSave, kAbandon };

// The field loop over the elements on the screen: 9 and 10 are not edited.
struct EmployerFields {
  LineEditor& editor;
  VideoMemory& video;
  const keys::KeyText& lastCommandKey;
  EditBuffer& e;
  FieldCursor cursor;

  keys::KeyText edit(int index) {
    EditResult r = editScreenField(editor, video, employerScreenField(index), e[index], lastCommandKey);
    e[index] = r.text;
    return r.endKey;
  }
};

bool notEdited(int element) { return element == kRecipientCountElement || element == kFileNameElement; }

constexpr FieldCursorRules kFieldRules{kElements, true, true, notEdited};

// Esc, and PgUp or PgDn while an existing employer is edited, abandon it.
const KeyTable<EmployerFields, Outcome>& fieldKeys() {
  // clang-format off
  static const KeyTable<EmployerFields, Outcome> table = {
      {{25, 2}, "Scroll \x18\x19", keysOf({keys::kUp, keys::kDown}), nullptr,
       fieldByArrow<&EmployerFields::cursor, Outcome>},
      {kUnshown, {}, keysOf({keys::kEnter}), nullptr, nextField<&EmployerFields::cursor, Outcome>},
      {{25, 15}, "<F1> SAVE ENTRY", keysOf({keys::kF1}), nullptr, goTo<Outcome::kSave, EmployerFields>},
      {{25, 34}, "<ESC> EXIT/ABORT EDIT", anyKey(), nullptr, goTo<Outcome::kAbandon, EmployerFields>},
  };
  // clang-format on
  return table;
}

void drawFrameAndTitle(const Screen& screen) {
  shortFrame(screen.video, screen.settings);
  drawBar(screen.video, screen.settings, 1, {{{1, 1}, "EMPLOYER/PAYEE INFORMATION - RECORD No."}});
  drawBar(screen.video, screen.settings, 25, legendItems(fieldKeys()));
}

// The Current Employer's number after the title on row 1.
constexpr LegendPlace kRecordNumberPlace{1, 40};

void showRecordNumber(const Screen& screen, int record) {
  // The mask "####": a number too wide for it is shown whole after a "%".
  char number[16];
  std::snprintf(number, sizeof number, record > 9999 ? "%%%d" : "%4d", record);
  screen.reverseColours();
  screen.video.printAt(kRecordNumberPlace.row, kRecordNumberPlace.col, number);
  screen.video.padTo(VideoMemory::kCols + 1);
}

void drawPicture(const Screen& screen) {
  screen.normalColours();
  for (const PictureLine& line : kPicture) screen.video.printAt(line.row, 2, cp437::fromUtf8(line.text));
}

std::string newRecipientFileName(RecordStore& store, int newCount) {
  RecipientFileNames used;
  RecordReader employers(store.employers());
  for (int i = 1; i < newCount; ++i) used.add(fieldBytes(employers.read(i), employer::kRecipientFileName));
  return used.nameFor(newCount);
}

const char* const kEmployerNotSaved = " EMPLOYER NOT SAVED !";

Outcome fieldLoop(Session& session, EditBuffer& e) {
  EmployerFields fields{session.editor, session.screen.video, session.lastCommandKey, e, FieldCursor(kFieldRules)};
  return runFieldLoop(session.screen.console, fields.cursor, fieldKeys(), fields,
                      [&](int index) { return fields.edit(index); });
}

// The record placed in name order (an edited one taken out of its old place
// first), written with its Recipient Count, and the Employer Count staged, all
// in one transaction.
void save(Session& session, const EditBuffer& e, int recipientCount, bool adding, bool& committed) {
  RecordFile& file = session.store.employers();
  const int n = session.settings.employerCount;
  Transaction tx = session.store.begin();
  if (!adding) removeRecord(tx, file, session.selection.employers.current(), n);
  Record record(kEmployerLayout.length);
  storeEmployerElements(record, e, recipientCount);
  const int p = sortedInsert(tx, file, EmployerView(record).sortKey(), n, employerKey);
  tx.write(file, p, record);
  session.store.stageEmployerCount(tx);
  try {
    tx.commit();
  } catch (DiskChanged& e) {
    // The disk is asked for again and the save is not resumed: the operator
    // must learn that this employer is not on it.
    committed = tx.committed();
    if (!committed) e.notSaved = kEmployerNotSaved;
    throw;
  } catch (...) {
    committed = tx.committed();
    throw;
  }
  committed = true;
  session.selection.employers.select(p);
  session.employer.take(p, record);
}

// The Add Chain, and the slot the employer being added takes: given back when
// the addition is abandoned or never reached the disk.
struct Addition {
  bool chain = false;
  int savedEmployer = 0;
};

void giveBackTheSlot(ListSelection& employers, SharedSettings& settings, const Addition& a) {
  employers.select(a.savedEmployer);
  settings.employerCount = static_cast<int16_t>(settings.employerCount - 1);
}

// A new employer in the slot one past the last; false when record numbers, which
// are 16-bit, leave no slot for another.
bool startAddition(Session& session, EditBuffer& e, Addition& a) {
  if (session.settings.employerCount >= kHighest16Bit) return false;
  a.savedEmployer = session.selection.employers.current();
  e[kFileNameElement] = newRecipientFileName(session.store, session.settings.employerCount + 1);
  session.settings.employerCount = static_cast<int16_t>(session.settings.employerCount + 1);
  session.selection.employers.select(session.settings.employerCount);
  a.chain = true;
  return true;
}

// The Current Employer's elements; returns its Recipient Count, which the save
// stores again.
int startEdit(Session& session, EditBuffer& e) {
  session.refreshEmployer();
  for (int i = 1; i <= kElements; ++i)
    if (i != kRecipientCountElement) e[i] = trimField(session.employer.record.field(kEmployerLayout, i));
  return EmployerView(session.employer.record).storedRecipientCount();
}

void showElements(const Screen& screen, EditBuffer& e, int record) {
  showRecordNumber(screen, record);
  drawPicture(screen);
  if (leadingNumber(e[kAmountElement]) == 0) e[kAmountElement] = "        0.00";
  screen.fieldColours();
  for (int i : {2, 3, 4, 5, 6, 7, 8, 11, 12}) {
    const Field& f = employerScreenField(i);
    screen.video.printAt(f.row, f.col, e[i]);
  }
  screen.normalColours();
}

// An addition that never reached the disk is not counted, whether or not the
// handler can read the count back.
void saveEmployer(Session& session, const EditBuffer& e, int recipientCount, bool adding, const Addition& a) {
  bool committed = false;
  try {
    save(session, e, recipientCount, adding, committed);
  } catch (...) {
    if (a.chain && !committed) giveBackTheSlot(session.selection.employers, session.settings, a);
    throw;
  }
}

}  // namespace

// Two live employers sharing one Recipient Index File would mix their
// recipients. "ER" and the new count is taken when it is free; after deletions
// it may still belong to a live employer, and then the smallest free number is.
Next employerInformationScreen(Session& session) {
  const bool adding = session.lastCommandKey == keys::kF1;
  if (!adding && session.selection.employers.current() == 0) {
    session.screen.console.beep();
    return Next::kEmployerScreen;
  }
  Addition addition;
  for (;;) {
    EditBuffer e{};
    int recipientCount = 0;  // a new employer has none
    if (!addition.chain) drawFrameAndTitle(session.screen);
    if (adding && !startAddition(session, e, addition)) {
      session.screen.console.beep();
      return Next::kEmployerScreen;
    }
    if (!adding) recipientCount = startEdit(session, e);
    showElements(session.screen, e, session.selection.employers.current());
    if (fieldLoop(session, e) == Outcome::kAbandon) {
      if (addition.chain) giveBackTheSlot(session.selection.employers, session.settings, addition);
      return Next::kEmployerScreen;
    }
    saveEmployer(session, e, recipientCount, adding, addition);
    if (!addition.chain) return Next::kEmployerScreen;
  }
}

}  // namespace formsmith
