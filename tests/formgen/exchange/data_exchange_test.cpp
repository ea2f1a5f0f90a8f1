// Export and import of the exchange files against a data disk: the round trip,
// a bad row that leaves the disk as it was, an imported recipient on the screens,
// the same bytes as typing, and a cut-off at any moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "formgen/exchange/data_export.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/entry_buffer.h"
#include "formgen/store/sorted_file.h"
#include "support/cut_everywhere.h"
#include "support/exchange_fixture.h"
#include "support/form_entry_fixture.h"

namespace formsmith::testing {
namespace {

using namespace keys;
// A value for every column of a Form Type, varied by the recipient number and
// as long as the column takes: texts with the characters CSV must quote and PC
// characters beyond ASCII, amounts negative, whole and filling their field.
std::vector<std::string> entryValues(int formType, int k) {
  const FormInfo& info = formInfo(formType);
  std::vector<std::string> v(static_cast<size_t>(info.fieldCount) + 1);
  for (int i = 1; i <= info.fieldCount; ++i) {
    const Field& f = info.field(i);
    const int width = recipientColumns(formType)[static_cast<size_t>(kEmployerKeyColumns + i - 1)].length;
    if (f.isAmount()) {
      const int pick = (k + i) % 4;
      std::string a = pick == 0   ? ""
                      : pick == 1 ? "-" + std::to_string(k * 7 + i) + ".05"
                      : pick == 2 ? std::to_string(i) + ".00"
                                  : std::string(static_cast<size_t>(f.length) - 3, '9').replace(0, 1, "1") + ".99";
      v[static_cast<size_t>(i)] =
          std::string(static_cast<size_t>(f.length) - std::max<size_t>(a.size(), 4), ' ') + (a.empty() ? "0.00" : a);
    } else {
      static const std::string kinds[] = {"O'Neil, \"Jr\"", "Caf\x82 \xAB", "X", ""};
      std::string t = (i == 2 ? "LAST" + std::to_string(k % 3) : kinds[(k + i) % 4] + std::to_string(i));
      t.resize(std::min(t.size(), static_cast<size_t>(width)));
      v[static_cast<size_t>(i)] = t;
    }
  }
  return v;
}

// Data disk: employers BETA, INC. (ER1) and ACME (ER2), and recipients of all
// nine Form Types spread over both, written as the screens write records.
void writeNineFormDisk(Harness& h) {
  Record beta = employerRecord("BETA, INC.", "ER1", 0, "22-2222222");
  Record acme = employerRecord("ACME", "ER2", 0, "11-1111111");
  acme.setText(employer::kThirdPartyTax, "     -250.75");
  std::vector<Record> index[2];
  std::string forms[kFormTypes + 1];
  int k = 0;
  for (int t = 1; t <= kFormTypes; ++t) {
    for (int copy = 0; copy < 2; ++copy, ++k) {
      EntryBuffer e(t);
      const std::vector<std::string> v = entryValues(t, k);
      for (int i = 1; i <= e.fieldCount(); ++i) e[i] = v[static_cast<size_t>(i)];
      const int number = static_cast<int>(forms[t].size()) / formLayout(t).length + 1;
      forms[t] += e.newFormRecord().bytes();
      index[(t + copy) % 2].push_back(e.indexRecord(number));
    }
  }
  for (auto& ix : index)
    std::stable_sort(ix.begin(), ix.end(), [](const Record& a, const Record& b) {
      const std::string ka = recipientKey(a), kb = recipientKey(b);
      return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
      });
    });
  acme.setInteger(employer::kRecipientCount, static_cast<int16_t>(index[0].size()));
  beta.setInteger(employer::kRecipientCount, static_cast<int16_t>(index[1].size()));
  h.writeEmployers({acme, beta});
  std::string bytes[2];
  for (int i = 0; i < 2; ++i)
    for (const Record& r : index[i]) bytes[i] += r.bytes();
  h.dir.write("ER2.90", bytes[0]);
  h.dir.write("ER1.90", bytes[1]);
  for (int t = 1; t <= kFormTypes; ++t) h.dir.write(std::string(formLayout(t).fileName), forms[t]);
}

TEST(DataExchange, RoundTripOfAllNineFormTypesThroughAnEmptyDataDisk) {
  Harness h;
  writeNineFormDisk(h);
  TempDir first, second;
  const Outcome exported = exportTo(h, first.path());
  ASSERT_EQ(exported.rc, 0) << exported.err;
  EXPECT_EQ(exported.err, "");
  const Files files = filesIn(first.path());
  ASSERT_EQ(files.size(), 10u);
  // Spot checks of the text itself: quoting, UTF-8, amounts as numbers.
  const std::string& employers = files.at("employers.csv");
  EXPECT_EQ(employers.substr(0, employers.find("\r\n")),
            "name,street_address,city_state_zip,federal_id,state_id,"
            "establishment_number,kind_of_payer,tax_withheld_by_third_party,control_number,second_state_id");
  EXPECT_NE(employers.find("\r\nACME,1 ACME ST,,11-1111111,,,,-250.75,,\r\n"), std::string::npos) << employers;
  EXPECT_NE(employers.find("\r\n\"BETA, INC.\",\"1 BETA, INC. ST\",,22-2222222,"), std::string::npos) << employers;
  const std::string& w2 = files.at("recipients-W-2.csv");
  EXPECT_NE(w2.find("\"O'Neil, \"\"Jr\"\"3\""), std::string::npos) << w2;
  EXPECT_NE(w2.find("Café ½"), std::string::npos) << w2;
  EXPECT_NE(w2.find(",1999999.99,"), std::string::npos) << w2;

  Harness empty;
  ImportOptions newDisk;
  newDisk.newDisk = true;
  ASSERT_EQ(importInto(empty, first.path() / "employers.csv", newDisk).rc, 0);
  for (int t = 1; t <= kFormTypes; ++t) {
    const Outcome o = importInto(empty, first.path() / recipientsFileName(t));
    ASSERT_EQ(o.rc, 0) << o.err;
    EXPECT_EQ(o.out,
              diskLine(empty) + "2 " + formTag(t) + " recipients added, 0 changed, 0 unchanged, for 2 employers\n");
  }
  ASSERT_EQ(exportTo(empty, second.path()).rc, 0);
  EXPECT_EQ(filesIn(second.path()), files);
}

// The common case of the round trip: an export imported back unchanged with
// --update finds every row on the disk holding its values, and writes nothing.
TEST(DataExchange, AnUnchangedExportImportedWithUpdateLeavesEveryFileByteForByte) {
  Harness h;
  writeNineFormDisk(h);
  TempDir out;
  ASSERT_EQ(exportTo(h, out.path()).rc, 0);
  const Files before = filesIn(h.dir.path());
  for (const auto& [name, text] : filesIn(out.path())) {
    const Outcome o = importInto(h, out / name, updating());
    ASSERT_EQ(o.rc, 0) << name << o.err;
    const bool employers = name == "employers.csv";
    EXPECT_EQ(o.out, diskLine(h) + (employers ? "0 employers added, 0 changed, 2 unchanged\n"
                                              : "0 " + name.substr(11, name.size() - 15) +
                                                    " recipients added, 0 changed, 2 unchanged, for 0 employers\n"))
        << name;
  }
  EXPECT_EQ(filesIn(h.dir.path()), before);
}

struct BadRow {
  const char* name;
  std::string fileName;
  std::vector<std::string> bad;  // the third row; the others are good
  std::string reason;
};
void PrintTo(const BadRow& c, std::ostream* os) { *os << c.name; }

class ImportBadRow : public ::testing::TestWithParam<BadRow> {};

TEST_P(ImportBadRow, StopsWithFileLineAndReasonAndLeavesTheDiskByteForByte) {
  const BadRow& c = GetParam();
  Harness h;
  writeAcme(h, {recipientRecord("BAKER", "BO", 1, 1), recipientRecord("DAVIS", "DI", 1, 2)},
            {{1, formRecord(1, {})}, {1, formRecord(1, {})}});
  const Files before = filesIn(h.dir.path());
  const bool employers = c.fileName == "employers.csv";
  std::vector<std::vector<std::string>> rows = {c.fileName.starts_with("recipients-W-9") ? header(1)
                                                                                         : header(employers ? 0 : 1)};
  for (const char* last : {"CARTER", "EVANS"}) rows.push_back(employers ? employerRow(last) : w2Row(last));
  rows.push_back(c.bad);
  rows.push_back(employers ? employerRow("ZED") : w2Row("ZED"));
  CsvFile f(c.fileName, rows);

  const Outcome o = importInto(h, f.path);
  EXPECT_EQ(o.rc, 1);
  const int line = c.fileName.starts_with("recipients-W-9") ? 1 : 4;
  EXPECT_EQ(o.err.find("formgen: " + f.path.string() + ":" + std::to_string(line) + ": "), 0u) << o.err;
  EXPECT_NE(o.err.find(c.reason), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("the data disk is unchanged"), std::string::npos) << o.err;
  EXPECT_EQ(o.out, diskLine(h));
  EXPECT_EQ(filesIn(h.dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ImportBadRow,
    ::testing::Values(
        BadRow{"TextTooLong", "recipients-W-2.csv", w2Row("TWENTY CHARACTERS!!!"),
               "last_name: too long: 20 characters where the field holds 19"},
        BadRow{"AmountNotANumber", "recipients-W-2.csv", w2Row("FOX", {{"wages_tips_other", "12,50"}}),
               "wages_tips_other: \"12,50\" is not an amount"},
        BadRow{"AmountTooLong", "recipients-W-2.csv", w2Row("FOX", {{"allocated_tips", "12345678"}}),
               "allocated_tips: \"12345678\" is too long: the field holds 7 characters before the decimal point"},
        BadRow{"NoSuchEmployer", "recipients-W-2.csv", w2Row("FOX", {{"employer_name", "NOBODY"}}),
               "no employer \"NOBODY\" (ID-ACME WIDG) on the data disk"},
        BadRow{"NoPcCharacter", "recipients-W-2.csv", w2Row("FOX", {{"street_address", "1 € ST"}}),
               "street_address: \"€\" (U+20AC) is not a character of the PC character set"},
        BadRow{"LineBreakInAText", "recipients-W-2.csv", w2Row("FOX", {{"first_name", "A\nB"}}),
               "first_name: a control character (U+000A) in a text"},
        BadRow{"FieldCount",
               "recipients-W-2.csv",
               {"ACME WIDGETS INTERNATIONAL", "ID-ACME WIDG"},
               "2 fields where the header has 35"},
        BadRow{"EmployerNameTooLong", "employers.csv", employerRow(std::string(31, 'N')),
               "name: too long: 31 characters where the field holds 30"},
        BadRow{"NoSuchFormType", "recipients-W-9.csv", w2Row("FOX"), "no such Form Type \"W-9\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Record numbers and counts are 16-bit on the disk: a row past them is refused
// like a bad value, before anything is written.
TEST(DataExchange, RowsPastTheSixteenBitLimitsAreRefused) {
  const std::string full(static_cast<size_t>(kHighest16Bit) * 88, ' ');
  struct Case {
    bool formFileFull;
    std::string reason;
  } cases[] = {{true, "the W-2P Form File is full: it holds 32767 forms"},
               {false, "would have more than 32767 recipients"}};
  for (const Case& c : cases) {
    Harness h;
    writeAcme(h, {});
    if (c.formFileFull) {
      h.dir.write("W2P.90", full);
    } else {
      Record e = employerRecord("ACME WIDGETS INTERNATIONAL", "ER1", kHighest16Bit);
      h.writeEmployers({e});
      h.dir.write("ER1.90", std::string(static_cast<size_t>(kHighest16Bit) * 108, ' '));
    }
    const Files before = filesIn(h.dir.path());
    std::vector<std::string> row(header(2).size());
    row[0] = "ACME WIDGETS INTERNATIONAL", row[1] = "ID-ACME WIDG", row[3] = "ZED";
    CsvFile f("recipients-W-2P.csv", {header(2), row});
    const Outcome o = importInto(h, f.path);
    EXPECT_EQ(o.rc, 1);
    EXPECT_NE(o.err.find(":2: "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(c.reason), std::string::npos) << o.err;
    EXPECT_TRUE(filesIn(h.dir.path()) == before);  // not printed: megabytes
  }
}

TEST(DataExchange, AHeaderOfAnotherFileIsRefusedByItsColumn) {
  Harness h;
  writeAcme(h, {});
  std::vector<std::string> wrong = header(1);
  wrong[5] = "street";
  CsvFile f("recipients-W-2.csv", {wrong});
  const Outcome o = importInto(h, f.path);
  EXPECT_EQ(o.rc, 1);
  EXPECT_NE(o.err.find(":1: not the header of recipients-W-2.csv: unknown column \"street\""), std::string::npos)
      << o.err;
}

// Spreadsheets reorder columns, change their case and leave rows of empty cells:
// the columns are found by name, and a row with every cell empty is no row.
TEST(DataExchange, ColumnsAreFoundByNameAndEmptyRowsAreSkipped) {
  const std::vector<std::string> row = {"ACME", "1 MAIN", "TOWN", "12-3", "S", "E", "1", "10.00", "C", "S2"};
  ImportOptions newDisk;
  newDisk.newDisk = true;
  Harness inOrder;
  CsvFile plain("employers.csv", {header(0), row});
  ASSERT_EQ(importInto(inOrder, plain.path, newDisk).rc, 0);

  std::vector<std::string> h = header(0), r = row;
  std::reverse(h.begin(), h.end());
  std::reverse(r.begin(), r.end());
  for (char& c : h[0]) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  h[1] = " " + h[1] + " ";
  Harness reordered;
  CsvFile shuffled("employers.csv", {h, std::vector<std::string>(10, ""), r, std::vector<std::string>(10, " ")});
  const Outcome o = importInto(reordered, shuffled.path, newDisk);
  ASSERT_EQ(o.rc, 0) << o.err;
  EXPECT_EQ(o.out, diskLine(reordered) + "1 employer added, 0 changed, 0 unchanged\n");
  EXPECT_EQ(diskFiles(reordered), diskFiles(inOrder));

  const Files before = filesIn(reordered.dir.path());
  CsvFile headerOnly("recipients-1098.csv", {header(9), std::vector<std::string>(header(9).size(), "")});
  const Outcome none = importInto(reordered, headerOnly.path);
  EXPECT_EQ(none.rc, 0) << none.err;
  EXPECT_EQ(none.out, diskLine(reordered) + "0 1098 recipients added, 0 changed, 0 unchanged, for 0 employers\n");
  EXPECT_EQ(filesIn(reordered.dir.path()), before);
}

TEST(DataExchange, WhileAFormgenHoldsTheDataDiskBothAreRefused) {
  Harness h;
  writeAcme(h, {});
  const Files before = filesIn(h.dir.path());
  DriveLock held;
  ASSERT_TRUE(held.acquire(h.drives, 'C'));
  CsvFile f("employers.csv", {header(0), employerRow("NEW")});
  const Outcome i = importInto(h, f.path);
  EXPECT_EQ(i.rc, 1);
  EXPECT_NE(i.err.find("is in use by another FORMGEN"), std::string::npos) << i.err;
  TempDir out;
  const Outcome e = exportTo(h, out.path());
  EXPECT_EQ(e.rc, 1);
  EXPECT_NE(e.err.find("is in use by another FORMGEN"), std::string::npos) << e.err;
  EXPECT_TRUE(filesIn(out.path()).empty());
  EXPECT_EQ(filesIn(h.dir.path()), before);

  held.release();
  EXPECT_EQ(importInto(h, f.path).rc, 0);
}

// Types a value into the field the screen is on and moves to the next one: a text
// followed by Enter unless it fills the field; an amount, typed with its two
// decimals, ends by itself on the last decimal; an empty amount is left as 0.00.
void typeInto(Harness& h, const Field& f, const std::string& v) {
  if (f.isAmount()) {
    if (v.empty())
      h.keys({kEnter});
    else
      h.type(v);
    return;
  }
  h.type(v);
  if (static_cast<int>(v.size()) < f.length) h.keys({kEnter});
}

// Employers MID (ER3) and ZED (ER1) on the disk: ER3 is taken when the third
// employer is added, so the Recipient File Name rule has to look further.
void writeTwoEmployers(Harness& h) {
  h.writeEmployers({employerRecord("MID", "ER3", 0, "10-1"), employerRecord("ZED", "ER1", 0, "10-2")});
}

TEST(DataExchange, ImportedEmployersAreTheBytesTypingThemLeaves) {
  const std::vector<std::vector<std::string>> rows = {
      {"MID", "9 OAK ST", "TOWN, ST 12345", "12-3456789", "S-1", "E-1", "2", "1234.50", "C77", "SECOND"},
      {"ALPHA", "", "", "", "", "", "", "", "", ""},
      {"zulu", "x", "y", "z", "", "", "6", "-5.25", "1234567", "123456789012"},
      {"MID", "", "", "", "", "", "", "0.07", "", ""},
  };
  Harness typed;
  writeTwoEmployers(typed);
  typed.keys({kF1});
  const int entries[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12};
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) typeInto(typed, employerScreenField(entries[i]), row[i]);
    typed.keys({kF1});
  }
  typed.keys({kEsc});
  typed.run();

  Harness imported;
  writeTwoEmployers(imported);
  std::vector<std::vector<std::string>> file = {header(0)};
  file.insert(file.end(), rows.begin(), rows.end());
  CsvFile f("employers.csv", file);
  const Outcome o = importInto(imported, f.path);
  ASSERT_EQ(o.rc, 0) << o.err;
  EXPECT_EQ(o.out, diskLine(imported) + "4 employers added, 0 changed, 0 unchanged\n");

  const Files want = diskFiles(typed);
  ASSERT_EQ(want.at("EMPDAT.90"), " 6 \r\n");  // the typing really happened
  EXPECT_EQ(diskFiles(imported), want);
}

struct TypedRecipients {
  int formType;
  std::vector<std::vector<std::string>> rows;  // Entry Buffer elements 1 .. Field Count
};
void PrintTo(const TypedRecipients& c, std::ostream* os) { *os << formTag(c.formType); }

class ImportAsTyping : public ::testing::TestWithParam<TypedRecipients> {};

TEST_P(ImportAsTyping, RecipientsAreTheBytesTypingThemLeaves) {
  const TypedRecipients& c = GetParam();
  const FormInfo& info = formInfo(c.formType);
  auto setUp = [&](Harness& h) {
    EntryBuffer baker(c.formType), davis(c.formType);
    baker[1] = "BO", baker[2] = "BAKER", davis[1] = "DI", davis[2] = "DAVIS";
    baker.showZeroAmounts();
    davis.showZeroAmounts();
    writeAcme(h, {baker.indexRecord(1), davis.indexRecord(2)},
              {{c.formType, baker.newFormRecord()}, {c.formType, davis.newFormRecord()}});
  };
  Harness typed;
  setUp(typed);
  typed.keys({std::string(1, static_cast<char>('0' + c.formType))});
  for (const auto& row : c.rows) {
    ASSERT_EQ(static_cast<int>(row.size()), info.fieldCount);
    for (int i = 1; i <= info.fieldCount; ++i) typeInto(typed, info.field(i), row[static_cast<size_t>(i - 1)]);
    typed.keys({kF1});
  }
  typed.keys({kEsc});
  typed.run();

  Harness imported;
  setUp(imported);
  std::vector<std::vector<std::string>> file = {header(c.formType)};
  for (const auto& row : c.rows) {
    file.push_back({"ACME WIDGETS INTERNATIONAL", "ID-ACME WIDG"});
    file.back().insert(file.back().end(), row.begin(), row.end());
  }
  CsvFile f(recipientsFileName(c.formType), file);
  ImportOptions adding;  // BAKER twice: typing adds a second one
  adding.mode = ImportMode::kAdd;
  const Outcome o = importInto(imported, f.path, adding);
  ASSERT_EQ(o.rc, 0) << o.err;

  const Files want = diskFiles(typed);
  ASSERT_EQ(want.at("ER1.90").size(), (2 + c.rows.size()) * 108);  // the typing really happened
  EXPECT_EQ(diskFiles(imported), want);
}

std::vector<std::string> w2Typed(const std::string& first, const std::string& last,
                                 std::initializer_list<std::pair<int, std::string>> set) {
  std::vector<std::string> r(33);
  r[0] = first, r[1] = last;
  for (const auto& [entry, v] : set) r[static_cast<size_t>(entry - 1)] = v;
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ImportAsTyping,
    ::testing::Values(
        // A key equal to one on the disk, one before all, one after all, and
        // amounts negative, filling their field and left empty.
        TypedRecipients{1,
                        {w2Typed("BO", "BAKER", {{5, "111-11-1111"}, {11, "5000.00"}, {27, "SPRINGF"}}),
                         w2Typed("AL", "ADAMS", {{6, "C1"}, {7, "1"}, {10, "-12.50"}, {33, "X"}}),
                         w2Typed("ZOE", "ZED", {{8, "1234567.89"}, {18, "DESCRIPTION"}, {19, "1.00"}}),
                         w2Typed("CY", "CARTER", {{3, "1 MAIN ST"}, {4, "TOWN, ST"}})}},
        // The foreign tax of 12 columns in 13 bytes, the country of 12 bytes.
        TypedRecipients{
            4,
            {{"ANN", "EVANS", "", "", "", "", "ACCT", "", "", "", "", "", "123456789.00", "FOREIGNLANDS", "", "7.00"},
             {"BO", "BAKER", "", "", "", "3.00", "", "", "", "", "", "", "", "", "", ""}}}),
    [](const auto& info) { return "FormType" + std::to_string(info.param.formType); });

// An import cut at any of its file operations, by a full disk or a kill, leaves
// after the next recovery either the disk before it or the disk after it: the
// exported files are one or the other, whole.
TEST(DataExchange, AnImportCutAnywhereIsAllOrNothing) {
  for (const int rows : {3, 40}) {  // a few writes, and a shift long enough to rebuild the file
    SCOPED_TRACE(std::to_string(rows) + " rows");
    std::vector<std::vector<std::string>> file = {header(1)};
    for (int i = 0; i < rows; ++i)
      file.push_back(w2Row("R" + std::to_string(1000 - i), {{"wages_tips_other", "1.00"}}));
    CsvFile f("recipients-W-2.csv", file);
    expectAllOrNothing(
        [](Harness& h) {
          writeAcme(h, {recipientRecord("BAKER", "BO", 1, 1), recipientRecord("DAVIS", "DI", 1, 2)},
                    {{1, formRecord(1, {})}, {1, formRecord(1, {})}});
        },
        f.path);
  }
}

TEST(DataExchange, TheProgramRunsBothWithoutAScreen) {
  Harness h;
  writeAcme(h, {recipientRecord("BAKER", "BO", 1, 1)}, {{1, formRecord(1, {})}});
  TempDir out;
  out.write("recipients-1098.csv", "stale");  // of an earlier export: 1098 has no recipients now
  CsvFile f("employers.csv", {header(0), employerRow("NEW, \"ONE\"")});
  const std::string formgen = std::string(FORMSMITH_BUILD_DIR) + "/formgen";
  const std::string env =
      "FORMSMITH_DRIVE_A='" + h.dir.path().string() + "' FORMSMITH_DRIVE_C='" + h.dir.path().string() + "' ";
  const std::string log = (out / "log").string();
  auto run = [&](const std::string& args) {
    return std::system((env + formgen + " " + args + " >'" + log + "' 2>&1").c_str());
  };
  ASSERT_EQ(run("--import '" + f.path.string() + "'"), 0) << out.read("log");
  EXPECT_EQ(out.read("log"),
            "data disk " + h.dir.path().string() + " (drive A)\n1 employer added, 0 changed, 0 unchanged\n");
  ASSERT_EQ(run("--export '" + out.path().string() + "'"), 0) << out.read("log");
  EXPECT_NE(out.read("employers.csv").find("\r\n\"NEW, \"\"ONE\"\"\",,"), std::string::npos);
  EXPECT_TRUE(out.exists("recipients-W-2.csv"));
  EXPECT_FALSE(out.exists("recipients-1098.csv"));
  EXPECT_NE(run("--import '" + (out / "missing.csv").string() + "'"), 0);
  EXPECT_NE(out.read("log").find("missing.csv: cannot be read"), std::string::npos) << out.read("log");
  for (const char* wrong : {"--export a --import b", "--import b --update --add", "--export a --dry-run", "--update"}) {
    EXPECT_EQ(WEXITSTATUS(run(wrong)), 2) << wrong;
    EXPECT_NE(out.read("log").find("(try 'formgen --help')"), std::string::npos) << out.read("log");
  }
  ASSERT_EQ(run("--help"), 0);
  for (const char* option : {"--import FILE", "--update", "--add", "--dry-run", "--new-disk"})
    EXPECT_NE(out.read("log").find(option), std::string::npos) << option;
}

// The recipient screen lists an imported recipient at its sorted place, and its
// form shows the imported values.
TEST(DataExchange, AnImportedRecipientIsOnTheScreensAtItsPlace) {
  Harness h;
  writeAcme(h, {recipientRecord("BAKER", "BO", 1, 1, "111-11-1111"), recipientRecord("DAVIS", "DI", 1, 2)},
            {{1, formRecord(1, {})}, {1, formRecord(1, {})}});
  CsvFile f("recipients-W-2.csv", {header(1), w2Row("CARTER", {{"id_number", "222-22-2222"},
                                                               {"wages_tips_other", "5000"},
                                                               {"federal_tax_withheld", "-12.5"},
                                                               {"locality_1", "Zürich"}})});
  ASSERT_EQ(importInto(h, f.path).rc, 0);
  h.keys({kF5, kDown, kF2});
  h.run();
  EXPECT_EQ(h.text(5, 23, 7), "CARTER\xDB");
  EXPECT_EQ(h.text(5, 8, 3), "NN\xDB");  // the editor's cursor stands on the first
  EXPECT_EQ(h.text(5, 46, 11), "222-22-2222");
  EXPECT_EQ(h.text(13, 25, 10), "   5000.00");
  EXPECT_EQ(h.text(13, 7, 10), "    -12.50");
  EXPECT_EQ(h.text(11, 46, 10), "      0.00");
  EXPECT_EQ(h.text(21, 72, 6), "Z\x81rich");

  Harness list;
  writeAcme(list, {recipientRecord("BAKER", "BO", 1, 1, "111-11-1111"), recipientRecord("DAVIS", "DI", 1, 2)},
            {{1, formRecord(1, {})}, {1, formRecord(1, {})}});
  ASSERT_EQ(importInto(list, f.path).rc, 0);
  list.keys({kF5});
  list.run();
  EXPECT_EQ(list.text(4, 2, 20), "2    CARTER, ANN    ");
  EXPECT_EQ(list.text(4, 42, 11), "222-22-2222");
  EXPECT_EQ(list.text(5, 2, 12), "3    DAVIS, ");
  EXPECT_EQ(list.text(4, 68, 3), "W-2");
}

}  // namespace
}  // namespace formsmith::testing
