// The spreadsheet round trip: an export edited and imported back matches its
// rows to the records on the disk, so nothing is doubled. The default refuses a
// row already there, --update changes it, --add adds it again, --dry-run shows
// what would happen, and a cut-off of an update leaves all or nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "formgen/store/record_store.h"
#include "support/exchange_fixture.h"

namespace formsmith::testing {
namespace {

const std::string kAcme = "ACME", kAcmeId = "11-1111111";

std::vector<std::string> w2(const std::string& first, const std::string& last, const std::string& id,
                            const std::string& wages) {
  std::vector<std::string> r(header(1).size());
  r[0] = kAcme, r[1] = kAcmeId, r[2] = first, r[3] = last, r[6] = id;
  const std::vector<std::string> names = header(1);
  r[static_cast<size_t>(std::find(names.begin(), names.end(), "wages_tips_other") - names.begin())] = wages;
  return r;
}

// ACME with four W-2 recipients, as importing them leaves the disk; one has no
// first name.
void writeFourRecipients(Harness& h) {
  ImportOptions newDisk;
  newDisk.newDisk = true;
  CsvFile employers("employers.csv", {header(0), employerRow(kAcme, kAcmeId)});
  ASSERT_EQ(importInto(h, employers.path, newDisk).rc, 0);
  CsvFile recipients(
      "recipients-W-2.csv",
      {header(1), w2("JOHN", "SMITH", "444-44-4444", "32000.00"), w2("BO", "BAKER", "111-11-1111", "1000.00"),
       w2("DI", "DAVIS", "222-22-2222", "2000.00"), w2("", "OAKWOOD PROPERTIES", "333-33-3333", "3000.00")});
  const Outcome o = importInto(h, recipients.path);
  ASSERT_EQ(o.rc, 0) << o.err;
}

size_t columnOf(const std::string& name) {
  const std::vector<std::string> names = header(1);
  return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

struct FileTimes {
  timespec modified, changed;
  bool operator==(const FileTimes& o) const {
    return modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};
FileTimes timesOf(const std::filesystem::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return {st.st_mtim, st.st_ctim};
}

TEST(RoundTrip, AnEditedExportComesBackAsItsEdits) {
  Harness h;
  writeFourRecipients(h);
  TempDir first;
  ASSERT_EQ(exportTo(h, first.path()).rc, 0);

  // One amount changed, one name changed so that its place moves (DAVIS, second,
  // becomes ADAMS, first), one row added; the rows in the order they will have.
  std::vector<csv::Row> rows = csv::parse(first.read("recipients-W-2.csv"));
  ASSERT_EQ(rows.size(), 5u);
  auto byLast = [&](const std::string& last) -> std::vector<std::string>& {
    for (csv::Row& r : rows)
      if (r.fields[columnOf("last_name")] == last) return r.fields;
    throw std::logic_error(last);
  };
  byLast("SMITH")[columnOf("wages_tips_other")] = "33500.00";
  byLast("DAVIS")[columnOf("last_name")] = "ADAMS";
  std::vector<std::string> evans = byLast("BAKER");
  evans[columnOf("first_name")] = "ANN", evans[columnOf("last_name")] = "EVANS";
  evans[columnOf("id_number")] = "555-55-5555", evans[columnOf("wages_tips_other")] = "10.00";
  std::string edited = csv::line(rows[0].fields);
  for (const auto& r : {byLast("ADAMS"), byLast("BAKER"), evans, byLast("OAKWOOD PROPERTIES"), byLast("SMITH")})
    edited += csv::line(r);
  TempDir edits;
  edits.write("recipients-W-2.csv", edited);
  const auto file = edits / "recipients-W-2.csv";
  const std::string at = file.string() + ":";

  // The default refuses the file: its rows are on the disk already.
  const Files before = filesIn(h.dir.path());
  const Outcome refused = importInto(h, file);
  EXPECT_EQ(refused.rc, 1);
  EXPECT_EQ(refused.err, "formgen: " + at +
                             "2: W-2 recipient \"ADAMS, DI\" (222-22-2222) is already on the data disk"
                             " as recipient 2 of employer 1; --update changes it, --add adds another\n"
                             "formgen: nothing was imported; the data disk is unchanged\n");
  EXPECT_EQ(filesIn(h.dir.path()), before);

  // The dry run says what the update will do, and changes nothing, not even the
  // lock file's times.
  const FileTimes lock = timesOf(h.dir / kLockName);
  const Outcome plan = importInto(h, file, updating(true));
  EXPECT_EQ(plan.rc, 0) << plan.err;
  EXPECT_EQ(plan.err, "");
  EXPECT_EQ(plan.out, "data disk " + h.dir.path().string() + " (drive C), dry run: nothing is written\n" + at +
                          "2: change W-2 recipient \"ADAMS, DI\" (222-22-2222), recipient 2 of employer 1: "
                          "last_name \"DAVIS\" \u2192 \"ADAMS\"\n" +
                          at + "4: add W-2 recipient \"EVANS, ANN\" (555-55-5555) to employer 1\n" + at +
                          "6: change W-2 recipient \"SMITH, JOHN\" (444-44-4444), recipient 4 of employer 1: "
                          "wages_tips_other 32000.00 \u2192 33500.00\n"
                          "1 W-2 recipient to add, 2 to change, 2 unchanged, for 1 employer; nothing was written\n");
  EXPECT_EQ(filesIn(h.dir.path()), before);
  EXPECT_TRUE(timesOf(h.dir / kLockName) == lock);

  const Outcome updated = importInto(h, file, updating());
  ASSERT_EQ(updated.rc, 0) << updated.err;
  EXPECT_EQ(updated.out, diskLine(h) + "1 W-2 recipient added, 2 changed, 2 unchanged, for 1 employer\n");
  TempDir second;
  ASSERT_EQ(exportTo(h, second.path()).rc, 0);
  EXPECT_EQ(second.read("recipients-W-2.csv"), edited);
  EXPECT_EQ(second.read("employers.csv"), first.read("employers.csv"));

  // --add adds a row that is already there: BAKER twice.
  CsvFile again("recipients-W-2.csv", {rows[0].fields, byLast("BAKER")});
  ImportOptions adding;
  adding.mode = ImportMode::kAdd;
  const Outcome added = importInto(h, again.path, adding);
  ASSERT_EQ(added.rc, 0) << added.err;
  EXPECT_EQ(added.out, diskLine(h) + "1 W-2 recipient added, 0 changed, 0 unchanged, for 1 employer\n");
  TempDir third;
  ASSERT_EQ(exportTo(h, third.path()).rc, 0);
  const std::vector<csv::Row> now = csv::parse(third.read("recipients-W-2.csv"));
  ASSERT_EQ(now.size(), 7u);
  EXPECT_EQ(now[2].fields, byLast("BAKER"));
  EXPECT_EQ(now[3].fields, byLast("BAKER"));
}

// An update changes the columns its file has, and no other; a number filled in
// for a recipient that had none finds it by its name, so it is not doubled.
TEST(RoundTrip, AnUpdateChangesOnlyTheColumnsItsFileHas) {
  Harness h;
  writeFourRecipients(h);
  CsvFile blankId("recipients-W-2.csv", {header(1), w2("", "NOBODY", "", "1.00")});
  ImportOptions adding;
  adding.mode = ImportMode::kAdd;
  ASSERT_EQ(importInto(h, blankId.path, adding).rc, 0);
  TempDir before;
  ASSERT_EQ(exportTo(h, before.path()).rc, 0);

  CsvFile some("recipients-W-2.csv", {{"employer_name", "employer_federal_id", "id_number", "last_name", "first_name",
                                       "federal_tax_withheld"},
                                      {kAcme, kAcmeId, "444-44-4444", "SMITH", "JOHN", "12.50"},
                                      {kAcme, kAcmeId, "999-99-9999", "NOBODY", "", ""}});
  const Outcome o = importInto(h, some.path, updating());
  ASSERT_EQ(o.rc, 0) << o.err;
  EXPECT_EQ(o.out, diskLine(h) + "0 W-2 recipients added, 2 changed, 0 unchanged, for 1 employer\n");
  TempDir after;
  ASSERT_EQ(exportTo(h, after.path()).rc, 0);
  std::vector<csv::Row> want = csv::parse(before.read("recipients-W-2.csv"));
  for (csv::Row& r : want) {
    if (r.fields[columnOf("last_name")] == "SMITH") r.fields[columnOf("federal_tax_withheld")] = "12.50";
    if (r.fields[columnOf("last_name")] == "NOBODY") r.fields[columnOf("id_number")] = "999-99-9999";
  }
  const std::vector<csv::Row> got = csv::parse(after.read("recipients-W-2.csv"));
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].fields, want[i].fields) << i;
}

struct Ambiguous {
  const char* name;
  std::string file;
  std::vector<std::vector<std::string>> rows;
  std::string reason;
};
void PrintTo(const Ambiguous& c, std::ostream* os) { *os << c.name; }

class AmbiguousMatch : public ::testing::TestWithParam<Ambiguous> {};

// Two records that fit a row are an error naming both, in every mode that
// matches; the disk stays as it was.
TEST_P(AmbiguousMatch, NamesBothRecordsAndChangesNothing) {
  const Ambiguous& c = GetParam();
  Harness h;
  writeFourRecipients(h);
  ImportOptions adding;
  adding.mode = ImportMode::kAdd;
  CsvFile twins("recipients-W-2.csv", {header(1), w2("BO", "BAKER", "111-11-1111", "5.00"),
                                       w2("", "OAKWOOD PROPERTIES", "", ""), w2("", "OAKWOOD PROPERTIES", "", "")});
  ASSERT_EQ(importInto(h, twins.path, adding).rc, 0);
  CsvFile employers("employers.csv", {header(0), employerRow("ACME TOO", kAcmeId)});
  ASSERT_EQ(importInto(h, employers.path, adding).rc, 0);
  const Files before = filesIn(h.dir.path());
  CsvFile f(c.file, c.rows);
  for (const ImportMode mode : {ImportMode::kNew, ImportMode::kUpdate}) {
    ImportOptions options;
    options.mode = mode;
    const Outcome o = importInto(h, f.path, options);
    EXPECT_EQ(o.rc, 1);
    EXPECT_EQ(o.err,
              "formgen: " + f.path.string() + ":2: " + c.reason +
                  "; the row cannot tell them apart\nformgen: nothing was imported; the data disk is unchanged\n");
    EXPECT_EQ(filesIn(h.dir.path()), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AmbiguousMatch,
    ::testing::Values(
        Ambiguous{"TwoRecipientsOfOneNumber",
                  "recipients-W-2.csv",
                  {header(1), w2("ANN", "CARTER", "111-11-1111", "")},
                  "W-2 recipient \"CARTER, ANN\" (111-11-1111): recipients 1 and 2 of employer 1 on the data disk "
                  "both have the id_number \"111-11-1111\""},
        Ambiguous{"TwoRecipientsOfOneNameWithoutNumber",
                  "recipients-W-2.csv",
                  {header(1), w2("", "OAKWOOD PROPERTIES", "", "")},
                  "W-2 recipient \"OAKWOOD PROPERTIES\": recipients 4 and 5 of employer 1 on the data disk both "
                  "have the name \"OAKWOOD PROPERTIES\" and no id_number"},
        Ambiguous{"TwoEmployersOfOneNumber",
                  "employers.csv",
                  {header(0), employerRow("ACME", kAcmeId)},
                  "employer \"ACME\" (11-1111111): employers 1 and 2 on the data disk both have the federal_id "
                  "\"11-1111111\""}),
    [](const auto& info) { return std::string(info.param.name); });

// An update cut at any of its file operations, by a full disk or a kill, leaves
// after the next recovery the disk before it or after it, never between.
TEST(RoundTrip, AnUpdateCutAnywhereIsAllOrNothing) {
  // Every recipient changed, DAVIS renamed to the front, and enough added that
  // the index file is rebuilt.
  std::vector<std::vector<std::string>> rows = {header(1), w2("JOHN", "SMITH", "444-44-4444", "1.00"),
                                                w2("DI", "ADAMS", "222-22-2222", "2000.00"),
                                                w2("BO", "BAKER", "111-11-1111", "3.00")};
  for (int i = 0; i < 20; ++i) rows.push_back(w2("N", "NEW" + std::to_string(50 - i), "", "1.00"));
  CsvFile f("recipients-W-2.csv", rows);
  expectAllOrNothing([](Harness& h) { writeFourRecipients(h); }, f.path, updating());
}

}  // namespace
}  // namespace formsmith::testing
