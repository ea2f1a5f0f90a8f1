#include "formgen/exchange/data_import.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/live_records.h"
#include "formgen/exchange/outside_text.h"
#include "formgen/exchange/slot_order.h"
#include "formgen/exchange/values.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/employer_record.h"
#include "formgen/store/entry_buffer.h"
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
  int formType;          // 0 for employers
  std::vector<int> at;   // each column's place in the header; -1 when the file has no such column
  size_t headerSize;
};

const std::vector<Column>& columnsOf(int kind) { return kind == 0 ? employerColumns() : recipientColumns(kind); }
std::string fileOf(int kind) { return kind == 0 ? std::string(kEmployersFileName) : recipientsFileName(kind); }

// The columns every file of a kind must have: those the rows are matched by.
bool isKeyColumn(const Column& c, int kind) {
  if (c.source == ColumnSource::kEmployer) return c.entry == employer::kName.entry || c.entry == employer::kFedId.entry;
  return kind != 0 && (c.entry == recipient::kFirstName.entry || c.entry == recipient::kLastName.entry ||
                       c.entry == recipient::kIdNumber.entry);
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
        throw ImportError(fileName, 1, "the file is named as " + fileOf(*named) + " but its columns are those of " +
                                           fileOf(fit.first));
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
  throw ImportError(fileName, 1, "its columns fit more than one kind of file (" + kinds +
                                     "); name the file after the one it is");
}

bool allEmpty(const csv::Row& row) {
  return std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& f) { return trimmed(f).empty(); });
}

// Every value of a row as the field will hold it, in column order; a column the
// file does not have holds what an empty cell gives.
std::vector<std::string> rowValues(const std::string& fileName, const csv::Row& row, const Kind& kind) {
  const std::vector<Column>& columns = *kind.columns;
  if (row.fields.size() != kind.headerSize)
    throw ImportError(fileName, row.line,
                      std::to_string(row.fields.size()) + " fields where the header has " +
                          std::to_string(kind.headerSize));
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
int matchOf(const MatchIndex& index, const LinesOf& lineOf, const std::string& number,
            const std::string& name, const RankOf& rankOf, const Fail& fail, const Ambiguous& ambiguous) {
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
  return kind + " " + numbersText(ranks) + of + " on the data disk " + (ranks.size() == 2 ? "both" : "all") +
         " have " +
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

// ---- Employers.

ImportResult importEmployers(RecordStore& store, SharedSettings& settings, const std::string& fileName,
                             csv::Reader& reader, const Kind& kind, const ImportOptions& options) {
  const int live = std::max<int>(0, settings.employerCount);
  SlotOrder slots(readLiveRecords(store.drives(), store.drive(), std::string(kEmployerLayout.fileName),
                                  kEmployerLayout.length, live),
                  employerKey);
  RecipientFileNames used;
  MatchIndex index;
  const auto keys = [](const Record& r) {
    return std::pair{trimField(r.text(employer::kFedId)),
                     trimField(r.text(employer::kName))};
  };
  for (int h = 0; h < live; ++h) {
    const Record& r = slots.record(h);
    used.add(r.text(employer::kRecipientFileName));
    const auto [id, name] = keys(r);
    index.add(id, name, h);
  }
  const std::vector<Column>& columns = *kind.columns;
  const auto column = [&](int entry) {
    return static_cast<size_t>(std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.entry == entry; }) -
                               columns.begin());
  };
  const size_t nameAt = column(1), idAt = column(4);
  LinesOf lineOf;
  ImportResult result;

  csv::Row row;
  while (reader.next(row)) {
    if (allEmpty(row)) continue;
    const std::vector<std::string> values = rowValues(fileName, row, kind);
    const auto fail = [&](const std::string& reason) { throw ImportError(fileName, row.line, reason); };
    // Descriptions for messages, made only when one is said.
    const auto who = [&] { return employerWho(values[nameAt], values[idAt]); };
    int match = -1;
    if (options.mode != ImportMode::kAdd) {
      const std::string& id = values[idAt];
      const std::string& name = values[nameAt];
      match = matchOf(
          index, lineOf, id, name, [&](int h) { return slots.storedRank(h); },
          [&](const std::string& r) { fail(who() + ": " + r); },
          [&](const std::vector<int>& ranks) {
            return ambiguity("employers", ranks, "", index.byNumber(id), "federal_id", id, exportText(name));
          });
      if (match >= 0 && options.mode == ImportMode::kNew)
        fail(who() + " is already on the data disk as employer " + std::to_string(slots.storedRank(match)) + kModes);
    }
    if (match < 0) {
      if (slots.count() >= kHighest16Bit)
        fail("the data disk holds " + std::to_string(kHighest16Bit) + " employers, the most it can");
      EmployerEditBuffer e{};
      for (size_t i = 0; i < values.size(); ++i) e[static_cast<size_t>(columns[i].entry)] = values[i];
      e[kRecipientFileNameElement] = used.nameFor(slots.count() + 1);
      used.add(e[kRecipientFileNameElement]);
      Record r(kEmployerLayout.length);
      storeEmployerElements(r, e, 0);
      const int h = slots.insert(std::move(r));
      lineOf.set(h, row.line);
      if (options.mode != ImportMode::kAdd) index.add(values[idAt], values[nameAt], h);
      ++result.added;
      if (options.dryRun) result.plan.push_back(visible(fileName) + ":" + std::to_string(row.line) + ": add " + who());
      continue;
    }
    Record r = slots.record(match);
    const auto keysBefore = keys(r);
    FieldChanges changes;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (kind.at[i] < 0) continue;
      const std::string old = r.field(kEmployerLayout, columns[i].entry);
      if (sameValue(columns[i], old, values[i])) continue;
      changes.note(columns[i], old, values[i], options.dryRun);
      changes.key = changes.key || columns[i].entry == employer::kName.entry;
      r.setField(kEmployerLayout, columns[i].entry, values[i]);
    }
    lineOf.set(match, row.line);
    if (!changes.any) {
      ++result.unchanged;
      continue;
    }
    ++result.changed;
    if (options.dryRun)
      result.plan.push_back(visible(fileName) + ":" + std::to_string(row.line) + ": change " + who() + ", employer " +
                            std::to_string(slots.storedRank(match)) + changes.plan);
    if (const auto keysNow = keys(r); keysNow != keysBefore) index.add(keysNow.first, keysNow.second, match);
    if (changes.key) slots.reinsert(match, std::move(r));
    else slots.replace(match, std::move(r));
  }
  if (options.dryRun || result.added + result.changed == 0) return result;  // the disk is not touched

  store.openRecordFiles();
  Transaction tx = store.begin();
  slots.takeChanged([&](int rank, Record&& r) { tx.write(store.employers(), rank, std::move(r)); });
  const int16_t before = settings.employerCount;
  settings.employerCount = static_cast<int16_t>(slots.count());
  try {
    if (result.added > 0) store.stageEmployerCount(tx);
    commit(tx);
  } catch (const ImportPending&) {
    throw;  // done once the journal is replayed: the count stands
  } catch (...) {
    settings.employerCount = before;
    throw;
  }
  return result;
}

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
  return {trimField(r.text(recipient::kIdNumber)),
          trimField(r.text(recipient::kLastName)) + '\n' +
              trimField(r.text(recipient::kFirstName))};
}

ImportResult importRecipients(RecordStore& store, SharedSettings& settings, const std::string& fileName,
                              csv::Reader& reader, const Kind& kind, const ImportOptions& options) {
  const int t = kind.formType;
  const std::string form = formTag(t);
  const int live = std::max<int>(0, settings.employerCount);
  const std::vector<Record> employers =
      readLiveRecords(store.drives(), store.drive(), std::string(kEmployerLayout.fileName), kEmployerLayout.length, live);
  std::map<std::pair<std::string, std::string>, std::vector<int>> byKey;
  for (int i = 1; i <= live; ++i) {
    const Record& e = employers[static_cast<size_t>(i - 1)];
    byKey[{trimField(e.text(employer::kName)),
           trimField(e.text(employer::kFedId))}]
        .push_back(i);
  }

  std::map<int, EmployerTarget> targets;
  std::map<std::string, int> owners;  // index file name -> employer
  const int firstForm = nextFormRecordNumber(store.drives(), store.drive(), t);
  const RecordsForReading storedForms(store.drives(), store.drive(), std::string(formLayout(t).fileName),
                                      formLayout(t).length);
  // The added form records one after another, in pieces of kFormsAPiece, as
  // they go to the Form File: no record of its own in memory each.
  constexpr int kFormsAPiece = 1024;
  std::vector<std::string> newForms;
  int added = 0;
  std::map<int, Record> changedForms;  // by Form Record Number
  const std::vector<Column>& columns = *kind.columns;
  // The Entry Buffer element of each value, after the employer's columns.
  const auto valueOf = [&](const std::vector<std::string>& values, int entry) -> const std::string& {
    return values[static_cast<size_t>(kEmployerKeyColumns + entry - 1)];
  };
  ImportResult result;
  result.formType = t;

  csv::Row row;
  while (reader.next(row)) {
    if (allEmpty(row)) continue;
    const std::vector<std::string> values = rowValues(fileName, row, kind);
    const auto fail = [&](const std::string& reason) { throw ImportError(fileName, row.line, reason); };
    const auto boss = [&] { return employerWho(values[0], values[1]); };
    auto found = byKey.find({values[0], values[1]});
    if (found == byKey.end()) fail("no " + boss() + " on the data disk");
    if (found->second.size() > 1)
      fail(boss() + ": employers " + numbersText(found->second) +
           " on the data disk have this name and federal_id; the row cannot tell them apart");
    const int number = found->second.front();
    auto target = targets.find(number);
    if (target == targets.end()) {
      const Record& e = employers[static_cast<size_t>(number - 1)];
      std::string indexName;
      try {
        indexName = recipientIndexFileName(e.text(employer::kRecipientFileName));
      } catch (const DosError&) {
        fail("the " + boss() + " has a damaged Recipient File Name");
      }
      if (auto o = owners.find(indexName); o != owners.end())
        fail("the " + boss() + " shares the Recipient Index File " + indexName + " with employer record " +
             std::to_string(o->second) + "; the data disk is damaged");
      owners[indexName] = number;
      const int count = std::max<int>(0, e.integer(employer::kRecipientCount));
      target = targets
                   .emplace(number, EmployerTarget{number, indexName, count,
                                                   SlotOrder(readLiveRecords(store.drives(), store.drive(), indexName,
                                                                             kRecipientLayout.length, count),
                                                             recipientKey),
                                                   {}, {}})
                   .first;
      EmployerTarget& to = target->second;
      for (int h = 0; h < count; ++h) {
        const Record& r = to.slots.record(h);
        if (formRefOf(r.bytes()).formType != t) continue;
        const auto [id, name] = recipientKeys(r);
        to.index.add(id, name, h);
      }
    }
    EmployerTarget& to = target->second;
    const std::string& first = valueOf(values, recipient::kFirstName.entry);
    const std::string& last = valueOf(values, recipient::kLastName.entry);
    const std::string& id = valueOf(values, recipient::kIdNumber.entry);
    const auto who = [&] { return recipientWho(t, last, first, id); };
    const auto ofEmployer = [&] { return " of employer " + std::to_string(number); };
    int match = -1;
    if (options.mode != ImportMode::kAdd) {
      match = matchOf(
          to.index, to.lineOf, id, last + '\n' + first, [&](int h) { return to.slots.storedRank(h); },
          [&](const std::string& r) { fail(who() + ": " + r); },
          [&](const std::vector<int>& ranks) {
            return ambiguity("recipients", ranks, ofEmployer(), to.index.byNumber(id), "id_number", id,
                             personName(last, first));
          });
      if (match >= 0 && options.mode == ImportMode::kNew)
        fail(who() + " is already on the data disk as recipient " + std::to_string(to.slots.storedRank(match)) +
             ofEmployer() + kModes);
    }
    const auto where = [&] { return visible(fileName) + ":" + std::to_string(row.line) + ": "; };
    if (match < 0) {
      if (to.slots.count() >= kHighest16Bit)
        fail("the " + boss() + " would have more than " + std::to_string(kHighest16Bit) + " recipients");
      const int formNumber = firstForm + added;
      if (formNumber > kHighest16Bit)
        fail("the " + form + " Form File is full: it holds " + std::to_string(kHighest16Bit) + " forms");
      EntryBuffer entry(t);
      for (size_t i = kEmployerKeyColumns; i < values.size(); ++i) entry[columns[i].entry] = values[i];
      const int h = to.slots.insert(entry.indexRecord(formNumber));
      if (added++ % kFormsAPiece == 0)
        newForms.emplace_back().reserve(static_cast<size_t>(kFormsAPiece * formLayout(t).length));
      newForms.back() += entry.newFormRecord().bytes();
      to.lineOf.set(h, row.line);
      if (options.mode != ImportMode::kAdd) to.index.add(id, last + '\n' + first, h);
      to.touched = true;
      ++result.added;
      if (options.dryRun) result.plan.push_back(where() + "add " + who() + " to employer " + std::to_string(number));
      continue;
    }
    const auto atRecord = [&] { return ", recipient " + std::to_string(to.slots.storedRank(match)) + ofEmployer(); };
    Record index = to.slots.record(match);
    const auto keysBefore = recipientKeys(index);
    const FormRef ref = formRefOf(index.bytes());
    if (ref.formType != t || !isStoredForm(ref, firstForm - 1))
      fail(who() + atRecord() + ", names no form on the data disk; it cannot be changed");
    auto changedForm = changedForms.find(ref.number);
    Record formRecord = changedForm != changedForms.end() ? changedForm->second : storedForms.read(ref.number);
    FieldChanges changes;
    bool formChanged = false, indexChanged = false;
    for (size_t i = kEmployerKeyColumns; i < columns.size(); ++i) {
      if (kind.at[i] < 0) continue;
      const int entry = columns[i].entry;
      Record& holder = entry <= 5 ? index : formRecord;
      const RecordLayout& layout = entry <= 5 ? kRecipientLayout : formLayout(t);
      const std::string old = holder.field(layout, entry);
      if (sameValue(columns[i], old, values[i])) continue;
      changes.note(columns[i], old, values[i], options.dryRun);
      changes.key = changes.key || entry <= 2;
      formChanged = formChanged || entry > 5;
      indexChanged = indexChanged || entry <= 5;
      holder.setField(layout, entry, values[i]);
    }
    to.lineOf.set(match, row.line);
    if (!changes.any) {
      ++result.unchanged;
      continue;
    }
    ++result.changed;
    to.touched = true;
    if (options.dryRun) result.plan.push_back(where() + "change " + who() + atRecord() + changes.plan);
    if (const auto keysNow = recipientKeys(index); keysNow != keysBefore)
      to.index.add(keysNow.first, keysNow.second, match);
    if (formChanged) changedForms.insert_or_assign(ref.number, std::move(formRecord));
    if (changes.key) to.slots.reinsert(match, std::move(index));
    else if (indexChanged) to.slots.replace(match, std::move(index));
  }
  for (const auto& [number, to] : targets) result.employers += to.touched ? 1 : 0;
  if (options.dryRun || result.added + result.changed == 0) return result;  // the disk is not touched

  store.openRecordFiles();
  Transaction tx = store.begin();
  std::vector<std::unique_ptr<RecordFile>> indexFiles;
  RecordFile& employerFile = store.employers();
  for (auto& [number, to] : targets) {
    if (!to.touched) continue;
    indexFiles.push_back(
        std::make_unique<RecordFile>(store.drives(), store.drive(), to.indexName, kRecipientLayout.length));
    RecordFile& file = *indexFiles.back();
    to.slots.takeChanged([&](int rank, Record&& r) { tx.write(file, rank, std::move(r)); });
    if (to.slots.count() == to.storedCount) continue;
    Record e = tx.read(employerFile, number);
    e.setInteger(employer::kRecipientCount, static_cast<int16_t>(to.slots.count()));
    tx.write(employerFile, number, std::move(e));
  }
  RecordFile& formFile = store.formFile(t);
  for (auto& [n, r] : changedForms) tx.write(formFile, n, std::move(r));
  for (size_t k = 0; k < newForms.size(); ++k)
    tx.writeRecords(formFile, firstForm + static_cast<int>(k) * kFormsAPiece, std::move(newForms[k]));
  commit(tx);
  return result;
}

}  // namespace

ImportResult importRows(RecordStore& store, SharedSettings& settings, const std::string& fileName,
                        csv::Reader& rows, const ImportOptions& options) {
  try {
    csv::Row header;
    if (!rows.next(header)) throw ImportError(fileName, 0, "the file is empty: it has no header");
    const Kind kind = kindOf(fileName, header.fields);
    return kind.formType == 0 ? importEmployers(store, settings, fileName, rows, kind, options)
                              : importRecipients(store, settings, fileName, rows, kind, options);
  } catch (const csv::ParseError& e) {
    throw ImportError(fileName, e.line, e.what());
  }
}

ImportResult importCsv(RecordStore& store, SharedSettings& settings, const std::string& fileName,
                       std::string_view text, const ImportOptions& options) {
  csv::Reader reader(text);
  return importRows(store, settings, fileName, reader, options);
}

}  // namespace formsmith
