/*
 * Holds two ways of going through records to the plain file reads: a RecordReader must return the
 * bytes RecordFile::read returns, whatever the order of numbers, and a RecipientPass must find a
 * form exactly where the store finds one. The files are real ones in a temporary directory mapped
 * as drive C. Each is written in full before the reader or pass is made over it, so the plain read
 * can supply the expected bytes.
 */
#include "formgen/store/record_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "formgen/store/catalogue.h"
#include "support/temp_dir.h"

namespace formsmith::testing {
namespace {

// A file of `count` records of `length` bytes and `tail` bytes more (a last
// record cut short); every byte tells its record and place apart.
struct RecordsFixture {
  RecordsFixture(int count, int length, int tail = 0) {
    std::string bytes;
    for (int n = 1; n <= count; ++n)
      for (int i = 0; i < length; ++i) bytes += static_cast<char>('A' + (n * 7 + i) % 50);
    // Whole records use 'A' to 'r' only, so a 'z' in a result can come from nowhere but the torn
    // tail.
    bytes += std::string(static_cast<size_t>(tail), 'z');
    dir.write("RECS.90", bytes);
    drives.map('C', dir.path());
    file = std::make_unique<RecordFile>(drives, 'C', "RECS.90", length);
  }
  TempDir dir;
  Drives drives;
  // Declared last so that it is destroyed first, before the drives and directory it was opened
  // through.
  std::unique_ptr<RecordFile> file;
};

TEST(RecordReader, ReadsWhatTheFileReadsInAnyOrder) {
  struct Case {
    const char* name;
    int count, length, tail;
  };
  const Case cases[] = {
      {"index records", 900, 125, 0},
      {"W-2 records with a torn last one", 700, 252, 100},
      {"records longer than a block", 5, 70000, 3},
      {"an empty file", 0, 169, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordsFixture f(c.count, c.length, c.tail);
    // Reaches the torn record, if there is one, and numbers wholly past the end: with 700 records
    // and a tail, 701 is torn, 702 and 703 are beyond. It also keeps the divisor below at 3 for
    // the empty file.
    const int beyond = c.count + 3;
    std::vector<int> order;
    for (int n = 1; n <= beyond; ++n) order.push_back(n);  // in order, past the end
    for (int n = beyond; n >= 1; --n) order.push_back(n);  // backwards
    // The fixed seed gives the same order on each run, so a failing record number can be
    // reproduced.
    std::mt19937 random(7);
    for (int k = 0; k < 2000; ++k) order.push_back(1 + static_cast<int>(random() % static_cast<unsigned>(beyond)));
    RecordReader reader(*f.file);
    // One reader serves the whole order, so whatever it keeps from one read must not spoil the
    // next.
    for (int n : order) ASSERT_EQ(reader.read(n), f.file->read(n).bytes()) << "record " << n;
  }
}

TEST(RecordReader, RefusesRecordNumbersBelowOne) {
  RecordsFixture f(3, 10);
  RecordReader reader(*f.file);
  for (int n : {0, -1, -32768}) {
    try {
      reader.read(n);
      FAIL() << "record " << n << " was read";
    } catch (const DosError& e) {
      EXPECT_EQ(e.number, dos::kBadRecordNumber);
    }
  }
}

// Index records as a damaged disk may hold them: each names its form record, or
// none, and the pass never reads outside the Form File.
TEST(RecipientPass, AFormRecordOutsideItsFileIsNone) {
  TempDir dir;
  Drives drives;
  drives.map('C', dir.path());
  SharedSettings settings;
  settings.dataDrive = "C";
  RecordStore store(drives, settings);
  store.openRecordFiles();
  constexpr int kForms = 4;
  for (int n = 1; n <= kForms; ++n) {
    Record form(formLayout(3).length);
    // Replaces five bytes by five, which keeps the record's length only while n has one digit.
    form.bytes().replace(0, 5, "form" + std::to_string(n));
    store.formFile(3).write(n, form);
  }
  struct Case {
    int formType, number;
    bool stored;
  };
  // Record 5 is one past the four stored. The cases of types 0, 10 and 77 use number 1, which
  // exists in the file of type 3, so only the type can rule them out.
  const Case cases[] = {{3, 1, true},   {3, kForms, true}, {3, kForms + 1, false}, {3, 0, false},
                        {3, -1, false}, {0, 1, false},     {77, 1, false},         {10, 1, false}};
  RecordFile index(drives, 'C', "ER1.90", kRecipientLayout.length);
  for (size_t k = 0; k < std::size(cases); ++k) {
    Record r(kRecipientLayout.length);
    r.setInteger(recipient::kFormType, static_cast<int16_t>(cases[k].formType));
    r.setInteger(recipient::kFormRecordNumber, static_cast<int16_t>(cases[k].number));
    index.write(static_cast<int>(k) + 1, r);
  }
  RecipientPass pass(store, index);
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE("Form Type " + std::to_string(c.formType) + ", form record " + std::to_string(c.number));
    const RecipientPass::Recipient got = pass.recipient(static_cast<int>(k) + 1);
    // The reference comes back as stored even when it leads nowhere; only the form lookup turns it
    // into none.
    EXPECT_EQ(got.ref.formType, c.formType);
    EXPECT_EQ(got.ref.number, c.number);
    const std::optional<std::string_view> form = pass.form(got.ref);
    ASSERT_EQ(form.has_value(), c.stored);
    if (c.stored) {
      EXPECT_EQ(*form, store.formFile(3).read(c.number).bytes());
    }
    EXPECT_EQ(store.formRecordOf(index.read(static_cast<int>(k) + 1)).has_value(), c.stored);
  }
}

}  // namespace
}  // namespace formsmith::testing
