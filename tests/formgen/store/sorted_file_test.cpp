/*
 * Exercises insertion into and removal from a file kept in key order, using employer names as
 * keys. Both operations only move records inside a Transaction; the caller commits, and after an
 * insertion must first write the new record into the slot returned. Each test then reads the names
 * back and compares them with the same change made to a vector.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "formgen/store/record_store.h"
#include "formgen/store/sorted_file.h"
#include "support/case_names.h"
#include "support/formgen_harness.h"

namespace formsmith::testing {
namespace {

// An Employer File holding the given names as records 1..n.
struct EmployerFile {
  // Declared before file so that it outlives it: the RecordFile is opened on the harness's drives.
  Harness h;
  std::unique_ptr<RecordFile> file;
  explicit EmployerFile(const std::vector<std::string>& names) {
    std::vector<Record> rs;
    for (size_t i = 0; i < names.size(); ++i) rs.push_back(employerRecord(names[i], "ER" + std::to_string(i + 1)));
    h.writeEmployers(rs);
    file = std::make_unique<RecordFile>(h.drives, 'C', "EPLR.90", 169);
  }
  std::vector<std::string> names(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(trimField(file->read(i).bytes().substr(0, 30)));
    return v;
  }
};

struct InsertCase {
  const char* name;
  std::vector<std::string> live;
  std::string key;
  int position;
};

class SortedInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(SortedInsert, PlacesTheKeyAndMovesTheRestUp) {
  const InsertCase& c = GetParam();
  EmployerFile f(c.live);
  // Counts the slots including the new one, so slot n has no record yet when the search starts.
  const int n = static_cast<int>(c.live.size()) + 1;
  Transaction tx(f.h.drives, 'C');
  std::vector<std::string> probed;
  // The key function is called for each record the search looks at, which makes it the place to
  // log the probes.
  int p = sortedInsert(tx, *f.file, employerKeyOf(c.key), n, [&](const Record& r) {
    probed.push_back(trimField(r.bytes().substr(0, 30)));
    return employerKey(r);
  });
  EXPECT_EQ(p, c.position);
  // At most s + 1 probes, 2^s <= n; slot n (not yet written) is never probed.
  int s = 0;
  while ((2 << s) <= n) ++s;
  EXPECT_LE(static_cast<int>(probed.size()), s + 1);
  // An unwritten slot would give an empty name, so one "" in the log means the search went past
  // the live records.
  EXPECT_EQ(std::count(probed.begin(), probed.end(), ""), 0);
  // Without this write the gap opened at p would not hold the new key.
  tx.write(*f.file, p, employerRecord(c.key, "ERX"));
  tx.commit();
  std::vector<std::string> want = c.live;
  want.insert(want.begin() + (p - 1), c.key);
  EXPECT_EQ(f.names(n), want);
}

// Keys compare by byte value, so "smith" follows "ZENITH". For an equal key only the position
// tells which side it went, as the names read the same either way. "C55" sorts after "C5", record
// 14 of 20, and so takes 15.
INSTANTIATE_TEST_SUITE_P(Cases, SortedInsert,
                         ::testing::Values(InsertCase{"into_empty", {}, "ACME", 1},
                                           InsertCase{"before_all", {"BAKER", "CARTER", "DAVIS"}, "ADAMS", 1},
                                           InsertCase{"after_all", {"BAKER", "CARTER", "DAVIS"}, "ZIMMER", 4},
                                           InsertCase{"beta_between", {"ACME", "ZENITH"}, "BETA", 2},
                                           InsertCase{"lower_case_after_upper", {"ACME", "ZENITH"}, "smith", 3},
                                           InsertCase{
                                               "equal_goes_before_the_met_one", {"ACME", "BETA", "ZENITH"}, "BETA", 2},
                                           InsertCase{"long_file_front",
                                                      {"B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "C1",
                                                       "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "D1", "D2"},
                                                      "A",
                                                      1},
                                           InsertCase{"long_file_middle",
                                                      {"B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "C1",
                                                       "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "D1", "D2"},
                                                      "C55",
                                                      15}),
                         CaseName());

// With n = 1 there is no live record to compare with, so the answer is 1 without touching the
// file.
TEST(SortedInsert, WithOneSlotNothingIsRead) {
  EmployerFile f({});
  Transaction tx(f.h.drives, 'C');
  uint64_t before = f.file->readsCount();
  EXPECT_EQ(sortedInsert(tx, *f.file, employerKeyOf("X"), 1, employerKey), 1);
  EXPECT_EQ(f.file->readsCount(), before);
}

TEST(RemoveRecord, MovesTheFollowingRecordsDown) {
  for (int count : {3, 30}) {  // a short move record by record, a long one on a copy
    std::vector<std::string> live;
    // Starting at 100 keeps the names equally long, so they are in key order as built.
    for (int i = 0; i < count; ++i) live.push_back("N" + std::to_string(100 + i));
    EmployerFile f(live);
    Transaction tx(f.h.drives, 'C');
    // Records 3 to count each move down one place, over record 2. Afterwards only the first count
    // - 1 are live, so those are the names compared.
    removeRecord(tx, *f.file, 2, count);
    tx.commit();
    live.erase(live.begin() + 1);
    EXPECT_EQ(f.names(count - 1), live) << count;
    // Record n received whatever lay one past the end: zero bytes.
    EXPECT_EQ(f.file->read(count).bytes().substr(0, 4), std::string(4, '\0')) << count;
  }
}

}  // namespace
}  // namespace formsmith::testing
