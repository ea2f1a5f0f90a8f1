#include "formgen/store/indexed_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <vector>

#include "support/temp_dir.h"

namespace formsmith::testing {
namespace {

constexpr int kType = 3;

struct Pointer {
  int formType, formRecord;
};

// A Recipient Index File of one record for each pointer and a Form File of
// `formCount` records of `formLength` bytes and `tail` bytes more (a last record
// cut short); every byte tells its record and place apart.
struct FilesFixture {
  FilesFixture(const std::vector<Pointer>& pointers, int formCount, int formLength, int tail = 0) {
    std::string index;
    for (size_t n = 0; n < pointers.size(); ++n) {
      Record r(kRecipientLayout.length);
      for (size_t i = 0; i < r.bytes().size(); ++i) r.bytes()[i] = static_cast<char>('a' + (n * 3 + i) % 26);
      r.setInteger(recipient::kFormType, static_cast<int16_t>(pointers[n].formType));
      r.setInteger(recipient::kFormRecordNumber, static_cast<int16_t>(pointers[n].formRecord));
      index += r.bytes();
    }
    std::string forms;
    for (int n = 1; n <= formCount; ++n)
      for (int i = 0; i < formLength; ++i) forms += static_cast<char>('A' + (n * 7 + i) % 50);
    forms += std::string(static_cast<size_t>(tail), 'z');
    dir.write("IDX.90", index);
    dir.write("FORMS.90", forms);
    drives.map('C', dir.path());
    indexFile = std::make_unique<RecordFile>(drives, 'C', "IDX.90", kRecipientLayout.length);
    formFile = std::make_unique<RecordFile>(drives, 'C', "FORMS.90", formLength);
  }
  TempDir dir;
  Drives drives;
  std::unique_ptr<RecordFile> indexFile, formFile;
};

// Index record r read through `reader` against the files read record by record.
void expectRecord(IndexedForms& reader, const FilesFixture& f, int r, int last, int formRecords) {
  const Record index = f.indexFile->read(r);
  const IndexedForms::Recipient got = reader.read(r, last);
  ASSERT_TRUE(got.index == index.bytes()) << "index record " << r;
  const int type = index.integer(recipient::kFormType), number = index.integer(recipient::kFormRecordNumber);
  if (type == kType && number >= 1 && number <= formRecords)
    ASSERT_TRUE(got.form == f.formFile->read(number).bytes()) << "index record " << r << ", form record " << number;
  else
    ASSERT_TRUE(got.form.empty()) << "index record " << r << " (Form Type " << type << ", form record " << number
                                  << ") has no form record to read";
}

// Form Record Numbers for `count` recipients of kType in the orders a Form File may hold.
enum class Order { kInIndexOrder, kFewSwapped, kReversed, kShuffled, kSharedWithGaps };
std::vector<int> formNumbers(Order order, int count, int formCount, std::mt19937& rng) {
  std::vector<int> v(static_cast<size_t>(count));
  std::iota(v.begin(), v.end(), 1);
  switch (order) {
    case Order::kInIndexOrder: break;
    case Order::kFewSwapped:  // in index order but for a pair in every ten
      for (size_t k = 0; k + 1 < v.size(); k += 10) std::swap(v[k], v[k + 1]);
      break;
    case Order::kReversed: std::reverse(v.begin(), v.end()); break;
    case Order::kShuffled: std::shuffle(v.begin(), v.end(), rng); break;
    case Order::kSharedWithGaps:
      // Anywhere in the file, far apart or near; every fourth points at the
      // record its neighbour points at, and one at the record of the first.
      for (size_t k = 0; k < v.size(); ++k)
        v[k] = k % 4 == 3 ? v[k - 1] : std::uniform_int_distribution<int>(1, formCount)(rng);
      v.back() = v.front();
      break;
  }
  return v;
}

TEST(IndexedForms, EveryRecordReadsAsTheFilesHoldIt) {
  // Form records of 700 bytes, 300 of them and a last one cut short: a batch's
  // form records lie together, far apart, or both.
  constexpr int kFormLength = 700, kFormCount = 300, kRecipients = 61;
  const int batches[] = {1, 2, 3, 7, IndexedForms::kBatchRecords};
  const Order orders[] = {Order::kInIndexOrder, Order::kFewSwapped, Order::kReversed, Order::kShuffled,
                          Order::kSharedWithGaps};
  const char* const orderNames[] = {"in index order", "few swapped", "reversed", "shuffled", "shared, with gaps"};
  // Fewer form records than the file holds (the rest are not the run's), and
  // more (past the end of the file they read as zero bytes).
  const int formRecordCounts[] = {kFormCount - 20, kFormCount + 3};
  for (const int batch : batches)
    for (const Order order : orders)
      for (const int formRecords : formRecordCounts) {
        SCOPED_TRACE("batch " + std::to_string(batch) + ", " + orderNames[static_cast<int>(order)] +
                     ", form records " + std::to_string(formRecords));
        std::mt19937 rng(static_cast<unsigned>(batch * 10 + static_cast<int>(order)));
        // Every third record is not simply one of kType with its form record:
        // another Form Type pointing at a real form record, or a Form Record
        // Number of 0, negative or past the form records; the record cut short and
        // one past the end of the file, which are form records when formRecords
        // reaches them.
        const Pointer odd[] = {{1, 5},
                               {9, 2},
                               {0, 1},
                               {kType, 0},
                               {kType, -1},
                               {kType, -32768},
                               {kType, formRecords},
                               {kType, formRecords + 1},
                               {kType, 32767},
                               {kType, kFormCount + 1},
                               {kType, kFormCount + 2}};
        const std::vector<int> numbers = formNumbers(order, kRecipients, kFormCount, rng);
        std::vector<Pointer> pointers;
        for (int n = 0; n < kRecipients; ++n)
          pointers.push_back(n % 3 == 2 ? odd[static_cast<size_t>(n / 3) % std::size(odd)]
                                        : Pointer{kType, numbers[static_cast<size_t>(n)]});
        FilesFixture f(pointers, kFormCount, kFormLength, 300);
        IndexedForms reader(*f.indexFile, *f.formFile, kType, formRecords, batch);
        // A pass in order with records past the end of the index file (zero
        // bytes, no form record), then records anywhere, the batch read again
        // where a record is not in it.
        const int last = kRecipients + 5;
        for (int r = 1; r <= last; ++r) ASSERT_NO_FATAL_FAILURE(expectRecord(reader, f, r, last, formRecords));
        EXPECT_EQ(reader.read(last, last).index, std::string(static_cast<size_t>(kRecipientLayout.length), '\0'));
        for (int k = 0; k < 40; ++k) {
          const int r = std::uniform_int_distribution<int>(1, last)(rng);
          ASSERT_NO_FATAL_FAILURE(expectRecord(reader, f, r, last, formRecords));
        }
      }
}

TEST(IndexedForms, APassTakesFewReadsAndNoBatchReadsPastItsLast) {
  {
    // 100 records, their form records in the same order: the index records in
    // one read, the form records in another.
    std::vector<Pointer> pointers;
    for (int n = 1; n <= 100; ++n) pointers.push_back({kType, n});
    FilesFixture f(pointers, 100, 100);
    IndexedForms reader(*f.indexFile, *f.formFile, kType, 100);
    for (int r = 1; r <= 100; ++r) ASSERT_EQ(reader.read(r, 100).form, f.formFile->read(r).bytes());
    EXPECT_EQ(reader.fileReads(), 2u);
    // Two passes of 50: the first batch stops at its last record, so the second
    // pass reads its own.
    IndexedForms halves(*f.indexFile, *f.formFile, kType, 100);
    for (int r = 1; r <= 50; ++r) ASSERT_EQ(halves.read(r, 50).form, f.formFile->read(r).bytes());
    EXPECT_EQ(halves.fileReads(), 2u);
    for (int r = 51; r <= 100; ++r) ASSERT_EQ(halves.read(r, 100).form, f.formFile->read(r).bytes());
    EXPECT_EQ(halves.fileReads(), 4u);
  }
  {
    // 1000 recipients entered in any order and listed by name: one read a record
    // would be 1000 reads of form records.
    std::vector<int> numbers(1000);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
    std::vector<Pointer> pointers;
    for (int n : numbers) pointers.push_back({kType, n});
    FilesFixture f(pointers, 1000, 100);
    IndexedForms reader(*f.indexFile, *f.formFile, kType, 1000);
    for (int r = 1; r <= 1000; ++r)
      ASSERT_EQ(reader.read(r, 1000).form, f.formFile->read(numbers[static_cast<size_t>(r - 1)]).bytes()) << r;
    EXPECT_LT(reader.fileReads(), 1000u / 4);
  }
}

TEST(IndexedForms, AFormRecordThatCannotBeReadStopsThePassThere) {
  // The Form File is a link to a directory: it opens (for reading only), and
  // every read of it fails. Records 1-3 are of another Form Type and read
  // without it; record 4 needs it.
  struct Case {
    int batch, last;
  };
  constexpr int kDefault = IndexedForms::kBatchRecords;
  for (const Case c : {Case{1, 4}, Case{2, 4}, Case{kDefault, 4}, Case{kDefault, 3}}) {
    SCOPED_TRACE("batch " + std::to_string(c.batch) + ", last " + std::to_string(c.last));
    FilesFixture f({{1, 1}, {2, 1}, {9, 1}, {kType, 1}, {1, 2}}, 0, 50);
    std::filesystem::create_directory(f.dir / "unreadable");
    std::filesystem::create_directory_symlink(f.dir / "unreadable", f.dir / "LINK.90");
    const RecordFile forms(f.drives, 'C', "LINK.90", 50);
    ASSERT_THROW(forms.read(1), DosError);
    IndexedForms reader(*f.indexFile, forms, kType, 10, c.batch);
    for (int r = 1; r <= 3; ++r) {
      const IndexedForms::Recipient got = reader.read(r, c.last);
      EXPECT_EQ(got.index, f.indexFile->read(r).bytes()) << r;
      EXPECT_TRUE(got.form.empty()) << r;
    }
    // A pass that ends at 3 reads no further: its three index records in one
    // read and no form record.
    if (c.last == 3) {
      EXPECT_EQ(reader.fileReads(), 1u);
    }
    EXPECT_THROW(reader.read(4, std::max(c.last, 4)), DosError);
  }
  // The same when the failure is met in a batch read ahead while the one before
  // prints: every record before it still reads, and the pass stops at it.
  std::vector<Pointer> pointers(600, Pointer{1, 1});
  pointers[450] = {kType, 1};
  FilesFixture f(pointers, 0, 50);
  std::filesystem::create_directory(f.dir / "unreadable");
  std::filesystem::create_directory_symlink(f.dir / "unreadable", f.dir / "LINK.90");
  const RecordFile forms(f.drives, 'C', "LINK.90", 50);
  IndexedForms reader(*f.indexFile, forms, kType, 10);
  for (int r = 1; r <= 450; ++r) {
    const IndexedForms::Recipient got = reader.read(r, 600);
    ASSERT_EQ(got.index, f.indexFile->read(r).bytes()) << r;
    ASSERT_TRUE(got.form.empty()) << r;
  }
  EXPECT_THROW(reader.read(451, 600), DosError);
}

}  // namespace
}  // namespace formsmith::testing
