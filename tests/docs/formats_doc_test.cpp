// FORMATS.md read as data: its tables must say what the code does. A section is
// a "### " heading whose first `quoted` word names the file; its tables are
// compared with the code's layouts, columns and encodings. A new file's layout
// is one more row of kLayouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/exchange_command.h"
#include "formgen/history/print_history.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/file_names.h"
#include "formgen/store/printed_forms.h"
#include "formgen/store/record_layouts.h"
#include "settings/shared_settings.h"
#include "support/exchange_fixture.h"

namespace formsmith::testing {
namespace {

using Table = std::vector<std::vector<std::string>>;  // the header row first

struct Section {
  std::string text;
  std::vector<Table> tables;
};

std::string trim(std::string s) {
  const size_t from = s.find_first_not_of(' ');
  if (from == std::string::npos) return "";
  s = s.substr(from, s.find_last_not_of(' ') - from + 1);
  if (s.size() >= 2 && s.front() == '`' && s.back() == '`') s = s.substr(1, s.size() - 2);
  return s;
}

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line.substr(1));
  std::string cell;
  while (std::getline(in, cell, '|')) out.push_back(trim(cell));
  return out;
}

// The sections of FORMATS.md by the file each names.
std::map<std::string, Section> sections() {
  std::ifstream in(std::filesystem::path(FORMSMITH_SOURCE_DIR) / "FORMATS.md");
  EXPECT_TRUE(in.is_open());
  std::map<std::string, Section> out;
  Section* at = nullptr;
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("## ")) at = nullptr;
    if (line.starts_with("### ")) {
      const size_t open = line.find('`'), close = line.find('`', open + 1);
      at = open == std::string::npos ? nullptr : &out[line.substr(open + 1, close - open - 1)];
      inTable = false;
      continue;
    }
    if (!at) continue;
    at->text += line + "\n";
    const bool row = line.starts_with("|");
    if (row && !inTable) at->tables.emplace_back();
    inTable = row;
    if (row && line.find("---") == std::string::npos) at->tables.back().push_back(cells(line));
  }
  return out;
}

const Table* tableHeaded(const Section& s, const std::string& first) {
  for (const Table& t : s.tables)
    if (!t.empty() && !t[0].empty() && t[0][0] == first) return &t;
  return nullptr;
}

// Every record layout FORMATS.md must describe, by its section's name.
struct LayoutSection {
  const char* file;
  const RecordLayout& layout;
};
const LayoutSection kLayouts[] = {
    {"EPLR.90", kEmployerLayout}, {"ER<n>.90", kRecipientLayout}, {"W2.90", formLayout(1)},
    {"W2P.90", formLayout(2)},    {"1099M.90", formLayout(3)},    {"1099D.90", formLayout(4)},
    {"1099I.90", formLayout(5)},  {"1099R.90", formLayout(6)},    {"1099B.90", formLayout(7)},
    {"1099S.90", formLayout(8)},  {"1098.90", formLayout(9)},
};

const char* encodingName(Encoding e) {
  switch (e) {
    case Encoding::kText: return "text";
    case Encoding::kAmount: return "amount";
    case Encoding::kInteger: return "integer";
    case Encoding::kUnused: return "unused";
  }
  return "?";
}

// A layout as its table has it: offset, width, encoding, entry, name.
std::vector<std::string> rowsOf(const RecordLayout& layout) {
  std::vector<std::string> rows;
  for (const Field& f : layout.fields)
    rows.push_back(std::to_string(f.offset) + " " + std::to_string(f.width) + " " + encodingName(f.encoding) + " " +
                   (f.entry ? std::to_string(f.entry) : "—") + " " + (f.name.empty() ? "—" : std::string(f.name)));
  return rows;
}

std::vector<std::string> rowsOf(const Table& t) {
  std::vector<std::string> rows;
  for (size_t i = 1; i < t.size(); ++i) {
    const auto& r = t[i];
    rows.push_back(r.size() < 5 ? "short row" : r[0] + " " + r[1] + " " + r[2] + " " + r[3] + " " + r[4]);
  }
  return rows;
}

TEST(FormatsDoc, EveryRecordLayoutIsItsTable) {
  const auto doc = sections();
  for (const LayoutSection& l : kLayouts) {
    SCOPED_TRACE(l.file);
    ASSERT_TRUE(doc.count(l.file)) << "no section";
    const Section& s = doc.at(l.file);
    const Table* t = tableHeaded(s, "Offset");
    ASSERT_NE(t, nullptr) << "no layout table";
    EXPECT_EQ(rowsOf(*t), rowsOf(l.layout));
    EXPECT_NE(s.text.find("Record length: " + std::to_string(l.layout.length) + " bytes."), std::string::npos);
  }
  // And no layout table that no layout of the code stands behind.
  for (const auto& [file, s] : doc) {
    if (!tableHeaded(s, "Offset")) continue;
    EXPECT_TRUE(std::any_of(std::begin(kLayouts), std::end(kLayouts), [&](const auto& l) { return l.file == file; }))
        << file << " has a layout table but no entry in kLayouts";
  }
}

TEST(FormatsDoc, TheExchangeColumnsAreThoseItDescribes) {
  const auto doc = sections();
  ASSERT_TRUE(doc.count("employers.csv"));
  const Table* t = tableHeaded(doc.at("employers.csv"), "Column");
  ASSERT_NE(t, nullptr);
  std::vector<std::string> described, columns;
  for (size_t i = 1; i < t->size(); ++i) described.push_back((*t)[i][0] + " " + (*t)[i][1] + " " + (*t)[i][2]);
  for (const Column& c : employerColumns())
    columns.push_back(c.name + " " + std::to_string(c.length) + " " + (c.amount ? "yes" : "no"));
  EXPECT_EQ(described, columns);

  // A recipients file: the employer's two, the index fields, then the Form
  // File's fields that have an entry, in entry order, named as in its table.
  ASSERT_TRUE(doc.count("recipients-<FORM>.csv"));
  const std::string& text = doc.at("recipients-<FORM>.csv").text;
  const Table* index = tableHeaded(doc.at("ER<n>.90"), "Offset");
  ASSERT_NE(index, nullptr);
  for (int type = 1; type <= kFormTypes; ++type) {
    SCOPED_TRACE(type);
    EXPECT_NE(text.find("`" + recipientsFileName(type) + "`"), std::string::npos);
    std::vector<std::string> expected = {"employer_name", "employer_federal_id"};
    for (int entry = 1; entry <= 5; ++entry) expected.push_back((*index)[static_cast<size_t>(entry)][4]);
    const Table* form = tableHeaded(doc.at(std::string(formLayout(type).fileName)), "Offset");
    ASSERT_NE(form, nullptr);
    std::map<int, std::string> byEntry;
    for (size_t i = 1; i < form->size(); ++i)
      if ((*form)[i][3] != "—") byEntry[std::stoi((*form)[i][3])] = (*form)[i][4];
    for (const auto& [entry, name] : byEntry) expected.push_back(name);
    EXPECT_EQ(headerOf(recipientColumns(type)), expected);
  }
}

TEST(FormatsDoc, GenDatIsWrittenAsItSays) {
  const auto doc = sections();
  ASSERT_TRUE(doc.count("GEN.DAT"));
  const Section& s = doc.at("GEN.DAT");
  SharedSettings defaults;
  defaults.colorDisplay = 1;
  applyDefaults(defaults);
  defaults.laserFlag = "N";
  std::string line = formatGenDat(defaults);
  line.replace(line.size() - 2, 2, "\\r\\n");
  EXPECT_NE(s.text.find("    \"" + line + "\""), std::string::npos) << line;
  // The items in the order written: seven numbers, then five texts, each of
  // them a value of its own here so that its place shows.
  const Table* t = tableHeaded(s, "Item");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->size(), 13u);
  SharedSettings marked;
  int16_t* numbers[] = {&marked.foregroundColor,  &marked.backgroundColor, &marked.fieldTextColor,
                        &marked.horizontalOffset, &marked.verticalOffset,  &marked.laserVerticalOffset,
                        &marked.formFeedCode};
  std::string* texts[] = {&marked.cancelCondensedCodes, &marked.condensedCodes, &marked.dataDrive, &marked.programDrive,
                          &marked.laserFlag};
  for (int i = 0; i < 7; ++i) *numbers[i] = static_cast<int16_t>(101 + i);
  for (int i = 0; i < 5; ++i) *texts[i] = "t" + std::to_string(8 + i);
  std::istringstream written(formatGenDat(marked));
  std::vector<std::string> kinds;
  for (std::string item; std::getline(written, item, ',');) {
    std::istringstream numbersIn(item);
    for (std::string n; numbersIn >> n;) kinds.push_back(n[0] == 't' ? "text" : "number");
  }
  for (size_t i = 1; i < t->size(); ++i) {
    EXPECT_EQ((*t)[i][0], std::to_string(i));
    EXPECT_EQ((*t)[i][1], kinds.at(i - 1)) << "item " << i;
  }
}

// FNV-1a, as the journal's table gives it.
uint64_t fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t little(std::string_view bytes, size_t at, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v |= uint64_t(static_cast<uint8_t>(bytes.at(at + i))) << (8 * i);
  return v;
}

// The journal an import leaves when it is killed as soon as the journal stands,
// read with nothing but the tables of FORMATS.md.
TEST(FormatsDoc, AJournalReadsAsItsTablesSay) {
  Harness h;
  ImportOptions newDisk;
  newDisk.newDisk = true;
  CsvFile employers("employers.csv", {header(0), employerRow("ACME WIDGETS INTERNATIONAL", "ID-ACME WIDG")});
  ASSERT_EQ(importInto(h, employers.path, newDisk).rc, 0);
  CsvFile recipients("recipients-W-2.csv", {header(1), w2Row("ADAMS")});  // of that employer
  std::string journal;
  h.drives.setFaultHook([&](FileOp, const std::string& name) {
    const auto path = h.dir.path() / kJournalName;
    if (name == kJournalName || !std::filesystem::exists(path)) return;
    journal = h.dir.read(kJournalName);
    throw Killed{};
  });
  EXPECT_THROW(importInto(h, recipients.path), Killed);
  h.drives.setFaultHook({});
  ASSERT_GE(journal.size(), 16u);
  EXPECT_EQ(journal.substr(0, 4), "FSJ2");
  EXPECT_EQ(little(journal, journal.size() - 8, 8), fnv1a(std::string_view(journal).substr(0, journal.size() - 8)));
  const uint64_t count = little(journal, 4, 4);
  size_t at = 8;
  std::set<int> kinds;
  for (uint64_t i = 0; i < count; ++i) {
    const int kind = static_cast<uint8_t>(journal.at(at));
    const size_t nameLength = static_cast<uint8_t>(journal.at(at + 1));
    const std::string name = journal.substr(at + 2, nameLength);
    at += 2 + nameLength;
    EXPECT_TRUE(kind >= 1 && kind <= 3) << kind;
    EXPECT_TRUE(isStoreFileName(name)) << name;
    kinds.insert(kind);
    if (kind == 1) at += 8;
    at += 4 + little(journal, at, 4);
  }
  EXPECT_EQ(at, journal.size() - 8);  // the checksum follows the last entry
  EXPECT_TRUE(kinds.count(1));        // an import writes records
}

// The keys the history's table describes are the keys an entry with every
// value given is written with, no more and no fewer.
TEST(FormatsDoc, TheHistoryKeysAreThoseAnEntryIsWrittenWith) {
  const auto doc = sections();
  ASSERT_TRUE(doc.count("FORMSMTH.HIS"));
  const Table* t = tableHeaded(doc.at("FORMSMTH.HIS"), "Key");
  ASSERT_NE(t, nullptr);
  std::set<std::string> described;
  for (size_t i = 1; i < t->size(); ++i) {
    std::stringstream names((*t)[i][0]);
    for (std::string name; std::getline(names, name, ',');) {
      std::erase(name, '`');
      described.insert(trim(name));
    }
  }
  HistoryEntry e;
  e.when = "1991-01-15T14:03:22";  // no blanks in a value: the line splits at blanks here
  e.job = "Form_Run";
  e.employer = 1;
  e.employerName = "ACME";
  e.federalId = "12-3456789";
  e.range = "records_1-3";
  e.form = "W-2";
  e.selection = "W-2";
  e.forms = e.lastForm = 3;
  e.pages = 2;
  e.bytes = 4512;
  e.destination = "LPT1.PRN";
  e.requestId = "Q-12";
  e.ending = JobEnding::kStopped;
  e.preview = true;
  e.note = "why";
  std::set<std::string> written;
  std::stringstream pairs(historyLine(e));
  for (std::string pair; pairs >> pair;) written.insert(pair.substr(0, pair.find('=')));
  EXPECT_EQ(described, written);
}

// A file made as the forms-as-printed section frames it (its first line, an
// employer entry, a form entry) reads as that form, and is written back byte
// for byte.
TEST(FormatsDoc, TheFormsAsPrintedAreFramedAsItSays) {
  const auto doc = sections();
  ASSERT_TRUE(doc.count("FORMSMTH.PRT"));
  const std::string& text = doc.at("FORMSMTH.PRT").text;
  const std::string lead = "first line `";
  const size_t from = text.find(lead);
  ASSERT_NE(from, std::string::npos);
  const std::string header = text.substr(from + lead.size(), text.find('`', from + lead.size()) - from - lead.size());
  const auto length = [](const RecordLayout& l) { return static_cast<size_t>(l.length); };
  const std::string employer(length(kEmployerLayout), 'E'), index(length(kRecipientLayout), 'I'),
      form(length(formLayout(1)), 'F');
  const std::string file = header + "\nE " + std::to_string(employer.size()) + "\n" + employer + "\nF 0 1 " +
                           std::to_string(index.size()) + " " + std::to_string(form.size()) +
                           " 1991-01-15 09:30:00 form run\n" + index + form + "\n";
  const PrintedForms p = PrintedForms::parse(file);
  ASSERT_EQ(p.forms().size(), 1u);
  const PrintedForm& f = p.forms()[0];
  EXPECT_EQ(p.employers()[static_cast<size_t>(f.employer)], employer);
  EXPECT_EQ(f.formType, 1);
  EXPECT_EQ(f.index(), index);
  EXPECT_EQ(f.form(), form);
  EXPECT_EQ(p.jobOf(f).when, "1991-01-15 09:30:00");
  EXPECT_EQ(p.jobOf(f).job, "form run");
  EXPECT_EQ(p.serialize(), file);
}

}  // namespace
}  // namespace formsmith::testing
