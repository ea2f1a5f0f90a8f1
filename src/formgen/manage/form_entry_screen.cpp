#include "formgen/manage/form_entry_screen.h"
#include "formgen/store/record_views.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "formgen/manage/form_pictures.h"
#include "formgen/state/error_handler.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/entry_buffer.h"
#include "formgen/store/sorted_file.h"
#include "formgen/ui/bars.h"
#include "formgen/ui/field_edit.h"
#include "tui/field_cursor.h"

namespace formsmith {

namespace {

using keys::KeyText;
using IndicatorPosition = LineEditor::IndicatorPosition;

enum class EntryMode { kNew, kEdit };

constexpr std::string_view kFormFileFull = " FORM FILE FULL !";
constexpr std::string_view kTooManyRecipients = " TOO MANY RECIPIENTS !";
constexpr int kCompanyNameLength = 11;

class FormEntryScreen {
 public:
  FormEntryScreen(Session& session, EntryMode mode)
      : session_(session), mode_(mode), entry_(validFormType(session.selection.selectedFormType)) {}
  // However the screen is left (an error on the way out included), the editor's
  // Mode Indicator goes back to row 1.
  ~FormEntryScreen() { session_.editor.setModeIndicatorPosition(IndicatorPosition::kNormal); }

  Next run();

 private:
  using Keys = KeyTable<FormEntryScreen, Next>;
  // The keys that end a field's edit, by the mode; the status line shows them.
  static Keys withFieldMoves(std::initializer_list<Keys::value_type> rows);
  static const Keys& newModeKeys();
  static const Keys& editModeKeys();
  const Keys& endKeys() const { return mode_ == EntryMode::kNew ? newModeKeys() : editModeKeys(); }
  static Step save(FormEntryScreen& s, const KeyText&);
  static Step page(FormEntryScreen& s, const KeyText& key);
  static Step abandon(FormEntryScreen& s, const KeyText&);

  static int validFormType(int t) { return isFormType(t) ? t : 1; }
  Next leave() const { return mode_ == EntryMode::kNew ? Next::kEmployerScreen : Next::kReturnToRecipientScreen; }
  const FormInfo& info() const { return formInfo(session_.selection.selectedFormType); }

  bool prepare();
  void clearFields();
  void showFields();
  void showStatusLine();
  // Whether record r of the open index file names a form of the Selected Form
  // Type that its Form File holds. Index records come from a disk anyone may have
  // written; only these are opened.
  bool isEditable(const Record& index, int formType) const;
  bool saveRecipient();
  // Refuses a save with a message on rows 24 and 25 until Enter; the picture's
  // rows are put back.
  void refuse(std::string_view message);
  void pageBy(int step);
  // After a save or paging: the next recipient prepared on the same picture,
  // the cursor on the first field; leaves when there is none to show.
  Step nextRecipient();

  Session& session_;
  EntryMode mode_;
  EntryBuffer entry_;
  int workingFormRecordNumber_ = 0;
  int savedRecipient_ = 0;
  bool pictureShown_ = false;
  FieldCursor cursor_;
};

bool FormEntryScreen::isEditable(const Record& index, int formType) const {
  return IndexView(index).formType() == formType && session_.store.namesStoredForm(index);
}

void FormEntryScreen::clearFields() {
  session_.screen.fieldColours();
  for (int i = 1; i <= info().fieldCount; ++i) {
    const Field& f = info().field(i);
    session_.screen.video.printAt(f.row, f.col, std::string(static_cast<size_t>(f.length), ' '));
  }
  session_.screen.normalColours();
}

void FormEntryScreen::showFields() {
  session_.screen.fieldColours();
  for (int i = 2; i <= info().fieldCount; ++i) {
    const Field& f = info().field(i);
    // A locality stored with all 8 bytes is one longer than its 7 columns; the
    // screen beyond the field is the picture's.
    session_.screen.video.printAt(f.row, f.col, std::string_view(entry_[i]).substr(0, static_cast<size_t>(f.length)));
  }
  session_.screen.normalColours();
  const ScreenPosition c = info().companyNamePosition();
  const std::string_view name = session_.employer.record.text(employer::kName).substr(0, kCompanyNameLength);
  session_.screen.video.printAt(c.row, c.col, " " + std::string(name) + " ");
}

void FormEntryScreen::showStatusLine() {
  drawBar(session_.screen.video, session_.settings, 25, legendItems(endKeys()));
  session_.screen.normalColours();
}

// Preparing a recipient: on entry, after a save and after paging. False when the
// Current Recipient of Edit Mode names no form that can be opened.
bool FormEntryScreen::prepare() {
  if (pictureShown_) clearFields();
  if (session_.employer.number != session_.selection.employers.current()) session_.refreshEmployer();
  session_.selection.takeRecipientCount(session_.employer.record);
  session_.editor.setModeIndicatorPosition(IndicatorPosition::kEntry);

  if (mode_ == EntryMode::kNew) {
    entry_ = EntryBuffer(session_.selection.selectedFormType);
    savedRecipient_ = session_.selection.openRecipientSlot();
    workingFormRecordNumber_ = session_.store.nextFormRecordNumber(session_.selection.selectedFormType);
  } else {
    if (!session_.selection.hasCurrentRecipient()) return false;
    const Record index = session_.store.readRecipient(session_.selection.recipients.current());
    const int formType = IndexView(index).formType();
    const std::optional<Record> form = session_.store.formRecordOf(index);
    if (!form) return false;
    if (pictureShown_ && formType != session_.selection.selectedFormType) return false;
    session_.selection.selectedFormType = formType;
    workingFormRecordNumber_ = IndexView(index).formRecordNumber();
    entry_ = EntryBuffer::fromRecords(formType, index, *form);
  }
  entry_.showZeroAmounts();

  if (!pictureShown_) {
    drawFormPicture(session_.screen.video, session_.settings, session_.selection.selectedFormType);
    showStatusLine();
    pictureShown_ = true;
  }
  showFields();
  return true;
}

void FormEntryScreen::refuse(std::string_view message) {
  VideoMemory& v = session_.screen.video;
  showMessageUntilEnter(session_.screen, message);
  // No field lies on row 24: it is the picture's alone.
  const auto rows = formPictureRows(session_.selection.selectedFormType);
  session_.screen.normalColours();
  if (rows.size() >= 24)
    v.printAt(24, 1, rows[23]);
  else
    v.printAt(24, 1, std::string(VideoMemory::kCols, ' '));
  showStatusLine();
}

// The whole save is one transaction: a cut-off leaves the disk before it or
// after it, never with the index records moved and the count not yet raised.
bool FormEntryScreen::saveRecipient() {
  const int n = session_.selection.recipientCount();
  if (mode_ == EntryMode::kNew) {
    // Form Record Numbers and Recipient Counts are 16-bit on the disk; a wrapped
    // one would point at another recipient's form or make the count negative.
    if (workingFormRecordNumber_ > kHighest16Bit) {
      refuse(kFormFileFull);
      return false;
    }
    if (n > kHighest16Bit) {
      refuse(kTooManyRecipients);
      return false;
    }
  }
  RecordFile* index = session_.store.recipientIndex();
  if (!index) throw DosError(dos::kFileNotFound, "no Recipient Index File open");
  RecordFile& forms = session_.store.formFile(session_.selection.selectedFormType);
  RecordFile& employers = session_.store.employers();

  Transaction tx = session_.store.begin();
  if (mode_ == EntryMode::kEdit) removeRecord(tx, *index, session_.selection.recipients.current(), n);
  const Record indexRecord = entry_.indexRecord(workingFormRecordNumber_);
  const int p = sortedInsert(tx, *index, IndexView(indexRecord).sortKey(), n, recipientKey);
  tx.write(*index, p, indexRecord);

  Record form = entry_.newFormRecord();
  if (mode_ == EntryMode::kEdit) {
    form = tx.read(forms, workingFormRecordNumber_);
    entry_.storeInto(form);
  }
  tx.write(forms, workingFormRecordNumber_, form);

  Record employer = tx.read(employers, session_.selection.employers.current());
  employer.setInteger(employer::kRecipientCount, static_cast<int16_t>(n));
  tx.write(employers, session_.selection.employers.current(), employer);
  try {
    tx.commit();
  } catch (DiskChanged& e) {
    if (!tx.committed()) e.notSaved = " EMPLOYEE/RECIPIENT NOT SAVED !";
    throw;
  }

  session_.selection.recipients.select(p);
  session_.employer.take(session_.selection.employers.current(), employer);
  return true;
}

// Paging never saves: the recipient found, or on failure the same one, is shown
// again from its records.
void FormEntryScreen::pageBy(int step) {
  const int remembered = session_.selection.recipients.current();
  int found = 0;
  for (int r = remembered + step; r >= 1 && r <= session_.selection.recipientCount(); r += step) {
    if (isEditable(session_.store.readRecipient(r), session_.selection.selectedFormType)) {
      found = r;
      break;
    }
  }
  if (found == 0) session_.screen.console.beep();
  session_.selection.recipients.select(found == 0 ? remembered : found);
}

// Both modes move through the fields alike; the arrows show on the status line.
FormEntryScreen::Keys FormEntryScreen::withFieldMoves(std::initializer_list<Keys::value_type> rows) {
  // clang-format off
  Keys table = {
      {{25, 2}, "Scroll \x18\x19", keysOf({keys::kUp, keys::kDown}), nullptr,
       fieldByArrow<&FormEntryScreen::cursor_, Next>},
      {kUnshown, {}, keysOf({keys::kEnter}), nullptr, nextField<&FormEntryScreen::cursor_, Next>},
  };
  // clang-format on
  table.insert(table.end(), rows);
  return table;
}

const FormEntryScreen::Keys& FormEntryScreen::newModeKeys() {
  static const Keys table = withFieldMoves({
      {{25, 14}, "<F1> SAVE", keysOf({keys::kF1}), nullptr, save},
      {{25, 27}, "<ESC> EXIT/ABORT", keysOf({keys::kEsc}), nullptr, abandon},
  });
  return table;
}

// Only a text field ends on PgUp or PgDn, and only in Edit Mode.
const FormEntryScreen::Keys& FormEntryScreen::editModeKeys() {
  static const Keys table = withFieldMoves({
      {{25, 13}, "<F1> SAVE EDIT", keysOf({keys::kF1}), nullptr, save},
      {{25, 29}, "<PGUP/PGDN> PREV/NEXT", keysOf({keys::kPgUp, keys::kPgDn}), nullptr, page},
      {{25, 52}, "<ESC> EXIT", keysOf({keys::kEsc}), nullptr, abandon},
  });
  return table;
}

Step FormEntryScreen::nextRecipient() {
  session_.editor.setModeIndicatorPosition(IndicatorPosition::kNormal);
  if (!prepare()) {
    session_.screen.console.beep();
    return leave();
  }
  cursor_.restart();
  return std::nullopt;
}

// A save refused stays on the field with the entry as typed.
Step FormEntryScreen::save(FormEntryScreen& s, const KeyText&) {
  if (!s.saveRecipient()) return std::nullopt;
  return s.nextRecipient();
}

Step FormEntryScreen::page(FormEntryScreen& s, const KeyText& key) {
  s.pageBy(key == keys::kPgUp ? -1 : +1);
  return s.nextRecipient();
}

// Nothing is written; a new recipient gives back its slot.
Step FormEntryScreen::abandon(FormEntryScreen& s, const KeyText&) {
  s.entry_ = EntryBuffer(s.session_.selection.selectedFormType);
  if (s.mode_ == EntryMode::kNew) s.session_.selection.giveBackRecipientSlot(s.savedRecipient_);
  return s.leave();
}

Next FormEntryScreen::run() {
  session_.lastCommandKey = mode_ == EntryMode::kNew ? keys::kF1 : keys::kF2;
  const Selection& s = session_.selection;
  if (s.employers.current() < 1 || (mode_ == EntryMode::kNew && !isFormType(s.selectedFormType))) {
    session_.screen.console.beep();
    return Next::kEmployerScreen;
  }
  if (!prepare()) {
    session_.screen.console.beep();
    return leave();
  }
  // Paging keeps the Form Type, and with it the fields.
  cursor_.setRules({entry_.fieldCount(), true, true});
  return runFieldLoop(session_.screen.console, cursor_, endKeys(), *this, [this](int field) {
    const Field& f = info().field(field);
    EditResult r = editScreenField(session_.editor, session_.screen.video, f, entry_[field], session_.lastCommandKey);
    entry_[field] = r.text;
    return r.endKey;
  });
}

}  // namespace

Next formEntryNewMode(Session& session) { return FormEntryScreen(session, EntryMode::kNew).run(); }

Next formEntryEditMode(Session& session) { return FormEntryScreen(session, EntryMode::kEdit).run(); }

}  // namespace formsmith
