// The form entry screens in New Mode: what a save writes, where the cursor goes,
// the status lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "formgen/manage/form_pictures.h"
#include "formgen/store/entry_buffer.h"
#include "support/case_names.h"
#include "support/form_entry_fixture.h"

namespace formsmith::testing {
namespace {

using namespace keys;

// One stored field, in record order: a text left-justified and blank-padded to its
// width, or an amount right-justified to its screen length ("0.00" when empty)
// and then blank-padded to its width.
struct Piece {
  int width;
  std::string value;
  // Zero marks a text; any other value marks an amount and gives the columns it is right-justified
  // in, which may be fewer than width.
  int amountLength = 0;
};
Piece T(int width, std::string v = "") { return {width, std::move(v), 0}; }
// A screenLength of 0 means the amount is as long on the screen as on the disk. A(13, "3.00", 12)
// gives 8 blanks, 3.00 and one more blank.
Piece A(int width, std::string v = "", int screenLength = 0) {
  return {width, std::move(v), screenLength == 0 ? width : screenLength};
}

std::string bytesOf(const std::vector<Piece>& pieces) {
  std::string out;
  for (const Piece& p : pieces) {
    std::string v = p.value;
    if (p.amountLength != 0) {
      if (v.empty()) v = "0.00";
      // The value may not be longer than amountLength, since the unsigned subtraction would wrap
      // to a huge count.
      v = std::string(static_cast<size_t>(p.amountLength) - v.size(), ' ') + v;
    }
    // Pads with blanks on the right, and would also cut a value longer than its width.
    v.resize(static_cast<size_t>(p.width), ' ');
    out += v;
  }
  return out;
}

// The low byte comes first, so 1 gives the bytes 1 and 0. Building the string from a list of chars
// keeps zero bytes, which a C string would end at.
std::string int16le(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// Elements 1 to 5, which every form type shares; they go to the index record and not to the form
// record.
const std::vector<std::string> kIndexValues = {"ANN", "LEE", "1 MAIN ST", "AUSTIN TX", "123-45-6789"};

// The five texts take 14 + 19 + 30 + 30 + 11 = 104 bytes, and the two numbers bring the record to
// 108.
std::string expectedIndexRecord(int formType, int formRecord) {
  return bytesOf({T(14, "ANN"), T(19, "LEE"), T(30, "1 MAIN ST"), T(30, "AUSTIN TX"), T(11, "123-45-6789")}) +
         int16le(formType) + int16le(formRecord);
}

struct SaveCase {
  const char* name;
  int formType;
  std::string fileName;
  // An empty string leaves its element untouched, which for an amount must still be stored as
  // 0.00.
  std::vector<std::string> formValues;  // elements 6 on, as typed
  // Can have one piece more than formValues: the W-2 and MISC records each hold two bytes that no
  // element fills, and these must be stored as blanks.
  std::vector<Piece> stored;            // the whole form record, in record order
  // Where the blank before the employer's short name stands; the place differs between the form
  // pictures.
  int companyRow, companyCol;
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class NewModeSave : public ::testing::TestWithParam<SaveCase> {};

// Goes the whole way from the employer screen through h.run, where the digit of the form type
// opens New Mode, and then compares complete files, so a misplaced byte anywhere fails the case.
TEST_P(NewModeSave, WritesTheExactIndexAndFormRecords) {
  const SaveCase& c = GetParam();
  Harness h;
  writeAcme(h, {});
  h.keys({std::string(1, static_cast<char>('0' + c.formType))});
  std::vector<std::string> values = kIndexValues;
  values.insert(values.end(), c.formValues.begin(), c.formValues.end());
  // Guards the table itself: with a value missing, every later one would be typed into the wrong
  // field.
  ASSERT_EQ(static_cast<int>(values.size()), formInfo(c.formType).fieldCount);
  typeElements(h, c.formType, values);
  h.keys({kF1});
  h.run();

  EXPECT_EQ(h.dir.read("ER1.90"), expectedIndexRecord(c.formType, 1));
  const std::string form = bytesOf(c.stored);
  // Also guards the table: the widths must add up to the layout's length before a comparison of
  // the bytes means anything.
  ASSERT_EQ(static_cast<int>(form.size()), formLayout(c.formType).length);
  EXPECT_EQ(h.dir.read(c.fileName), form);
  const std::string employer = h.dir.read("EPLR.90");
  // The employer's Recipient Count is at byte 139, low byte first, and rises from 0 to 1 with this
  // save.
  EXPECT_EQ(employer.substr(139, 2), int16le(1));
  // Ready for the next recipient: the fields empty again, the employer's short
  // name in the normal colours, no beep on the way.
  EXPECT_EQ(h.text(c.companyRow, c.companyCol, 13), " ACME WIDGET ");
  // One column further, on the first letter of the name rather than on the blank before it.
  EXPECT_EQ(h.video().at(c.companyRow, c.companyCol + 1).fg, 7);
  EXPECT_EQ(h.video().at(c.companyRow, c.companyCol + 1).bg, 1);
  // Element 2 is the last name, where LEE was typed; three blanks there show that the fields were
  // emptied after the save.
  const Field& last = formInfo(c.formType).field(2);
  EXPECT_EQ(h.text(last.row, last.col, 3), "   ");
  EXPECT_EQ(h.countSounds(kBeep), 0);
}

// Box values per form: some typed, the rest left alone; fields that fill their
// screen length move on by themselves.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, NewModeSave,
    ::testing::Values(
        SaveCase{"W2",
                 1,
                 "W2.90",
                 {"C-77",  "3", "12", "", "",   "5000", "", "",       "", "", "", "", "DESC17", "",
                  "OTHER", "",  "7",  "", "TX", "",     "", "AUSTIN", "", "", "", "", "",       "ROUNDRK"},
                 {T(7, "C-77"),    T(1, "3"),  A(10, "12.00"), A(10), A(10),          A(10, "5000.00"),
                  A(10),           A(10),      A(10),          A(10), A(10),          A(10),
                  T(11, "DESC17"), A(10),      T(11, "OTHER"), A(10), A(10, "7.00"),  A(10),
                  T(2, ""),        T(2, "TX"), A(10),          A(10), T(8, "AUSTIN"), A(10),
                  A(10),           T(2),       A(10),          A(10), T(8, "ROUNDRK")},
                 2,
                 65},
        SaveCase{"W2P",
                 2,
                 "W2P.90",
                 {"P1", "2", "45", "CA", "", "300", "", "BOX13", "7D"},
                 {T(7, "P1"), T(1, "2"), A(12, "45.00"), T(2, "CA"), A(12), A(12, "300.00"), A(12), T(14, "BOX13"),
                  T(16, "7D")},
                 18,
                 62},
        SaveCase{"MISC",
                 3,
                 "1099M.90",
                 {"9", "ACCT-M", "1500", "", "", "", "", "", "", "X", "", "25", "ST-99"},
                 {A(12, "9.00"), T(30, "ACCT-M"), A(12, "1500.00"), A(12), A(12), A(12), A(12), A(12), A(12), T(1, "X"),
                  A(12), A(12, "25.00"), T(12, "ST-99"), T(2)},
                 5,
                 44},
        // The foreign country takes 13 columns on the screen and 12 bytes on the
        // disk; the foreign tax the other way round.
        SaveCase{"DIV",
                 4,
                 "1099D.90",
                 {"", "ACCT-D", "800", "", "", "", "", "3", "LUXEMBOURGXYZ", "", "2"},
                 {A(12), T(30, "ACCT-D"), A(12, "800.00"), A(12), A(12), A(12), A(12), A(13, "3.00", 12),
                  T(12, "LUXEMBOURGXY"), A(12), A(12, "2.00")},
                 7,
                 44},
        SaveCase{"INT",
                 5,
                 "1099I.90",
                 {"250", "", "", "", "", "FRANCE", "ACCT-I", "RTN-5"},
                 {A(12, "250.00"), A(12), A(12), A(12), A(12), T(13, "FRANCE"), T(30, "ACCT-I"), T(13, "RTN-5")},
                 7,
                 44},
        SaveCase{"R",
                 6,
                 "1099R.90",
                 {"1", "ACCT-R", "1000", "", "", "", "", "7", "", "50", "100", "4"},
                 {A(12, "1.00"), T(30, "ACCT-R"), A(12, "1000.00"), A(12), A(12), A(12), A(12), T(13, "7"), A(12),
                  T(3, "50"), T(5, "100"), A(12, "4.00")},
                 6,
                 44},
        SaveCase{"B",
                 7,
                 "1099B.90",
                 {"120190", "CUSIP1", "600", "X", "", "", "", "100 SH ACME", "", "", "", "", "ACCT-B"},
                 {T(6, "120190"), T(12, "CUSIP1"), A(12, "600.00"), T(1, "X"), T(1), A(12), A(12), T(26, "100 SH ACME"),
                  A(12), A(12), A(12), A(12), T(30, "ACCT-B")},
                 6,
                 44},
        SaveCase{"S",
                 8,
                 "1099S.90",
                 {"063090", "95000", "LOT 4", "BLOCK 2", "", "", "ACCT-S", "X"},
                 {T(6, "063090"), A(12, "95000.00"), T(26, "LOT 4"), T(26, "BLOCK 2"), T(26), T(26), T(30, "ACCT-S"),
                  T(1, "X")},
                 7,
                 44},
        SaveCase{"F1098",
                 9,
                 "1098.90",
                 {"4321", "LINE ONE", "", "", "", "ACCT-9"},
                 {A(12, "4321.00"), T(26, "LINE ONE"), T(26), T(26), T(26), T(30, "ACCT-9")},
                 7,
                 44}),
    CaseName());

// ---------------------------------------------------------------------------

TEST(FormEntryNewMode, CarterGoesBetweenBakerAndDavisWithTheNextFormRecord) {
  // The index is kept sorted by last name while form records are appended in order of entry.
  // CARTER therefore gets index place 2 with form record 3, and DAVIS moves to place 3 but keeps
  // form record 2.
  Harness h;
  writeAcme(h, {recipientRecord("BAKER", "BOB", 1, 1), recipientRecord("DAVIS", "DAN", 1, 2)},
            {{1, w2("1.00")}, {1, w2("2.00")}});
  EntryRun run(h, 1, 1);
  h.type("CAL");
  h.keys({kEnter});
  h.type("CARTER");
  h.keys({kF1, kEsc});
  // Esc in New Mode leads to the employer screen, whereas Edit Mode goes back to the recipient
  // screen.
  EXPECT_EQ(run.newMode(), Next::kEmployerScreen);

  const DiskRecipients d = readDiskRecipients(h);
  EXPECT_EQ(d.count, 3);
  EXPECT_EQ(d.lastNames(), (std::vector<std::string>{"BAKER", "CARTER", "DAVIS"}));
  EXPECT_EQ(d.records[1].integer(recipient::kFormRecordNumber), 3);
  EXPECT_EQ(d.records[2].integer(recipient::kFormRecordNumber), 2);
  EXPECT_EQ(h.dir.read("W2.90").size(), 3u * 252);
  // The recipient just saved becomes the current one, at its sorted place and not at the end.
  EXPECT_EQ(run.session.selection.recipients.current(), 2);
  EXPECT_EQ(run.session.selection.recipientCount(), 3);
}

TEST(FormEntryNewMode, EscAfterTwoSavesKeepsBothAndTheSecondIsCurrent) {
  Harness h;
  writeAcme(h, {recipientRecord("MILLER", "MAX", 1, 1)}, {{1, w2("1.00")}});
  EntryRun run(h, 1, 1);
  h.type("AL");
  h.keys({kEnter});
  h.type("ADAMS");
  h.keys({kF1});
  // No key is needed to get back to the first name: a save leaves the cursor there, ready for the
  // next recipient.
  h.type("YU");
  h.keys({kEnter});
  h.type("YOUNG");
  h.keys({kF1});
  h.type("HALF TYPED");  // the third entry, abandoned
  h.keys({kEsc});
  EXPECT_EQ(run.newMode(), Next::kEmployerScreen);

  const DiskRecipients d = readDiskRecipients(h);
  EXPECT_EQ(d.count, 3);
  EXPECT_EQ(d.lastNames(), (std::vector<std::string>{"ADAMS", "MILLER", "YOUNG"}));
  EXPECT_EQ(h.dir.read("W2.90").size(), 3u * 252);
  // ADAMS went in before MILLER and YOUNG after it, so the second save ends on place 3; the
  // abandoned entry must not change that.
  EXPECT_EQ(run.session.selection.recipients.current(), 3);
  EXPECT_EQ(run.session.selection.recipientCount(), 3);
  // The count is held both in the selection and in the session's employer record, and the two must
  // agree with the disk.
  EXPECT_EQ(run.session.employer.record.integer(employer::kRecipientCount), 3);
}

TEST(FormEntryNewMode, EscWithoutSavingWritesNothing) {
  Harness h;
  writeAcme(h, {recipientRecord("MILLER", "MAX", 1, 1)}, {{1, w2("1.00")}});
  // A save touches all three files, so each is compared whole.
  const std::string index = h.dir.read("ER1.90"), forms = h.dir.read("W2.90"), employers = h.dir.read("EPLR.90");
  EntryRun run(h, 1, 1);
  h.type("NOBODY");
  h.keys({kEnter});
  h.type("12");
  h.keys({kEsc});
  EXPECT_EQ(run.newMode(), Next::kEmployerScreen);
  // The recipient that was current before New Mode is still current when nothing was saved.
  EXPECT_EQ(run.session.selection.recipients.current(), 1);
  EXPECT_EQ(run.session.selection.recipientCount(), 1);
  EXPECT_EQ(h.dir.read("ER1.90"), index);
  EXPECT_EQ(h.dir.read("W2.90"), forms);
  EXPECT_EQ(h.dir.read("EPLR.90"), employers);
}

struct CursorCase {
  const char* name;
  std::vector<KeyText> keys;
  // Covers the whole run, so the closing F1 and its save must not beep either.
  int beeps;
};
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class FieldCursor : public ::testing::TestWithParam<CursorCase> {};

// W-2P: 14 fields; Enter thirteen times reaches the last.
TEST_P(FieldCursor, BeepsAtTheEndsExceptForEnter) {
  const CursorCase& c = GetParam();
  Harness h;
  writeAcme(h, {});
  // The employer has no recipients yet, hence current 0; form type 2 is the W-2P.
  EntryRun run(h, 0, 2);
  for (const auto& k : c.keys) h.keys({k});
  h.keys({kF1});  // the F1 ends the last edit: the field the cursor stayed on
  run.newMode();
  EXPECT_EQ(h.countSounds(kBeep), c.beeps);
}

// Makes n presses of Enter followed by the keys in then, to start a case from a chosen field: 13
// of them go from field 1 to field 14 of the W-2P.
std::vector<KeyText> enters(int n, std::vector<KeyText> then = {}) {
  std::vector<KeyText> v(static_cast<size_t>(n), kEnter);
  v.insert(v.end(), then.begin(), then.end());
  return v;
}

// Both ends of the form are tried. On field 14 two more presses of Enter stay silent while Down
// beeps once, and on field 1 Up beeps once.
INSTANTIATE_TEST_SUITE_P(Moves, FieldCursor,
                         ::testing::Values(CursorCase{"enter_on_last_stays_quietly", enters(13, {kEnter, kEnter}), 0},
                                           CursorCase{"down_on_last_beeps", enters(13, {kDown}), 1},
                                           CursorCase{"up_on_first_beeps", {kUp}, 1},
                                           CursorCase{"up_and_down_inside", {kDown, kDown, kUp, kUp}, 0}),
                         CaseName());

TEST(FormEntryNewMode, TheLastFieldKeepsTheCursor) {
  // After Enter on the last field, what is typed goes into that field still.
  Harness h;
  writeAcme(h, {});
  EntryRun run(h, 0, 2);
  // Thirteen presses reach field 14 and the fourteenth must leave the cursor there instead of
  // going round to the first field.
  for (const auto& k : enters(14)) h.keys({k});
  h.type("XY");
  h.keys({kF1});
  run.newMode();
  // The last field takes bytes 72 to 87: the eight before it add up to 7 + 1 + 12 + 2 + 12 + 12 +
  // 12 + 14 = 72.
  EXPECT_EQ(h.dir.read("W2P.90").substr(72, 16), "XY" + std::string(14, ' '));
}

TEST(FormEntryScreen, StatusLinesAndModeIndicator) {
  const std::string newMode = " Scroll \x18\x19   <F1> SAVE    <ESC> EXIT/ABORT";
  const std::string editMode = " Scroll \x18\x19  <F1> SAVE EDIT  <PGUP/PGDN> PREV/NEXT  <ESC> EXIT";
  for (bool edit : {false, true}) {
    Harness h;
    writeAcme(h, {recipientRecord("ADAMS", "AL", 1, 1)}, {{1, w2("")}});
    EntryRun run(h, 1, 1);
    h.keys({""});  // one poll with the first field open
    // Both modes use the same fixture and differ in the call and in the status text expected.
    edit ? run.editMode() : run.newMode();
    const std::string& text = edit ? editMode : newMode;
    SCOPED_TRACE(edit ? "edit" : "new");
    EXPECT_EQ(h.text(25, 1, static_cast<int>(text.size())), text);
    // The Mode Indicator of the open field, at column 64; the rest of the row a
    // reverse bar.
    EXPECT_EQ(h.text(25, 64, 15), " OVERTYPE MODE ");
    EXPECT_EQ(h.video().at(25, 1).fg, 1);
    EXPECT_EQ(h.video().at(25, 1).bg, 7);
    EXPECT_EQ(h.video().at(25, 62).bg, 7);
    // Everything from the end of the text to column 63 must be blank, right up to the indicator.
    // The New Mode text has 42 characters, which leaves 21 blanks; the longer Edit Mode text has
    // 61 and leaves 2.
    EXPECT_EQ(h.text(25, static_cast<int>(text.size()) + 1, 63 - static_cast<int>(text.size())),
              std::string(63 - text.size(), ' '));
  }
}

// The entry screens show the indicator on row 25, so leaving them has to put its position back for
// whichever screen edits next.
TEST(FormEntryScreen, TheModeIndicatorGoesBackToRowOneWhenLeft) {
  for (bool edit : {false, true}) {
    Harness h;
    writeAcme(h, {recipientRecord("ADAMS", "AL", 1, 1)}, {{1, w2("")}});
    EntryRun run(h, 1, 1);
    h.keys({kEsc});
    edit ? run.editMode() : run.newMode();
    // Dashes cover the 15 columns first, so that an indicator already standing on row 1 cannot
    // satisfy the check; it has to be drawn there by the next call.
    h.video().printAt(1, 65, std::string(15, '-'));
    run.session.editor.showModeIndicator();
    EXPECT_EQ(h.text(1, 65, 15), " OVERTYPE MODE ") << edit;
  }
}

// The name is cut to 11 characters and set between two blanks, 13 columns in all, from 65 to 77.
// Columns 64 and 78 are checked to make sure that the band around it is not overwritten.
TEST(FormEntryScreen, TheW2CompanyNameIsWrittenOverTheTitleBand) {
  Harness h;
  writeAcme(h, {});
  EntryRun run(h, 0, 1);
  // No keys are scripted, so what remains to be checked is the form as first drawn.
  run.newMode();
  EXPECT_EQ(h.text(2, 65, 13), " ACME WIDGET ");
  for (int col = 65; col <= 77; ++col) {
    EXPECT_EQ(h.video().at(2, col).fg, 7) << col;
    EXPECT_EQ(h.video().at(2, col).bg, 1) << col;
  }
  // Outside it the picture stands as drawn.
  EXPECT_EQ(h.video().at(2, 78).ch, static_cast<uint8_t>(formPictureRows(1)[1][77]));
  EXPECT_EQ(h.video().at(2, 64).ch, static_cast<uint8_t>(formPictureRows(1)[1][63]));
}

// ---------------------------------------------------------------------------

}  // namespace
}  // namespace formsmith::testing
