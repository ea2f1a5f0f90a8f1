#include "formgen/exchange/data_import.h"
#include "formgen/store/record_views.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/live_records.h"
#include "formgen/exchange/slot_order.h"
#include "formgen/exchange/values.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/employer_record.h"
#include "formgen/store/entry_buffer.h"
#include "formgen/store/file_names.h"
#include "formgen/store/sorted_file.h"
#include "platform/outside_text.h"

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

std::string inQuotes(std::string_view utf8) { return "\"" + visible(utf8) + "\""; }

// "3", "3 and 7", "3, 7 and 9".
std::string numbersText(const std::vector<int>& numbers) {
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += i + 1 == numbers.size() ? " and " : ", ";
    out += std::to_string(numbers[i]);
  }
  return out;
}

// ---- The header: which file it is, and where each column stands.

struct Kind {
  const std::vector<Column>* columns;
  int formType;         // 0 for employers
  std::vector<int> at;  // each column's place in the header; -1 when the file has no such column
  size_t headerSize;
};

const std::vector<Column>& columnsOf(int kind) { return kind == 0 ? employerColumns() : recipientColumns(kind); }
std::string fileOf(int kind) { return kind == 0 ? std::string(kEmployersFileName) : recipientsFileName(kind); }

// The columns every file of a kind must have: those the rows are matched by.
bool isKeyColumn(const Column& c, int kind) {
  using enum ColumnSource;
  if (c.carries(kEmployer, employer::kName) || c.carries(kEmployer, employer::kFedId)) return true;
  return kind != 0 && (c.carries(kRecipient, recipient::kFirstName) || c.carries(kRecipient, recipient::kLastName) ||
                       c.carries(kRecipient, recipient::kIdNumber));
}

// Where each column stands in a header that names some or all of them, in any
// order; nothing, with the reason, when it cannot be the header of this kind.
std::optional<std::vector<int>> fitHeader(const std::vector<std::string>& header, int kind, std::string* reason) {
  const std::vector<Column>& columns = columnsOf(kind);
  std::vector<int> at(columns.size(), -1);
  for (size_t i = 0; i < header.size(); ++i) {
    const std::string name = lower(trimmed(header[i]));
    const auto c = std::find_if(columns.begin(), columns.end(), [&](const Column& col) { return col.name == name; });
    if (c == columns.end()) {
      *reason = "unknown column " + inQuotes(trimmed(header[i]));
      return std::nullopt;
    }
    int& place = at[static_cast<size_t>(c - columns.begin())];
    if (place >= 0) {
      *reason = "column " + inQuotes(name) + " appears twice";
      return std::nullopt;
    }
    place = static_cast<int>(i);
  }
  for (size_t k = 0; k < columns.size(); ++k)
    if (at[k] < 0 && isKeyColumn(columns[k], kind)) {
      *reason = "column \"" + columns[k].name + "\" is missing";
      return std::nullopt;
    }
  return at;
}

bool hasEveryColumn(const std::vector<int>& at) {
  return std::none_of(at.begin(), at.end(), [](int a) { return a < 0; });
}

// What a file name says the file is: 0 employers.csv, 1..9 the Form Type of
// recipients-<FORM>.csv, nothing for any other name. A recipients file naming
// no Form Type is refused.
std::optional<int> kindNamed(const std::string& fileName) {
  const std::string given = std::filesystem::path(fileName).filename().string();
  const std::string base = lower(given);
  if (base == kEmployersFileName) return 0;
  const std::string_view prefix = kRecipientsFilePrefix, suffix = kExchangeFileEnding;
  if (base.size() <= prefix.size() + suffix.size() || !base.starts_with(prefix) || !base.ends_with(suffix))
    return std::nullopt;
  const std::string tag = given.substr(prefix.size(), given.size() - prefix.size() - suffix.size());
  std::string forms;
  for (int t = 1; t <= kFormTypes; ++t) {
    if (lower(formTag(t)) == lower(tag)) return t;
    forms += (t > 1 ? ", " : "") + formTag(t);
  }
  throw ImportError(fileName, 1, "no such Form Type " + inQuotes(tag) + " (the Form Types are " + forms + ")");
}

// The header decides what the file holds; a file name in the exchange form must
// agree with it, so a file renamed by mistake is not imported as another form.
// A header of some of the columns is taken when it fits one kind of file only,
// or the one the name says.
Kind kindOf(const std::string& fileName, const std::vector<std::string>& header) {
  const std::optional<int> named = kindNamed(fileName);
  std::string reason;
  std::vector<std::pair<int, std::vector<int>>> fits;
  for (int kind = 0; kind <= kFormTypes; ++kind)
    if (auto at = fitHeader(header, kind, &reason)) fits.emplace_back(kind, std::move(*at));
  const auto make = [&](std::pair<int, std::vector<int>>& fit) {
    return Kind{&columnsOf(fit.first), fit.first, std::move(fit.second), header.size()};
  };
  if (named) {
    for (auto& fit : fits)
      if (fit.first == *named) return make(fit);
    for (auto& fit : fits)
      if (hasEveryColumn(fit.second))
        throw ImportError(
            fileName, 1,
            "the file is named as " + fileOf(*named) + " but its columns are those of " + fileOf(fit.first));
    fitHeader(header, *named, &reason);
    throw ImportError(fileName, 1, "not the header of " + fileOf(*named) + ": " + reason);
  }
  for (auto& fit : fits)
    if (hasEveryColumn(fit.second)) return make(fit);
  if (fits.size() == 1) return make(fits.front());
  if (fits.empty())
    throw ImportError(fileName, 1,
                      "the header is neither that of employers.csv nor that of a recipients-<FORM>.csv file");
  std::string kinds;
  for (const auto& fit : fits) kinds += (kinds.empty() ? "" : ", ") + fileOf(fit.first);
  throw ImportError(fileName, 1,
                    "its columns fit more than one kind of file (" + kinds + "); name the file after the one it is");
}

bool allEmpty(const csv::Row& row) {
  return std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& f) { return trimmed(f).empty(); });
}

// Every value of a row as the field will hold it, in column order; a column the
// file does not have holds what an empty cell gives.
std::vector<std::string> rowValues(const std::string& fileName, const csv::Row& row, const Kind& kind) {
  const std::vector<Column>& columns = *kind.columns;
  if (row.fields.size() != kind.headerSize)
    throw ImportError(
        fileName, row.line,
        std::to_string(row.fields.size()) + " fields where the header has " + std::to_string(kind.headerSize));
  std::vector<std::string> values;
  values.reserve(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    const int at = kind.at[i];
    const std::string_view v = at < 0 ? std::string_view() : std::string_view(row.fields[static_cast<size_t>(at)]);
    Imported r = c.amount ? importAmount(v, c.length) : importText(v, c.length);
    if (!r.error.empty()) throw ImportError(fileName, row.line, c.name + ": " + r.error);
    values.push_back(std::move(r.text));
  }
  return values;
}

// ---- Matching rows to records.

// A field's value as the exchange file shows it: two stored texts that show
// alike are the same value, whatever padding they have.
std::string shown(const Column& c, std::string_view stored) {
  return c.amount ? exportAmount(stored) : exportText(stored);
}
bool sameValue(const Column& c, std::string_view stored, const std::string& value) {
  // The same bytes most of the time; an amount may also be the same number
  // written otherwise ("5" typed on a disk of another program, say).
  if (trimField(stored) == value) return true;
  return c.amount && exportAmount(stored) == exportAmount(value);
}
std::string shownForPlan(const Column& c, std::string_view stored) {
  return c.amount ? shown(c, stored) : inQuotes(shown(c, stored));
}

// The records a row may match, by the identification number they carry, or by
// their name when they carry none; each record by its handle.
class MatchIndex {
 public:
  void add(const std::string& id, const std::string& name, int handle) {
    (id.empty() ? byName_ : byId_).emplace(id.empty() ? name : id, handle);
  }
  // The records of the row's number, or failing them those of its name that
  // have no number.
  std::vector<int> find(const std::string& id, const std::string& name) const {
    const auto [from, to] = !id.empty() && byId_.count(id) ? byId_.equal_range(id) : byName_.equal_range(name);
    std::vector<int> found;
    for (auto it = from; it != to; ++it) found.push_back(it->second);
    return found;
  }
  bool byNumber(const std::string& id) const { return !id.empty() && byId_.count(id) != 0; }

 private:
  std::unordered_multimap<std::string, int> byId_, byName_;
};

// The line of the file that added or changed each record, by its handle (0:
// none yet).
class LinesOf {
 public:
  int operator[](int handle) const {
    return static_cast<size_t>(handle) < lines_.size() ? lines_[static_cast<size_t>(handle)] : 0;
  }
  void set(int handle, int line) {
    if (static_cast<size_t>(handle) >= lines_.size()) lines_.resize(static_cast<size_t>(handle) + 1, 0);
    lines_[static_cast<size_t>(handle)] = line;
  }

 private:
  std::vector<int> lines_;
};

// What a row matched: nothing (-1) or one record's handle. A record an earlier
// row already took and two records that fit the row are errors; the second is
// said by ambiguous(their slots on the disk).
template <typename RankOf, typename Fail, typename Ambiguous>
int matchOf(const MatchIndex& index, const LinesOf& lineOf, const std::string& number, const std::string& name,
            const RankOf& rankOf, const Fail& fail, const Ambiguous& ambiguous) {
  const std::vector<int> found = index.find(number, name);
  for (int h : found)
    if (const int line = lineOf[h]; line != 0)
      fail("the same record as line " + std::to_string(line) + "; a file names each record once");
  if (found.size() > 1) {
    std::vector<int> ranks;
    for (int h : found) ranks.push_back(rankOf(h));
    std::sort(ranks.begin(), ranks.end());
    fail(ambiguous(ranks));
  }
  return found.empty() ? -1 : found.front();
}

// "employers 1 and 2 on the data disk both have the federal_id "X"".
std::string ambiguity(const std::string& kind, const std::vector<int>& ranks, const std::string& of, bool byNumber,
                      const char* numberColumn, const std::string& number, const std::string& shownName) {
  return kind + " " + numbersText(ranks) + of + " on the data disk " + (ranks.size() == 2 ? "both" : "all") + " have " +
         (byNumber ? std::string("the ") + numberColumn + " " + inQuotes(exportText(number))
                   : "the name " + inQuotes(shownName) + " and no " + numberColumn) +
         "; the row cannot tell them apart";
}

std::string employerWho(const std::string& name, const std::string& fedId) {
  return "employer " + inQuotes(exportText(name)) + (fedId.empty() ? "" : " (" + visible(exportText(fedId)) + ")");
}

// "SMITH, JOHN", or "OAKWOOD PROPERTIES" when there is no first name.
std::string personName(const std::string& last, const std::string& first) {
  return first.empty() ? exportText(last) : exportText(last) + ", " + exportText(first);
}

std::string recipientWho(int formType, const std::string& last, const std::string& first, const std::string& id) {
  return formTag(formType) + " recipient " + inQuotes(personName(last, first)) +
         (id.empty() ? "" : " (" + visible(exportText(id)) + ")");
}

const char* const kModes = "; --update changes it, --add adds another";

// The changes a row makes to a stored record's fields, field by field.
struct FieldChanges {
  bool any = false;
  bool key = false;  // a field of the sort key changed
  std::string plan;  // "column old → new; ..." when planning
  void note(const Column& c, std::string_view old, const std::string& value, bool planning) {
    any = true;
    if (!planning) return;
    plan += (plan.empty() ? ": " : "; ") + c.name + " " + shownForPlan(c, old) + " \u2192 " + shownForPlan(c, value);
  }
};

void commit(Transaction& tx) {
  try {
    tx.commit();
  } catch (const DosError& e) {
    if (tx.committed()) throw ImportPending(e);
    throw;
  }
}

// ---- What the two imports share.

// The rows of one file taken one after another into what is held in memory, and
// written at the end in one transaction.
class RowImport {
 protected:
  RowImport(const std::string& fileName, const Kind& kind, const ImportOptions& options)
      : fileName_(fileName), kind_(kind), columns_(*kind.columns), options_(options) {}

  [[noreturn]] void fail(int line, const std::string& reason) const { throw ImportError(fileName_, line, reason); }
  // "employers.csv:3: ", the start of a line of the plan.
  std::string where(int line) const { return visible(fileName_) + ":" + std::to_string(line) + ": "; }
  bool matching() const { return options_.mode != ImportMode::kAdd; }
  // A dry run, or rows that change nothing: the disk is not touched.
  bool nothingToWrite() const { return options_.dryRun || result_.added + result_.changed == 0; }

  const std::string& fileName_;
  const Kind& kind_;
  const std::vector<Column>& columns_;
  const ImportOptions& options_;
  ImportResult result_;
};

// Every row of the file that is not empty, then the end.
template <typename Import>
ImportResult importEach(Import& import, csv::Reader& reader, const std::string& fileName, const Kind& kind) {
  csv::Row row;
  while (reader.next(row))
    if (!allEmpty(row)) import.take(row.line, rowValues(fileName, row, kind));
  return import.finish();
}

// ---- Employers.

std::pair<std::string, std::string> employerKeys(const Record& r) {
  const EmployerView v(r);
  return std::pair{trimField(v.fedId()), trimField(v.name())};
}

class EmployerImport : RowImport {
 public:
  EmployerImport(RecordStore& store, SharedSettings& settings, const std::string& fileName, const Kind& kind,
                 const ImportOptions& options)
      : RowImport(fileName, kind, options),
        store_(store),
        settings_(settings),
        slots_(readLiveRecords(store.drives(), store.drive(), std::string(kEmployerLayout.fileName),
                               kEmployerLayout.length, std::max<int>(0, settings.employerCount)),
               employerKey),
        nameAt_(columnOf(columns_, ColumnSource::kEmployer, employer::kName)),
        idAt_(columnOf(columns_, ColumnSource::kEmployer, employer::kFedId)) {
    for (int h = 0; h < slots_.count(); ++h) {
      const Record& r = slots_.record(h);
      used_.add(EmployerView(r).recipientFileName());
      const auto [id, name] = employerKeys(r);
      index_.add(id, name, h);
    }
  }

  void take(int line, const std::vector<std::string>& values) {
    const int match = matching() ? recordMatched(line, values) : -1;
    if (match < 0)
      add(line, values);
    else
      change(line, values, match);
  }

  ImportResult finish() {
    if (!nothingToWrite()) write();
    return result_;
  }

 private:
  // Said only when a message needs it.
  std::string who(const std::vector<std::string>& values) const { return employerWho(values[nameAt_], values[idAt_]); }

  int recordMatched(int line, const std::vector<std::string>& values) const {
    const std::string& id = values[idAt_];
    const std::string& name = values[nameAt_];
    const int match = matchOf(
        index_, lineOf_, id, name, [&](int h) { return slots_.storedRank(h); },
        [&](const std::string& r) { fail(line, who(values) + ": " + r); },
        [&](const std::vector<int>& ranks) {
          return ambiguity("employers", ranks, "", index_.byNumber(id), "federal_id", id, exportText(name));
        });
    if (match >= 0 && options_.mode == ImportMode::kNew)
      fail(line, who(values) + " is already on the data disk as employer " + std::to_string(slots_.storedRank(match)) +
                     kModes);
    return match;
  }

  void add(int line, const std::vector<std::string>& values) {
    if (slots_.count() >= kHighest16Bit)
      fail(line, "the data disk holds " + std::to_string(kHighest16Bit) + " employers, the most it can");
    EmployerEditBuffer e{};
    for (size_t i = 0; i < values.size(); ++i) e[static_cast<size_t>(columns_[i].entry)] = values[i];
    e[kRecipientFileNameElement] = used_.nameFor(slots_.count() + 1);
    used_.add(e[kRecipientFileNameElement]);
    Record r(kEmployerLayout.length);
    storeEmployerElements(r, e, 0);
    const int h = slots_.insert(std::move(r));
    lineOf_.set(h, line);
    if (matching()) index_.add(values[idAt_], values[nameAt_], h);
    ++result_.added;
    if (options_.dryRun) result_.plan.push_back(where(line) + "add " + who(values));
  }

  // The row's values in the record's fields.
  FieldChanges applyTo(Record& r, const std::vector<std::string>& values) const {
    FieldChanges changes;
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (kind_.at[i] < 0) continue;
      const std::string old = r.field(kEmployerLayout, columns_[i].entry);
      if (sameValue(columns_[i], old, values[i])) continue;
      changes.note(columns_[i], old, values[i], options_.dryRun);
      changes.key = changes.key || kEmployerSort.holds(columns_[i].entry);
      r.setField(kEmployerLayout, columns_[i].entry, values[i]);
    }
    return changes;
  }

  void change(int line, const std::vector<std::string>& values, int match) {
    Record r = slots_.record(match);
    const auto keysBefore = employerKeys(r);
    const FieldChanges changes = applyTo(r, values);
    lineOf_.set(match, line);
    if (!changes.any) {
      ++result_.unchanged;
      return;
    }
    ++result_.changed;
    if (options_.dryRun)
      result_.plan.push_back(where(line) + "change " + who(values) + ", employer " +
                             std::to_string(slots_.storedRank(match)) + changes.plan);
    if (const auto keysNow = employerKeys(r); keysNow != keysBefore) index_.add(keysNow.first, keysNow.second, match);
    if (changes.key)
      slots_.reinsert(match, std::move(r));
    else
      slots_.replace(match, std::move(r));
  }

  void write() {
    store_.openRecordFiles();
    Transaction tx = store_.begin();
    slots_.takeChanged([&](int rank, Record&& r) { tx.write(store_.employers(), rank, std::move(r)); });
    const int16_t before = settings_.employerCount;
    settings_.employerCount = static_cast<int16_t>(slots_.count());
    try {
      if (result_.added > 0) store_.stageEmployerCount(tx);
      commit(tx);
    } catch (const ImportPending&) {
      throw;  // done once the journal is replayed: the count stands
    } catch (...) {
      settings_.employerCount = before;
      throw;
    }
  }

  RecordStore& store_;
  SharedSettings& settings_;
  SlotOrder slots_;
  RecipientFileNames used_;
  MatchIndex index_;
  LinesOf lineOf_;
  const size_t nameAt_, idAt_;
};

// ---- Recipients.

// The recipients of one employer that the rows add to or change.
struct EmployerTarget {
  int employer;
  std::string indexName;
  int storedCount;
  SlotOrder slots;
  MatchIndex index;
  LinesOf lineOf;
  bool touched = false;
};

std::pair<std::string, std::string> recipientKeys(const Record& r) {
  const IndexView v(r);
  return {trimField(v.idNumber()), trimField(v.lastName()) + '\n' + trimField(v.firstName())};
}

// Where the columns a recipients file's rows are matched by stand.
struct RecipientKeyColumns {
  explicit RecipientKeyColumns(const std::vector<Column>& columns)
      : employerName(columnOf(columns, ColumnSource::kEmployer, employer::kName)),
        employerId(columnOf(columns, ColumnSource::kEmployer, employer::kFedId)),
        first(columnOf(columns, ColumnSource::kRecipient, recipient::kFirstName)),
        last(columnOf(columns, ColumnSource::kRecipient, recipient::kLastName)),
        id(columnOf(columns, ColumnSource::kRecipient, recipient::kIdNumber)) {}
  size_t employerName, employerId, first, last, id;
};

// One recipient row, with the employer it names.
struct RecipientRow {
  RecipientRow(int formType, int line, const std::vector<std::string>& values, const RecipientKeyColumns& at,
               int employer, EmployerTarget& to)
      : formType(formType),
        line(line),
        values(values),
        employer(employer),
        to(to),
        first(values[at.first]),
        last(values[at.last]),
        id(values[at.id]) {}
  int formType;
  int line;
  const std::vector<std::string>& values;
  int employer;
  EmployerTarget& to;
  const std::string& first;
  const std::string& last;
  const std::string& id;

  // Descriptions for messages, made only when one is said.
  std::string who() const { return recipientWho(formType, last, first, id); }
  std::string ofEmployer() const { return " of employer " + std::to_string(employer); }
  std::string atRecord(int match) const {
    return ", recipient " + std::to_string(to.slots.storedRank(match)) + ofEmployer();
  }
};

// What a row changes in a recipient's index record and its form record.
struct RecipientChanges : FieldChanges {
  bool form = false, index = false;
};

class RecipientImport : RowImport {
 public:
  RecipientImport(RecordStore& store, SharedSettings& settings, const std::string& fileName, const Kind& kind,
                  const ImportOptions& options)
      : RowImport(fileName, kind, options),
        store_(store),
        t_(kind.formType),
        form_(formTag(t_)),
        at_(columns_),
        employers_(readLiveRecords(store.drives(), store.drive(), std::string(kEmployerLayout.fileName),
                                   kEmployerLayout.length, std::max<int>(0, settings.employerCount))),
        byKey_(employersByKey(employers_)),
        firstForm_(nextFormRecordNumber(store.drives(), store.drive(), t_)),
        storedForms_(store.drives(), store.drive(), std::string(formLayout(t_).fileName), formLayout(t_).length) {
    result_.formType = t_;
  }

  void take(int line, const std::vector<std::string>& values) {
    const int number = employerOf(line, values);
    const RecipientRow row(t_, line, values, at_, number, targetOf(line, values, number));
    const int match = matching() ? recordMatched(row) : -1;
    if (match < 0)
      add(row);
    else
      change(row, match);
  }

  ImportResult finish() {
    for (const auto& [number, to] : targets_) result_.employers += to.touched ? 1 : 0;
    if (!nothingToWrite()) write();
    return result_;
  }

 private:
  // The added form records one after another, in pieces of kFormsAPiece, as
  // they go to the Form File: no record of its own in memory each.
  static constexpr int kFormsAPiece = 1024;

  static std::map<std::pair<std::string, std::string>, std::vector<int>> employersByKey(
      const std::vector<Record>& employers) {
    std::map<std::pair<std::string, std::string>, std::vector<int>> byKey;
    for (int i = 1; i <= static_cast<int>(employers.size()); ++i) {
      const EmployerView v(employers[static_cast<size_t>(i - 1)]);
      byKey[{trimField(v.name()), trimField(v.fedId())}].push_back(i);
    }
    return byKey;
  }

  std::string boss(const std::vector<std::string>& values) const {
    return employerWho(values[at_.employerName], values[at_.employerId]);
  }

  // The record number of the one employer of the row's name and federal_id.
  int employerOf(int line, const std::vector<std::string>& values) const {
    const auto found = byKey_.find({values[at_.employerName], values[at_.employerId]});
    if (found == byKey_.end()) fail(line, "no " + boss(values) + " on the data disk");
    if (found->second.size() > 1)
      fail(line, boss(values) + ": employers " + numbersText(found->second) +
                     " on the data disk have this name and federal_id; the row cannot tell them apart");
    return found->second.front();
  }

  // The employer's recipients, read when a row first names it.
  EmployerTarget& targetOf(int line, const std::vector<std::string>& values, int number) {
    if (auto target = targets_.find(number); target != targets_.end()) return target->second;
    const Record& e = employers_[static_cast<size_t>(number - 1)];
    std::string indexName;
    try {
      indexName = recipientIndexFileName(EmployerView(e).recipientFileName());
    } catch (const DosError&) {
      fail(line, "the " + boss(values) + " has a damaged Recipient File Name");
    }
    if (auto o = owners_.find(indexName); o != owners_.end())
      fail(line, "the " + boss(values) + " shares the Recipient Index File " + indexName + " with employer record " +
                     std::to_string(o->second) + "; the data disk is damaged");
    owners_[indexName] = number;
    const int count = EmployerView(e).recipientCount();
    EmployerTarget& to =
        targets_
            .emplace(number, EmployerTarget{number,
                                            indexName,
                                            count,
                                            SlotOrder(readLiveRecords(store_.drives(), store_.drive(), indexName,
                                                                      kRecipientLayout.length, count),
                                                      recipientKey),
                                            {},
                                            {}})
            .first->second;
    for (int h = 0; h < count; ++h) {
      const Record& r = to.slots.record(h);
      if (IndexView(r).formType() != t_) continue;
      const auto [id, name] = recipientKeys(r);
      to.index.add(id, name, h);
    }
    return to;
  }

  int recordMatched(const RecipientRow& row) const {
    EmployerTarget& to = row.to;
    const int match = matchOf(
        to.index, to.lineOf, row.id, row.last + '\n' + row.first, [&](int h) { return to.slots.storedRank(h); },
        [&](const std::string& r) { fail(row.line, row.who() + ": " + r); },
        [&](const std::vector<int>& ranks) {
          return ambiguity("recipients", ranks, row.ofEmployer(), to.index.byNumber(row.id), "id_number", row.id,
                           personName(row.last, row.first));
        });
    if (match >= 0 && options_.mode == ImportMode::kNew)
      fail(row.line, row.who() + " is already on the data disk as recipient " +
                         std::to_string(to.slots.storedRank(match)) + row.ofEmployer() + kModes);
    return match;
  }

  void add(const RecipientRow& row) {
    EmployerTarget& to = row.to;
    if (to.slots.count() >= kHighest16Bit)
      fail(row.line,
           "the " + boss(row.values) + " would have more than " + std::to_string(kHighest16Bit) + " recipients");
    const int formNumber = firstForm_ + added_;
    if (formNumber > kHighest16Bit)
      fail(row.line, "the " + form_ + " Form File is full: it holds " + std::to_string(kHighest16Bit) + " forms");
    EntryBuffer entry(t_);
    for (size_t i = 0; i < row.values.size(); ++i)
      if (columns_[i].source == ColumnSource::kRecipient) entry[columns_[i].entry] = row.values[i];
    const int h = to.slots.insert(entry.indexRecord(formNumber));
    if (added_++ % kFormsAPiece == 0)
      newForms_.emplace_back().reserve(static_cast<size_t>(kFormsAPiece * formLayout(t_).length));
    newForms_.back() += entry.newFormRecord().bytes();
    to.lineOf.set(h, row.line);
    if (matching()) to.index.add(row.id, row.last + '\n' + row.first, h);
    to.touched = true;
    ++result_.added;
    if (options_.dryRun)
      result_.plan.push_back(where(row.line) + "add " + row.who() + " to employer " + std::to_string(row.employer));
  }

  // The row's values in the index record (its index fields) and the form record.
  RecipientChanges applyTo(Record& index, Record& formRecord, const std::vector<std::string>& values) const {
    RecipientChanges changes;
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (kind_.at[i] < 0 || columns_[i].source != ColumnSource::kRecipient) continue;
      const int entry = columns_[i].entry;
      const bool inIndex = inIndexRecord(entry);
      Record& holder = inIndex ? index : formRecord;
      const RecordLayout& layout = inIndex ? kRecipientLayout : formLayout(t_);
      const std::string old = holder.field(layout, entry);
      if (sameValue(columns_[i], old, values[i])) continue;
      changes.note(columns_[i], old, values[i], options_.dryRun);
      changes.key = changes.key || kRecipientSort.holds(entry);
      changes.form = changes.form || !inIndex;
      changes.index = changes.index || inIndex;
      holder.setField(layout, entry, values[i]);
    }
    return changes;
  }

  void change(const RecipientRow& row, int match) {
    EmployerTarget& to = row.to;
    Record index = to.slots.record(match);
    const auto keysBefore = recipientKeys(index);
    const FormRef ref = IndexView(index).formRef();
    if (ref.formType != t_ || !isStoredForm(ref, firstForm_ - 1))
      fail(row.line, row.who() + row.atRecord(match) + ", names no form on the data disk; it cannot be changed");
    auto changedForm = changedForms_.find(ref.number);
    Record formRecord = changedForm != changedForms_.end() ? changedForm->second : storedForms_.read(ref.number);
    const RecipientChanges changes = applyTo(index, formRecord, row.values);
    to.lineOf.set(match, row.line);
    if (!changes.any) {
      ++result_.unchanged;
      return;
    }
    ++result_.changed;
    to.touched = true;
    if (options_.dryRun)
      result_.plan.push_back(where(row.line) + "change " + row.who() + row.atRecord(match) + changes.plan);
    if (const auto keysNow = recipientKeys(index); keysNow != keysBefore)
      to.index.add(keysNow.first, keysNow.second, match);
    if (changes.form) changedForms_.insert_or_assign(ref.number, std::move(formRecord));
    if (changes.key)
      to.slots.reinsert(match, std::move(index));
    else if (changes.index)
      to.slots.replace(match, std::move(index));
  }

  // Each employer's changed slots, and its Recipient Count when it changed.
  void writeTarget(Transaction& tx, RecordFile& employerFile, int number, EmployerTarget& to,
                   std::vector<std::unique_ptr<RecordFile>>& indexFiles) {
    indexFiles.push_back(
        std::make_unique<RecordFile>(store_.drives(), store_.drive(), to.indexName, kRecipientLayout.length));
    RecordFile& file = *indexFiles.back();
    to.slots.takeChanged([&](int rank, Record&& r) { tx.write(file, rank, std::move(r)); });
    if (to.slots.count() == to.storedCount) return;
    Record e = tx.read(employerFile, number);
    e.setInteger(employer::kRecipientCount, static_cast<int16_t>(to.slots.count()));
    tx.write(employerFile, number, std::move(e));
  }

  void write() {
    store_.openRecordFiles();
    Transaction tx = store_.begin();
    std::vector<std::unique_ptr<RecordFile>> indexFiles;
    RecordFile& employerFile = store_.employers();
    for (auto& [number, to] : targets_)
      if (to.touched) writeTarget(tx, employerFile, number, to, indexFiles);
    RecordFile& formFile = store_.formFile(t_);
    for (auto& [n, r] : changedForms_) tx.write(formFile, n, std::move(r));
    for (size_t k = 0; k < newForms_.size(); ++k)
      tx.writeRecords(formFile, firstForm_ + static_cast<int>(k) * kFormsAPiece, std::move(newForms_[k]));
    commit(tx);
  }

  RecordStore& store_;
  const int t_;
  const std::string form_;
  const RecipientKeyColumns at_;
  const std::vector<Record> employers_;
  const std::map<std::pair<std::string, std::string>, std::vector<int>> byKey_;
  std::map<int, EmployerTarget> targets_;
  std::map<std::string, int> owners_;  // index file name -> employer
  const int firstForm_;
  const RecordsForReading storedForms_;
  std::vector<std::string> newForms_;
  int added_ = 0;
  std::map<int, Record> changedForms_;  // by Form Record Number
};

}  // namespace

ImportResult importRows(RecordStore& store, SharedSettings& settings, const std::string& fileName, csv::Reader& rows,
                        const ImportOptions& options) {
  try {
    csv::Row header;
    if (!rows.next(header)) throw ImportError(fileName, 0, "the file is empty: it has no header");
    const Kind kind = kindOf(fileName, header.fields);
    if (kind.formType == 0) {
      EmployerImport employers(store, settings, fileName, kind, options);
      return importEach(employers, rows, fileName, kind);
    }
    RecipientImport recipients(store, settings, fileName, kind, options);
    return importEach(recipients, rows, fileName, kind);
  } catch (const csv::ParseError& e) {
    throw ImportError(fileName, e.line, e.what());
  }
}

ImportResult importCsv(RecordStore& store, SharedSettings& settings, const std::string& fileName, std::string_view text,
                       const ImportOptions& options) {
  csv::Reader reader(text);
  return importRows(store, settings, fileName, reader, options);
}

}  // namespace formsmith
