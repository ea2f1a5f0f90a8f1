#include "formgen/exchange/data_import.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/csv.h"
#include "formgen/exchange/live_records.h"
#include "formgen/exchange/values.h"
#include "formgen/store/employer_record.h"
#include "formgen/store/entry_buffer.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/sorted_file.h"

namespace formsmith {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// Where each column stands in the header, which may order them as it likes.
std::optional<std::vector<size_t>> matchHeader(const std::vector<std::string>& header,
                                               const std::vector<Column>& columns) {
  if (header.size() != columns.size()) return std::nullopt;
  std::vector<size_t> at;
  for (const Column& c : columns) {
    size_t found = header.size(), seen = 0;
    for (size_t i = 0; i < header.size(); ++i)
      if (lower(trimmed(header[i])) == c.name) found = i, ++seen;
    if (seen != 1) return std::nullopt;
    at.push_back(found);
  }
  return at;
}

// What keeps a header from being the one a file of these columns has.
std::string headerProblem(const std::vector<std::string>& header, const std::vector<Column>& columns) {
  std::set<std::string> expected, given;
  for (const Column& c : columns) expected.insert(c.name);
  for (const std::string& h : header) {
    std::string name = lower(trimmed(h));
    if (!expected.count(name)) return "unknown column \"" + trimmed(h) + "\"";
    if (!given.insert(name).second) return "column \"" + name + "\" appears twice";
  }
  for (const Column& c : columns)
    if (!given.count(c.name)) return "column \"" + c.name + "\" is missing";
  return "the columns do not match";
}

struct Kind {
  const std::vector<Column>* columns;
  int formType;  // 0 for employers
  std::vector<size_t> at;
};

// What a file name says the file is: 0 employers.csv, 1..9 the Form Type of
// recipients-<FORM>.csv, nothing for any other name. A recipients file naming
// no Form Type is refused.
std::optional<int> kindNamed(const std::string& fileName) {
  const std::string given = std::filesystem::path(fileName).filename().string();
  const std::string base = lower(given);
  if (base == kEmployersFileName) return 0;
  const std::string prefix = "recipients-", suffix = ".csv";
  if (base.size() <= prefix.size() + suffix.size() || !base.starts_with(prefix) || !base.ends_with(suffix))
    return std::nullopt;
  const std::string tag = given.substr(prefix.size(), given.size() - prefix.size() - suffix.size());
  std::string forms;
  for (int t = 1; t <= kFormTypes; ++t) {
    if (lower(formTag(t)) == lower(tag)) return t;
    forms += (t > 1 ? ", " : "") + formTag(t);
  }
  throw ImportError(fileName, 1, "no such Form Type \"" + tag + "\" (the Form Types are " + forms + ")");
}

std::string fileOf(int kind) { return kind == 0 ? std::string(kEmployersFileName) : recipientsFileName(kind); }
const std::vector<Column>& columnsOf(int kind) { return kind == 0 ? employerColumns() : recipientColumns(kind); }

// The header decides what the file holds; a file name in the exchange form must
// agree with it, so a file renamed by mistake is not imported as another form.
Kind kindOf(const std::string& fileName, const std::vector<std::string>& header) {
  const std::optional<int> named = kindNamed(fileName);
  for (int kind = 0; kind <= kFormTypes; ++kind) {
    auto at = matchHeader(header, columnsOf(kind));
    if (!at) continue;
    if (named && *named != kind)
      throw ImportError(fileName, 1, "the file is named as " + fileOf(*named) + " but its columns are those of " +
                                         fileOf(kind));
    return {&columnsOf(kind), kind, *at};
  }
  if (named)
    throw ImportError(fileName, 1, "not the header of " + fileOf(*named) + ": " +
                                       headerProblem(header, columnsOf(*named)));
  throw ImportError(fileName, 1,
                    "the header is neither that of employers.csv nor that of a recipients-<FORM>.csv file");
}

bool allEmpty(const csv::Row& row) {
  return std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& f) { return trimmed(f).empty(); });
}

// Every value of a row as the field will hold it, in column order.
std::vector<std::string> rowValues(const std::string& fileName, const csv::Row& row, const Kind& kind) {
  const std::vector<Column>& columns = *kind.columns;
  if (row.fields.size() != columns.size())
    throw ImportError(fileName, row.line,
                      std::to_string(row.fields.size()) + " fields where the header has " +
                          std::to_string(columns.size()));
  std::vector<std::string> values;
  for (size_t i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    const std::string& v = row.fields[kind.at[i]];
    Imported r = c.amount ? importAmount(v, c.length) : importText(v, c.length);
    if (!r.error.empty()) throw ImportError(fileName, row.line, c.name + ": " + r.error);
    values.push_back(std::move(r.text));
  }
  return values;
}

struct Batch {
  std::vector<csv::Row> rows;
  std::string fileName;
};

// Slots 1..n of a sorted file held in memory while a batch is merged in: each
// record is placed exactly where a sorted insertion on the disk would put it, the
// lowest slot that changed is remembered, and the changed slots are written in
// one go.
class SortedSlots {
 public:
  SortedSlots(std::vector<Record> live, std::string (*keyOf)(const Record&))
      : slots_(std::move(live)), keyOf_(keyOf), firstChanged_(static_cast<int>(slots_.size()) + 1) {}
  int count() const { return static_cast<int>(slots_.size()); }
  const Record& at(int n) const { return slots_[static_cast<size_t>(n - 1)]; }
  int insert(const std::string& key, Record r) {
    const int n = count() + 1;
    const int p = sortedPosition(key, n, [&](int i) { return keyOf_(at(i)); });
    slots_.insert(slots_.begin() + (p - 1), std::move(r));
    firstChanged_ = std::min(firstChanged_, p);
    return p;
  }
  void writeChanged(Transaction& tx, RecordFile& f) const {
    for (int i = firstChanged_; i <= count(); ++i) tx.write(f, i, at(i));
  }

 private:
  std::vector<Record> slots_;
  std::string (*keyOf_)(const Record&);
  int firstChanged_;
};

ImportResult importEmployers(RecordStore& store, SharedSettings& settings, const Batch& b, const Kind& kind) {
  const int live = std::max<int>(0, settings.employerCount);
  SortedSlots slots(readLiveRecords(store.drives(), store.drive(), std::string(kEmployerLayout.fileName),
                                    kEmployerLayout.length, live),
                    employerKey);
  RecipientFileNames used;
  for (int i = 1; i <= live; ++i) used.add(slots.at(i).raw(employer::kRecipientFileName, employer::kRecipientFileNameWidth));

  for (const csv::Row& row : b.rows) {
    const std::vector<std::string> values = rowValues(b.fileName, row, kind);
    if (slots.count() >= kHighest16Bit)
      throw ImportError(b.fileName, row.line, "the data disk holds " + std::to_string(kHighest16Bit) +
                                                  " employers, the most it can");
    EmployerEditBuffer e{};
    for (size_t i = 0; i < values.size(); ++i) e[static_cast<size_t>((*kind.columns)[i].entry)] = values[i];
    const int newCount = slots.count() + 1;
    e[10] = used.nameFor(newCount);
    used.add(e[10]);
    Record r(kEmployerLayout.length);
    storeEmployerElements(r, e, 0);
    slots.insert(employerKeyOf(e[1]), std::move(r));
  }

  store.openRecordFiles();
  Transaction tx = store.begin();
  slots.writeChanged(tx, store.employers());
  const int16_t before = settings.employerCount;
  settings.employerCount = static_cast<int16_t>(slots.count());
  try {
    store.stageEmployerCount(tx);
    tx.commit();
  } catch (...) {
    settings.employerCount = before;
    throw;
  }
  return {0, slots.count() - live, 0};
}

// The recipients of one employer that a batch adds to.
struct EmployerTarget {
  int employer;
  std::string indexName;
  SortedSlots slots;
};

ImportResult importRecipients(RecordStore& store, SharedSettings& settings, const Batch& b, const Kind& kind) {
  const int t = kind.formType;
  const std::string form = formTag(t);
  const int live = std::max<int>(0, settings.employerCount);
  const std::vector<Record> employers =
      readLiveRecords(store.drives(), store.drive(), std::string(kEmployerLayout.fileName), kEmployerLayout.length, live);
  std::map<std::pair<std::string, std::string>, std::vector<int>> byKey;
  for (int i = 1; i <= live; ++i) {
    const Record& e = employers[static_cast<size_t>(i - 1)];
    byKey[{trimField(e.raw(employer::kName, employer::kNameWidth)),
           trimField(e.raw(employer::kFedId, employer::kFedIdWidth))}]
        .push_back(i);
  }

  std::map<int, EmployerTarget> targets;
  std::map<std::string, int> owners;  // index file name -> employer
  const int firstForm = nextFormRecordNumber(store.drives(), store.drive(), t);
  std::vector<Record> forms;

  for (const csv::Row& row : b.rows) {
    const std::vector<std::string> values = rowValues(b.fileName, row, kind);
    auto fail = [&](const std::string& reason) { throw ImportError(b.fileName, row.line, reason); };
    const std::string who = "employer \"" + values[0] + "\" with Federal identification number \"" + values[1] + "\"";
    auto found = byKey.find({values[0], values[1]});
    if (found == byKey.end()) fail("no " + who + " on the data disk");
    if (found->second.size() > 1)
      fail(std::to_string(found->second.size()) + " employers on the data disk are the " + who +
           "; the row cannot tell them apart");
    const int number = found->second.front();
    auto target = targets.find(number);
    if (target == targets.end()) {
      const Record& e = employers[static_cast<size_t>(number - 1)];
      std::string indexName;
      try {
        indexName = recipientIndexFileName(e.raw(employer::kRecipientFileName, employer::kRecipientFileNameWidth));
      } catch (const DosError&) {
        fail("the " + who + " has a damaged Recipient File Name");
      }
      if (auto o = owners.find(indexName); o != owners.end())
        fail("the " + who + " shares the Recipient Index File " + indexName + " with employer record " +
             std::to_string(o->second) + "; the data disk is damaged");
      owners[indexName] = number;
      const int count = std::max<int>(0, e.integer(employer::kRecipientCount));
      target = targets
                   .emplace(number, EmployerTarget{number, indexName,
                                                   SortedSlots(readLiveRecords(store.drives(), store.drive(),
                                                                               indexName, kRecipientLayout.length,
                                                                               count),
                                                               recipientKey)})
                   .first;
    }
    EmployerTarget& to = target->second;
    if (to.slots.count() >= kHighest16Bit)
      fail("the " + who + " would have more than " + std::to_string(kHighest16Bit) + " recipients");
    const int formNumber = firstForm + static_cast<int>(forms.size());
    if (formNumber > kHighest16Bit)
      fail("the " + form + " Form File is full: it holds " + std::to_string(kHighest16Bit) + " forms");

    EntryBuffer entry(t);
    for (size_t i = kEmployerKeyColumns; i < values.size(); ++i) entry[(*kind.columns)[i].entry] = values[i];
    to.slots.insert(recipientKeyOf(entry[2], entry[1]), entry.indexRecord(formNumber));
    forms.push_back(entry.newFormRecord());
  }

  store.openRecordFiles();
  Transaction tx = store.begin();
  std::vector<std::unique_ptr<RecordFile>> indexFiles;
  RecordFile& employerFile = store.employers();
  for (auto& [number, to] : targets) {
    indexFiles.push_back(
        std::make_unique<RecordFile>(store.drives(), store.drive(), to.indexName, kRecipientLayout.length));
    to.slots.writeChanged(tx, *indexFiles.back());
    Record e = tx.read(employerFile, number);
    e.setInteger(employer::kRecipientCount, static_cast<int16_t>(to.slots.count()));
    tx.write(employerFile, number, e);
  }
  RecordFile& formFile = store.formFile(t);
  for (size_t k = 0; k < forms.size(); ++k) tx.write(formFile, firstForm + static_cast<int>(k), forms[k]);
  tx.commit();
  return {t, static_cast<int>(forms.size()), static_cast<int>(targets.size())};
}

}  // namespace

ImportResult importCsv(RecordStore& store, SharedSettings& settings, const std::string& fileName,
                        std::string_view text) {
  std::vector<csv::Row> rows;
  try {
    rows = csv::parse(text);
  } catch (const csv::ParseError& e) {
    throw ImportError(fileName, e.line, e.what());
  }
  if (rows.empty()) throw ImportError(fileName, 0, "the file is empty: it has no header");
  const Kind kind = kindOf(fileName, rows.front().fields);
  Batch b{{}, fileName};
  for (size_t i = 1; i < rows.size(); ++i)
    if (!allEmpty(rows[i])) b.rows.push_back(std::move(rows[i]));
  if (b.rows.empty()) return {kind.formType, 0, 0};  // nothing to add: the disk is not touched
  return kind.formType == 0 ? importEmployers(store, settings, b, kind) : importRecipients(store, settings, b, kind);
}

ImportResult importFile(RecordStore& store, SharedSettings& settings, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ImportError(file.string(), 0, std::string("cannot be read: ") + std::strerror(errno));
  std::stringstream ss;
  ss << in.rdbuf();
  return importCsv(store, settings, file.string(), ss.str());
}

}  // namespace formsmith
