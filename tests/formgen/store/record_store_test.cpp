/*
 * Pins down the on-disk formats and the rules for names and counts in the data directory. Layout
 * tests write fields and compare raw bytes, so a moved or resized field shows up even if reading
 * and writing still agree with each other. Name tests fix which strings may become file names, and
 * the store tests then run the same rules against real files through the Harness. Those that use a
 * RecordStore of their own run the program first and open the record files before asking anything
 * of the store.
 */
#include <gtest/gtest.h>

#include <optional>

#include "formgen/store/catalogue.h"
#include "formgen/store/file_names.h"
#include "formgen/store/record_store.h"
#include "settings/number_text.h"
#include "support/formgen_harness.h"

namespace formsmith::testing {
namespace {

TEST(RecordLayouts, EveryFieldWrittenAtItsOffsetReadsBack) {
  struct Case {
    const char* name;
    const RecordLayout* layout;
  };
  std::vector<Case> cases = {{"employer", &kEmployerLayout}, {"recipient", &kRecipientLayout}};
  for (int t = 1; t <= kFormTypes; ++t) cases.push_back({formLayout(t).fileName.data(), &formLayout(t)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordLayout& l = *c.layout;
    // Fields tile the record exactly, in order, with no overlap.
    int end = 0;
    // Each offset must equal the sum of the widths before it, so a gap fails just as an overlap
    // does.
    for (const Field& f : l.fields) {
      EXPECT_EQ(f.offset, end);
      end = f.offset + f.width;
    }
    EXPECT_EQ(end, l.length);
    // Each entry's value lands on its own bytes and nowhere else.
    Record r(l.length);
    std::string expected(static_cast<size_t>(l.length), '\0');
    for (const Field& f : l.fields) {
      // Skipped fields stay zero in both the record and the expected bytes, so a neighbour's write
      // that spills into them is caught by the final comparison.
      if (f.entry == 0 || f.encoding == Encoding::kInteger) continue;
      std::string v = "V" + std::to_string(f.entry);
      r.setField(l, f.entry, v);
      // Models the stored form: cut to the width, then filled with blanks. Entry 13 in a 13-byte
      // field becomes "V13" and ten blanks.
      std::string stored = v.substr(0, f.width);
      stored.resize(f.width, ' ');
      expected.replace(f.offset, f.width, stored);
      EXPECT_EQ(trimField(r.field(l, f.entry)), v.substr(0, f.width));
    }
    EXPECT_EQ(r.bytes(), expected);
  }
}

// A pass reads fields from bytes a damaged disk may have cut short: a field
// that is not there whole reads as nothing, never as the bytes beyond.
TEST(RecordLayouts, AFieldPastTheEndOfItsBytesReadsAsNothing) {
  // 258 is 0x0102, stored as 02 01, so its two bytes differ and a half-read number cannot pass for
  // the whole.
  const Record r = recipientRecord("LEE", "ANN", 3, 258);
  const std::string_view whole = r.bytes();
  EXPECT_EQ(fieldBytes(whole, recipient::kLastName), "LEE" + std::string(16, ' '));
  EXPECT_EQ(fieldInteger(whole, recipient::kFormRecordNumber), 258);
  EXPECT_EQ(fieldBytes(whole.substr(0, 32), recipient::kLastName), "");
  // The number takes the last two of the 108 bytes. With 107 there is still the low byte 02, but
  // the answer must be 0 and not 2.
  EXPECT_EQ(fieldInteger(whole.substr(0, 107), recipient::kFormRecordNumber), 0);
  EXPECT_EQ(fieldInteger(whole.substr(0, 106), recipient::kFormType), 3);
}

TEST(RecordLayouts, FieldWidthsOfNote) {
  EXPECT_EQ(kEmployerLayout.length, 169);
  EXPECT_EQ(kRecipientLayout.length, 108);
  // 1099-DIV: 13-byte foreign tax, 12-byte foreign country, so a 13th character
  // typed there is not stored.
  const RecordLayout& div = formLayout(4);
  EXPECT_EQ(div.byEntry(13)->width, 13);
  EXPECT_EQ(div.byEntry(14)->width, 12);
  Record r(div.length);
  r.setField(div, 14, "NETHERLANDSX");
  // Thirteen characters for twelve bytes: the Y is dropped and the field reads as after the call
  // before.
  r.setField(div, 14, "NETHERLANDSXY");
  EXPECT_EQ(r.field(div, 14), "NETHERLANDSX");
  // Integers are 16-bit little-endian two's complement.
  Record e(169);
  e.setInteger(employer::kRecipientCount, -2);
  // -2 is 0xFFFE, so FE comes first; 300 below is 0x012C, stored as 2C 01.
  EXPECT_EQ(e.bytes().substr(139, 2), std::string("\xFE\xFF", 2));
  e.setInteger(employer::kRecipientCount, 300);
  EXPECT_EQ(e.bytes().substr(139, 2), std::string("\x2C\x01", 2));
  EXPECT_EQ(e.integer(employer::kRecipientCount), 300);
  // Record lengths agree with the catalogue.
  for (int t = 1; t <= kFormTypes; ++t) EXPECT_EQ(formLayout(t).length, formInfo(t).recordLength);
}

// Zero bytes are taken off the end first, then blanks, and zeros are not tried again. In "AB\0\0 "
// the blank shields the zeros, which therefore stay; in "AB \0\0" both go. The explicit lengths
// are needed because a plain literal would end at its first zero.
TEST(TrimField, ZeroBytesGoOnlyWhileTheyAreLast) {
  EXPECT_EQ(trimField(std::string("AB\0\0 ", 5)), std::string("AB\0\0", 4));
  EXPECT_EQ(trimField(std::string("AB \0\0", 5)), "AB");
  EXPECT_EQ(trimField("ER7      "), "ER7");
}

// Blanks are passed over even between digits, so "1 2" gives 12, while any other foreign character
// ends the number: "12x" is 12 and "abc" is 0.
TEST(LeadingNumber, ReadsTheLeadingNumberOfAmountTexts) {
  // clang-format off
  struct Case { const char* text; double value; } cases[] = {
      {"        12.00", 12}, {"       -3.50", -3.5}, {"", 0}, {"   ", 0}, {"abc", 0},
      {"12x", 12}, {"  0.00", 0}, {"1 2", 12}};
  // clang-format on
  for (auto c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
}

// The stored name is a nine-byte field, so it arrives padded with blanks or zeros, or full with
// seven digits. Padding is dropped before ".90" is added; anything else that is not upper-case ER
// and digits is refused, path separators and dots included.
TEST(RecipientFileName, OnlyErAndDigitsNameAFile) {
  EXPECT_EQ(recipientIndexFileName("ER7      "), "ER7.90");
  EXPECT_EQ(recipientIndexFileName(std::string("ER1234567", 9)), "ER1234567.90");
  EXPECT_EQ(recipientIndexFileName(std::string("ER12\0\0\0\0\0", 9)), "ER12.90");
  for (const char* bad : {"../../x  ", "ER/1     ", "ER       ", "er7      ", "XY7      ", "ER7.90   ", "         "}) {
    try {
      recipientIndexFileName(bad);
      // Unlike FAIL, this does not leave the test, so the remaining bad names are still tried.
      ADD_FAILURE() << bad;
    } catch (const DosError& e) {
      EXPECT_EQ(e.number, dos::kBadFileName);
    }
  }
}

// A name has a number only if that number would produce the same name again. "ER01" has none,
// because 1 is written "ER1"; the loop at the end checks the round trip.
TEST(RecipientFileName, TheNumberOfANameMadeHere) {
  struct Case {
    std::string stored;
    std::optional<long> number;
  } cases[] = {{"ER7      ", 7},       {"ER0", 0},           {std::string("ER12\0\0", 6), 12}, {"ER1234567", 1234567},
               {"ER01", std::nullopt}, {"ER", std::nullopt}, {"ER12345678", std::nullopt},     {"ER1X", std::nullopt},
               {"er7", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(recipientFileNumber(c.stored), c.number) << c.stored;
  for (long n : {1L, 42L, 32767L}) EXPECT_EQ(recipientFileNumber(recipientFileName(n)), n);
}

// The whole name must match, case included: one to seven digits after ER, and nothing before or
// after a known name.
TEST(StoreFileNames, TheCatalogueAndTheRecipientIndexFilesOnly) {
  for (const char* ours : {"EMPDAT.90", "EPLR.90", "W2.90", "W2P.90", "1099M.90", "1098.90", "ER1.90", "ER1234567.90"})
    EXPECT_TRUE(isStoreFileName(ours)) << ours;
  for (const char* other : {"ER.90", "ER12345678.90", "ER1.9", "er1.90", "ER1A.90", "FORMSMTH.JNL", "W2.90.NEW",
                            "../EPLR.90", "GEN.DAT", ""})
    EXPECT_FALSE(isStoreFileName(other)) << other;
}

// Index 0 is the plain .BAD and 1 to 9 replace its last letter, which is why BA0 is not a journal
// name.
TEST(StoreFileNames, AFailedJournalIsKeptUnderTenNames) {
  EXPECT_EQ(keptJournalName(0), "FORMSMTH.BAD");
  EXPECT_EQ(keptJournalName(1), "FORMSMTH.BA1");
  EXPECT_EQ(keptJournalName(kKeptJournalNames - 1), "FORMSMTH.BA9");
  for (const char* ours : {"FORMSMTH.JNL", "FORMSMTH.BAD", "FORMSMTH.BA5"}) EXPECT_TRUE(isJournalName(ours)) << ours;
  for (const char* other : {"FORMSMTH.BA0", "FORMSMTH.LCK", "FORMSMTH.JNL.NEW", "EPLR.90"})
    EXPECT_FALSE(isJournalName(other)) << other;
}

// Negative counts become 0 and large ones are held at 32767, the greatest 16-bit signed value.
TEST(EmployerCountFile, FirstNumberOrZero) {
  struct Case {
    const char* text;
    int count;
  } cases[] = {{" 12 \r\n", 12}, {"", 0}, {"junk", 0}, {" -4 \r\n", 0}, {"7", 7}, {"99999", 32767}};
  for (auto c : cases) EXPECT_EQ(parseEmployerCount(c.text), c.count) << c.text;
}

TEST(OpeningSequence, AnEmptyDirectoryGetsEveryFileAndACountOfZero) {
  Harness h;
  h.run();
  EXPECT_EQ(h.dir.read("EMPDAT.90"), " 0 \r\n");
  for (const char* f : {"EPLR.90", "W2.90", "W2P.90", "1099M.90", "1099D.90", "1099I.90", "1099R.90", "1099B.90",
                        "1099S.90", "1098.90"}) {
    EXPECT_TRUE(h.dir.exists(f)) << f;
    EXPECT_EQ(h.dir.read(f), "") << f;
  }
}

TEST(OpeningSequence, BadDataDoesNotCrash) {
  // A count beyond the records, a short last record, and a Recipient Count of -1.
  Harness h;
  Record a = employerRecord("ACME", "ER1", -1);
  h.dir.write("EPLR.90", a.bytes() + std::string("PARTIAL", 7));
  h.dir.write("EMPDAT.90", " 25 \r\n");
  h.keys({keys::kPgUp, keys::kUp, keys::kDown});
  EXPECT_EQ(h.run(), -1);
  EXPECT_EQ(h.text(3, 2, 1), "1");
  EXPECT_EQ(h.text(3, 7, 4), "ACME");
  // The seven torn bytes fall at the start of the name field, so they show as a name.
  EXPECT_EQ(h.text(4, 7, 7), "PARTIAL");
  // The count is left at 25 although the file holds one whole record: opening and moving about do
  // not correct it.
  EXPECT_EQ(h.dir.read("EMPDAT.90"), " 25 \r\n");
}

TEST(RecordStore, NextFormRecordNumberIsOnePastTheEnd) {
  Harness h;
  h.run();
  RecordStore store(h.drives, h.settings);
  store.openRecordFiles();
  EXPECT_EQ(store.nextFormRecordNumber(1), 1);
  // Written after the store opened its files, so the length must be looked up at the call. 504
  // bytes are two records of 252, hence 3.
  h.dir.write("W2.90", std::string(252 * 2, ' '));
  EXPECT_EQ(store.nextFormRecordNumber(1), 3);
  h.dir.write("1098.90", std::string(146 + 10, ' '));  // a torn last record is not counted
  EXPECT_EQ(store.nextFormRecordNumber(9), 2);
}

TEST(RecordStore, ACraftedRecipientFileNameOpensNothingOutsideTheDrive) {
  Harness h;
  h.run();
  RecordStore store(h.drives, h.settings);
  store.openRecordFiles();
  // Each name fits the nine-byte field uncut, so it reaches the check exactly as given.
  for (const char* name : {"../../x", "ER1/../x", "/tmp/ER1"}) {
    Record e = employerRecord("EVIL", name);
    EXPECT_THROW(store.openRecipientIndex(e), DosError) << name;
  }
  // Where "../../x" would have landed, seen from the data directory.
  EXPECT_FALSE(std::filesystem::exists(h.dir.path().parent_path().parent_path() / "x.90"));
}

}  // namespace
}  // namespace formsmith::testing

namespace formsmith::testing {
namespace {

// Each form's rows are its entries 1 .. Field Count in order (the rows of no
// entry aside), every entry on the screen with the amount kind of its encoding.
TEST(FieldTables, EveryFormListsItsEntriesInOrderOnItsScreen) {
  for (int t = 1; t <= kFormTypes; ++t) {
    SCOPED_TRACE(formInfo(t).name);
    int expected = 1;
    for (const Field& f : kFormTables[t - 1].fields) {
      if (f.entry == 0) continue;
      EXPECT_EQ(f.entry, expected++);
      EXPECT_TRUE(f.onScreen());
      EXPECT_TRUE(f.encoding == Encoding::kText || f.encoding == Encoding::kAmount);
      // Compares addresses: the lookup must return the table's own row, not a copy.
      EXPECT_EQ(&formInfo(t).field(f.entry), &f);
    }
    EXPECT_EQ(expected - 1, formInfo(t).fieldCount);
    // After the loop, expected is one more than the field count, the first entry that does not
    // exist.
    EXPECT_THROW(formInfo(t).field(expected), std::out_of_range);
  }
}

}  // namespace
}  // namespace formsmith::testing
