// The form entry screens in Edit Mode: the stored values shown, a renamed
// recipient moved, paging, damaged records, the 16-bit limits.
#include <gtest/gtest.h>

#include <filesystem>

#include "formgen/manage/form_pictures.h"
#include "formgen/store/entry_buffer.h"
#include "support/case_names.h"
#include "support/form_entry_fixture.h"

namespace formsmith::testing {
namespace {

using namespace keys;

// Edit Mode

TEST(FormEntryEditMode, ShowsTheStoredValuesWithZeroAmountsAsZero) {
  Harness h;
  Record form = w2("5000.00");
  // The explicit length 7 keeps the zero bytes, at which a plain C string would end.
  form.bytes().replace(0, 7, std::string("C9\0\0   ", 7));  // zero bytes before the blanks stay
  form.bytes().replace(194, 8, "ABCDEFGH");                 // a locality of 8 in 7 columns
  writeAcme(h, {recipientRecord("ADAMS", "AL", 1, 1, "111-22-3333")}, {{1, form}});
  EntryRun run(h, 1, 1);
  run.editMode();
  // Each value is written alone: the rest of its field shows the picture's marks.
  EXPECT_EQ(h.text(5, 23, 6), "ADAMS\xDB");
  EXPECT_EQ(h.text(5, 46, 11), "111-22-3333");
  EXPECT_EQ(h.text(13, 25, 10), "   5000.00");
  // This amount was never set in the record, yet the screen must show it as zero rather than leave
  // it empty.
  EXPECT_EQ(h.text(13, 7, 10), "      0.00");  // blanks on the disk
  EXPECT_EQ(h.text(5, 69, 4), std::string("C9\0\0", 4));
  EXPECT_EQ(h.text(21, 72, 7), "ABCDEFG");
  // Column 79 is where the eighth letter, H, would land if the value were not cut to its 7
  // columns. Screen positions count from 1 and the picture's rows and columns from 0, hence
  // [20][78]. The cast is needed because a plain char may be signed, and picture characters above
  // 127 would then compare as negative.
  EXPECT_EQ(h.video().at(21, 79).ch, static_cast<uint8_t>(formPictureRows(1)[20][78]));
  EXPECT_EQ(h.video().at(13, 25).fg, 0);  // field colours
  EXPECT_EQ(h.video().at(13, 25).bg, 7);
}

// A changed last name changes the sort position, so the save has to take the index record out and
// put it back elsewhere. The form record does not move; the index record carries its number along.
TEST(FormEntryEditMode, AdamsRenamedZimmerMovesLastWithTheCountUnchanged) {
  Harness h;
  writeAcme(h,
            {recipientRecord("ADAMS", "AL", 1, 1), recipientRecord("BAKER", "BOB", 1, 2),
             recipientRecord("DAVIS", "DAN", 1, 3)},
            {{1, w2("1.00")}, {1, w2("2.00")}, {1, w2("3.00")}});
  EntryRun run(h, 1, 1);
  // The cursor starts on the first name, and one Down reaches the last name. ZIMMER is longer than
  // ADAMS, so overtyping leaves no old letter behind.
  h.keys({kDown});
  h.type("ZIMMER");
  h.keys({kF1, kEsc});
  EXPECT_EQ(run.editMode(), Next::kReturnToRecipientScreen);

  const DiskRecipients d = readDiskRecipients(h);
  EXPECT_EQ(d.count, 3);
  EXPECT_EQ(d.lastNames(), (std::vector<std::string>{"BAKER", "DAVIS", "ZIMMER"}));
  // ZIMMER is now third in the index but still points to form record 1, the one ADAMS had.
  EXPECT_EQ(d.records[2].integer(recipient::kFormRecordNumber), 1);
  // The selection follows the recipient to its new place instead of staying on index 1, which is
  // now BAKER.
  EXPECT_EQ(run.session.selection.recipients.current(), 3);
  EXPECT_EQ(run.session.selection.recipientCount(), 3);
  // Rewritten in place: no record added, bytes of no field kept.
  const std::string forms = h.dir.read("W2.90");
  ASSERT_EQ(forms.size(), 3u * 252);
  EXPECT_EQ(forms.substr(38, 10), "      1.00");
  // These two bytes belong to no field on the screen, so a save that built the record anew from
  // the fields would lose them.
  EXPECT_EQ(forms.substr(170, 2), "@@");
  EXPECT_EQ(forms.substr(8, 10), "      0.00");  // the blank amount now stored as zero
}

TEST(FormEntryEditMode, SaveShowsTheSameRecipientAgainFromItsRecords) {
  Harness h;
  writeAcme(h, {recipientRecord("ADAMS", "AL", 1, 1), recipientRecord("BAKER", "BOB", 1, 2)},
            {{1, w2("1.00")}, {1, w2("2.00")}});
  EntryRun run(h, 2, 1);
  for (int i = 0; i < 10; ++i) h.keys({kDown});  // to the wages, element 11
  // The digit joins the stored whole part instead of replacing it: 2.00 becomes 29.00.
  h.type("9");
  // The empty key lets the screen go on for one poll after the save, so the checks below see the
  // recipient shown again.
  h.keys({kF1, ""});
  run.editMode();
  EXPECT_EQ(run.session.selection.recipients.current(), 2);
  // Recipient 2 uses form record 2, which begins at byte 252; the wages are at byte 38 of a W-2
  // record.
  EXPECT_EQ(h.dir.read("W2.90").substr(252 + 38, 10), "     29.00");
  EXPECT_EQ(h.text(13, 25, 10), "     29.00");
  EXPECT_EQ(h.text(5, 23, 5), "BAKER");
}

// One press of a paging key from recipient start. A page that finds nothing has endsAt equal to
// start and one beep.
struct PageCase {
  const char* name;
  std::vector<Record> recipients;
  int start;
  KeyText key;
  int endsAt;
  int beeps;
  std::string lastNameShown;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageCase; without it a failing case is printed as raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// The type and record number are stored as given, which lets the cases hold values such as 0, 12
// or -3.
Record r(const std::string& last, int formType, int formRecord) {
  return recipientRecord(last, "X", formType, formRecord);
}

class Paging : public ::testing::TestWithParam<PageCase> {};

// Each case first types over the last name: paging never saves, and a failed page
// shows the stored values again.
TEST_P(Paging, FindsTheNextOfTheSameFormTypeOrStays) {
  const PageCase& c = GetParam();
  Harness h;
  // Two W-2 records and one of form type 3 exist, so for type 1 only form records 1 and 2 can be
  // opened.
  writeAcme(h, c.recipients, {{1, w2("1.00")}, {1, w2("2.00")}, {3, formRecord(3, {})}});
  // Both files are kept to compare byte for byte after the page, since the name typed over must
  // not reach either one.
  const std::string index = h.dir.read("ER1.90"), forms = h.dir.read("W2.90");
  EntryRun run(h, c.start, 1);
  h.keys({kDown});
  // Five letters cover the five-letter names of the cases completely, so any Q left on the screen
  // would show in the name check.
  h.type("QQQQQ");
  h.keys({c.key, ""});
  run.editMode();
  EXPECT_EQ(run.session.selection.recipients.current(), c.endsAt);
  EXPECT_EQ(h.countSounds(kBeep), c.beeps);
  EXPECT_EQ(h.text(5, 23, static_cast<int>(c.lastNameShown.size())), c.lastNameShown);
  // Recipients of other types are passed over without taking on their type.
  EXPECT_EQ(run.session.selection.selectedFormType, 1);
  EXPECT_EQ(h.dir.read("ER1.90"), index);
  EXPECT_EQ(h.dir.read("W2.90"), forms);
}

// The search goes on record by record until the form type matches. In pgdn_skips_other_forms it
// passes recipient 2, of type 3, and stops on 3; in pgdn_past_the_last_w2 recipients 2 and 3 are
// both of type 3, so it stays on 1 and beeps. In pgdn_over_damaged_records five unusable
// recipients lie between 1 and 7.
INSTANTIATE_TEST_SUITE_P(
    PgUpPgDn, Paging,
    ::testing::Values(
        PageCase{
            "pgdn_past_the_last_w2", {r("ADAMS", 1, 1), r("BAKER", 3, 1), r("CLARK", 3, 1)}, 1, kPgDn, 1, 1, "ADAMS"},
        PageCase{
            "pgdn_skips_other_forms", {r("ADAMS", 1, 1), r("BAKER", 3, 1), r("CLARK", 1, 2)}, 1, kPgDn, 3, 0, "CLARK"},
        PageCase{"pgdn_on_the_last_record", {r("ADAMS", 1, 1), r("BAKER", 1, 2)}, 2, kPgDn, 2, 1, "BAKER"},
        PageCase{"pgup_on_the_first_record", {r("ADAMS", 1, 1), r("BAKER", 1, 2)}, 1, kPgUp, 1, 1, "ADAMS"},
        PageCase{
            "pgup_skips_other_forms", {r("ADAMS", 1, 1), r("BAKER", 3, 1), r("CLARK", 1, 2)}, 3, kPgUp, 1, 0, "ADAMS"},
        PageCase{"pgup_none_before", {r("ADAMS", 3, 1), r("BAKER", 1, 1)}, 2, kPgUp, 2, 1, "BAKER"},
        // Records no entry screen wrote: Form Types outside 1..9 and forms past
        // the end of their file are passed over, never opened.
        PageCase{"pgdn_over_damaged_records",
                 {r("ADAMS", 1, 1), r("BAD", 1, 99), r("BAD", 0, 1), r("BAD", 12, 1), r("BAD", 1, 0), r("BAD", 1, -3),
                  r("CLARK", 1, 2)},
                 1,
                 kPgDn,
                 7,
                 0,
                 "CLARK"},
        PageCase{
            "pgdn_only_damaged_after", {r("ADAMS", 1, 1), r("BAD", 1, 3), r("BAD", -1, 1)}, 1, kPgDn, 1, 1, "ADAMS"}),
    CaseName());

struct DamagedCase {
  const char* name;
  Record recipient;
  // Counted from 1, with one recipient on the disk: 0 selects none and 2 lies past the count.
  int current;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedRecord : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedRecord, EditModeRefusesItAndLeavesItAlone) {
  const DamagedCase& c = GetParam();
  Harness h;
  writeAcme(h, {c.recipient}, {{1, w2("1.00")}});
  const std::string index = h.dir.read("ER1.90"), forms = h.dir.read("W2.90");
  EntryRun run(h, c.current, 1);
  // If the entry screen opened in spite of the damage, this F1 would save, and the comparison of
  // the files below would show it.
  h.keys({kF1});
  EXPECT_EQ(run.editMode(), Next::kReturnToRecipientScreen);
  EXPECT_EQ(h.countSounds(kBeep), 1);
  // The selection is not corrected either, even where it is 0 or past the count.
  EXPECT_EQ(run.session.selection.recipients.current(), c.current);
  EXPECT_EQ(h.dir.read("ER1.90"), index);
  EXPECT_EQ(h.dir.read("W2.90"), forms);
}

INSTANTIATE_TEST_SUITE_P(NotWrittenByTheScreen, DamagedRecord,
                         ::testing::Values(DamagedCase{"form_type_0", r("ADAMS", 0, 1), 1},
                                           DamagedCase{"form_type_12", r("ADAMS", 12, 1), 1},
                                           DamagedCase{"form_record_past_the_end", r("ADAMS", 1, 2), 1},
                                           DamagedCase{"form_record_0", r("ADAMS", 1, 0), 1},
                                           DamagedCase{"form_record_negative", r("ADAMS", 1, -1), 1},
                                           DamagedCase{"current_past_the_count", r("ADAMS", 1, 1), 2},
                                           DamagedCase{"no_current_recipient", r("ADAMS", 1, 1), 0}),
                         CaseName());

// ---------------------------------------------------------------------------
// The 16-bit limits

// Sparse: the tests need the lengths, not 8 MB of bytes.
void growFile(Harness& h, const std::string& name, int records, int length) {
  // resize_file fails on a file that does not exist, so an empty one is made first. The bytes it
  // adds read as zeros.
  if (!h.dir.exists(name)) h.dir.write(name, "");
  std::filesystem::resize_file(h.dir / name, static_cast<uintmax_t>(records) * static_cast<uintmax_t>(length));
}

struct LimitCase {
  const char* name;
  int formRecords;      // already in W2.90
  int recipients;       // the employer's Recipient Count
  std::string message;  // empty: the save goes through
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class SixteenBitLimits : public ::testing::TestWithParam<LimitCase> {};

// Form record numbers and recipient counts are stored in two signed bytes, so 32767 is the largest
// of either. The check has to come before the first write, or a refused save would leave a form
// record that no recipient uses.
TEST_P(SixteenBitLimits, ANewRecipientPastThemIsRefusedBeforeAnythingIsWritten) {
  const LimitCase& c = GetParam();
  Harness h;
  writeAcme(h, {});
  // The employer is written again so that its count agrees with the length the index file is about
  // to get.
  h.writeEmployers({employerRecord("ACME WIDGETS INTERNATIONAL", "ER1", c.recipients)});
  growFile(h, "W2.90", c.formRecords, 252);
  growFile(h, "ER1.90", c.recipients, 108);
  const std::string employers = h.dir.read("EPLR.90");
  EntryRun run(h, 0, 1);
  h.keys({kDown});
  h.type("LEE");
  h.keys({kF1, ""});
  if (c.message.empty()) {
    run.newMode();
    const DiskRecipients d = readDiskRecipients(h);
    EXPECT_EQ(d.count, c.recipients + 1);
    // The grown index records hold zero bytes for their names, which sort before LEE, so the new
    // recipient is the last one.
    EXPECT_EQ(trimField(d.records.back().text(recipient::kLastName)), "LEE");
    EXPECT_EQ(d.records.back().integer(recipient::kFormRecordNumber), c.formRecords + 1);
    EXPECT_EQ(std::filesystem::file_size(h.dir / "W2.90"), (c.formRecords + 1) * 252u);
    return;
  }

  h.keys({"x", kEnter, ""});  // only Enter ends the message
  h.keys({kEsc});
  EXPECT_EQ(run.newMode(), Next::kEmployerScreen);
  // One beep in the whole run, with the ignored x included.
  EXPECT_EQ(h.countSounds(kBeep), 1);
  // An unchanged employer record means the count on the disk was not raised; the session's own
  // count is checked last.
  EXPECT_EQ(h.dir.read("EPLR.90"), employers);
  EXPECT_EQ(std::filesystem::file_size(h.dir / "W2.90"), c.formRecords * 252u);
  EXPECT_EQ(std::filesystem::file_size(h.dir / "ER1.90"), c.recipients * 108u);
  EXPECT_EQ(run.session.selection.recipientCount(), c.recipients);
}

// Each limit is tried from both sides: at 32766 one more makes 32767 and is saved, while at 32767
// one more would make 32768 and is refused.
INSTANTIATE_TEST_SUITE_P(FormRecordsAndRecipients, SixteenBitLimits,
                         ::testing::Values(LimitCase{"form_file_full", 32767, 3, " FORM FILE FULL !"},
                                           LimitCase{"last_form_record_fits", 32766, 0, ""},
                                           LimitCase{"too_many_recipients", 5, 32767, " TOO MANY RECIPIENTS !"},
                                           LimitCase{"last_recipient_fits", 5, 32766, ""}),
                         CaseName());

TEST(SixteenBitLimitMessage, TheMessageThenThePictureWithTheEntryIntact) {
  Harness h;
  writeAcme(h, {});
  growFile(h, "W2.90", 32767, 252);
  EntryRun run(h, 0, 1);
  h.keys({kDown});
  h.type("LEE");
  h.keys({kF1, "x"});
  run.newMode();  // the script ends while the message waits
  EXPECT_EQ(h.text(24, 2, 17), " FORM FILE FULL !");
  EXPECT_EQ(h.text(25, 2, 28), " Press <ENTER> to Continue! ");
  EXPECT_EQ(h.video().at(24, 2).fg, 7);
  EXPECT_EQ(h.video().at(24, 2).bg, 1);
  // The message has its own colours only over part of the row; by column 45 the bar's background
  // is back.
  EXPECT_EQ(h.video().at(24, 45).bg, 7);

  // The first script stopped inside the message, so a fresh harness repeats the entry and this
  // time answers with Enter.
  Harness h2;
  writeAcme(h2, {});
  growFile(h2, "W2.90", 32767, 252);
  EntryRun run2(h2, 0, 1);
  h2.keys({kDown});
  h2.type("LEE");
  h2.keys({kF1, kEnter, ""});
  run2.newMode();
  // Back on the last name with the picture's row 24 and the status line restored.
  EXPECT_EQ(h2.text(24, 1, 80), formPictureRows(1)[23]);
  EXPECT_EQ(h2.text(25, 1, 10), " Scroll \x18\x19");
  EXPECT_EQ(h2.text(5, 23, 3), "LEE");
  EXPECT_EQ(h2.video().at(5, 23).fg, 0);
}

// ---------------------------------------------------------------------------
// The Entry Buffer as data

TEST(EntryBuffer, ElementsOutsideTheFormAreRefused) {
  // Elements count from 1: form type 9 has the 5 index fields and 6 of its own, so 1 to 11 are
  // valid. Types end at 9, which is why 10 is refused on construction.
  EntryBuffer e(9);
  EXPECT_EQ(e.fieldCount(), 11);
  EXPECT_NO_THROW(e[11] = "X");
  EXPECT_THROW(e[12], std::out_of_range);
  EXPECT_THROW(e[0], std::out_of_range);
  EXPECT_THROW(EntryBuffer(10), std::out_of_range);
}

TEST(EntryBuffer, ARecordReadPastTheEndGivesEmptyTextsAndZeroAmounts) {
  // 116 is the record length of form type 5: five amounts of 12, then texts of 13, 30 and 13.
  EntryBuffer e = EntryBuffer::fromRecords(5, Record(108), Record(116));
  e.showZeroAmounts();
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(e[i], "") << i;
  // Element 6 is the first amount, right-justified in its 12 columns; element 11 is a text, which
  // showZeroAmounts must leave empty.
  EXPECT_EQ(e[6], "        0.00");
  EXPECT_EQ(e[11], "");
}

}  // namespace
}  // namespace formsmith::testing
