#include "formgen/store/printed_forms.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "formgen/store/box_totals.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/file_names.h"
#include "formgen/store/record_reader.h"
#include "formgen/store/record_store.h"
#include "platform/machine_info.h"

namespace formsmith {

namespace {

// A header line, then entries, each a line of words and the bytes of the
// records it names (they hold binary counts, so they are framed by length):
//   E <length>\n<employer record>\n
//   F <employer slot> <Form Type> <index length> <form length> <when> <job>\n<index><form>\n
constexpr std::string_view kHeader = "FORMSMITH PRINTED FORMS 1\n";

// A number and a blank after it.
void appendNumber(std::string& out, size_t n) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, end);
  out += ' ';
}

// Reads the entries one by one; stops for good at the first that does not fit.
class Parser {
 public:
  explicit Parser(std::string_view bytes) : rest_(bytes) {}

  bool header() { return take(kHeader.size()) == kHeader; }
  bool atEnd() const { return rest_.empty(); }
  std::string_view line() {
    const size_t end = rest_.find('\n');
    if (end == std::string_view::npos) return fail();
    const std::string_view l = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return l;
  }
  std::string_view take(size_t n) {
    if (rest_.size() < n) return fail();
    const std::string_view t = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return t;
  }
  // n bytes and the newline after them.
  std::optional<std::string_view> block(size_t n) {
    const std::string_view b = take(n);
    if (b.size() != n || take(1) != "\n") return std::nullopt;
    return b;
  }

 private:
  std::string_view fail() {
    rest_ = {};
    return {};
  }
  std::string_view rest_;
};

// The next word of a line, and the line after it.
std::string_view word(std::string_view& l) {
  const size_t end = l.find(' ');
  const std::string_view w = l.substr(0, end);
  l.remove_prefix(end == std::string_view::npos ? l.size() : end + 1);
  return w;
}

std::optional<int> number(std::string_view w) {
  int n = 0;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
  if (ec != std::errc{} || end != w.data() + w.size() || n < 0) return std::nullopt;
  return n;
}

}  // namespace

PrintedForms PrintedForms::read(const Drives& drives, char drive) {
  if (!dosfs::exists(drives, drive, kPrintedFormsName)) return {};
  return parse(dosfs::readAll(drives, drive, kPrintedFormsName));
}

PrintedForms PrintedForms::parse(std::string_view bytes) {
  PrintedForms p;
  Parser in(bytes);
  if (!in.header()) return p;
  p.forms_.reserve(bytes.size() / 256);  // a form takes some 400 bytes
  while (!in.atEnd()) {
    std::string_view l = in.line();
    const std::string_view kind = word(l);
    if (kind == "E") {
      const auto length = number(word(l));
      const auto record = length ? in.block(static_cast<size_t>(*length)) : std::nullopt;
      if (!record) break;
      p.employerSlot(*record);
      continue;
    }
    if (kind != "F") break;
    const auto slot = number(word(l)), formType = number(word(l));
    const auto indexLength = number(word(l)), formLength = number(word(l));
    if (!slot || !formType || !indexLength || !formLength || *slot >= static_cast<int>(p.employers_.size()) ||
        !isFormType(*formType))
      break;
    const std::string_view date = word(l), time = word(l);
    const auto records = in.block(static_cast<size_t>(*indexLength) + static_cast<size_t>(*formLength));
    if (!records) break;
    std::string when(date);
    when += ' ';
    when += time;
    const int job = p.jobSlot({std::move(when), std::string(l)});
    p.forms_.push_back({*slot, job, *formType, std::string(*records), static_cast<size_t>(*indexLength)});
  }
  return p;
}

std::string PrintedForms::serialize() const {
  // Only the employer records some form still names, numbered afresh.
  std::vector<int> renumbered(employers_.size(), -1);
  std::string out(kHeader);
  size_t size = out.size();
  for (const PrintedForm& f : forms_) size += f.records.size() + 64;
  out.reserve(size);
  int next = 0;
  for (const PrintedForm& f : forms_) {
    int& slot = renumbered[static_cast<size_t>(f.employer)];
    if (slot < 0) {
      slot = next++;
      const std::string& e = employers_[static_cast<size_t>(f.employer)];
      out += "E " + std::to_string(e.size()) + "\n";
      out += e;
      out += '\n';
    }
    out += "F ";
    for (const size_t n :
         {static_cast<size_t>(slot), static_cast<size_t>(f.formType), f.indexLength, f.records.size() - f.indexLength})
      appendNumber(out, n);
    const PrintedBy& by = jobOf(f);
    out += by.when;
    out += ' ';
    out += by.job;
    out += '\n';
    out += f.records;
    out += '\n';
  }
  return out;
}

void PrintedForms::write(const Drives& drives, char drive) const {
  dosfs::replace(drives, drive, kPrintedFormsName, serialize());
}

int PrintedForms::jobSlot(const PrintedBy& by) {
  // The forms of a job come together.
  if (!jobs_.empty() && jobs_.back().when == by.when && jobs_.back().job == by.job)
    return static_cast<int>(jobs_.size()) - 1;
  jobs_.push_back(by);
  return static_cast<int>(jobs_.size()) - 1;
}

int PrintedForms::employerSlot(std::string_view employerRecord) {
  // The forms of a job come one employer at a time.
  if (!employers_.empty() && employers_.back() == employerRecord) return static_cast<int>(employers_.size()) - 1;
  const auto [it, fresh] = slots_.try_emplace(std::string(employerRecord), static_cast<int>(employers_.size()));
  if (fresh) employers_.emplace_back(employerRecord);
  return it->second;
}

std::vector<int> PrintedForms::formsOfEmployer(int employer, std::span<const EmployerKey> now) const {
  std::vector<bool> mine(employers_.size());
  for (size_t e = 0; e < employers_.size(); ++e) mine[e] = employerNow(employerKey(employers_[e]), now) == employer;
  std::vector<int> places;
  for (size_t i = 0; i < forms_.size(); ++i)
    if (mine[static_cast<size_t>(forms_[i].employer)]) places.push_back(static_cast<int>(i));
  return places;
}

std::vector<int> PrintedForms::match(std::span<const int> candidates, std::span<const CurrentRecipient> current) const {
  std::vector<int> found(current.size(), -1);
  std::vector<bool> claimed(forms_.size());
  // Each key's printed forms in the order printed, taken from the front; the
  // front moves past those claimed, so a key many share costs no more. Keys
  // are views of the records, which stay put for the length of the match.
  struct Queue {
    std::vector<int> places;
    size_t front = 0;
  };
  struct Key {
    int formType;
    std::string_view first, second;  // the ID number; or the last and first name
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      const std::hash<std::string_view> h;
      return (h(k.first) * 31 + h(k.second)) * 31 + static_cast<size_t>(k.formType);
    }
  };
  using Queues = std::unordered_map<Key, Queue, KeyHash>;
  const auto idKey = [](int formType, std::string_view index) {
    return Key{formType, trimmedField(fieldBytes(index, recipient::kIdNumber)), {}};
  };
  const auto nameKey = [](int formType, std::string_view index) {
    return Key{formType, trimmedField(fieldBytes(index, recipient::kLastName)),
               trimmedField(fieldBytes(index, recipient::kFirstName))};
  };
  Queues byId, byName;
  byId.reserve(candidates.size());
  byName.reserve(candidates.size());
  for (const int c : candidates) {
    const PrintedForm& f = forms_[static_cast<size_t>(c)];
    if (const Key id = idKey(f.formType, f.index()); !id.first.empty()) byId[id].places.push_back(c);
    byName[nameKey(f.formType, f.index())].places.push_back(c);
  }
  const auto claim = [&](Queues& queues, const Key& k) {
    const auto it = queues.find(k);
    if (it == queues.end()) return -1;
    Queue& q = it->second;
    while (q.front < q.places.size() && claimed[static_cast<size_t>(q.places[q.front])]) ++q.front;
    if (q.front == q.places.size()) return -1;
    const int c = q.places[q.front++];
    claimed[static_cast<size_t>(c)] = true;
    return c;
  };
  for (size_t i = 0; i < current.size(); ++i)
    if (const Key id = idKey(current[i].formType, current[i].index); !id.first.empty()) found[i] = claim(byId, id);
  for (size_t i = 0; i < current.size(); ++i)
    if (found[i] < 0) found[i] = claim(byName, nameKey(current[i].formType, current[i].index));
  return found;
}

void PrintedForms::keep(int place, std::string_view employerRecord, int formType, std::string_view index,
                        std::string_view form, const PrintedBy& by) {
  std::string records(index);
  records += form;
  PrintedForm f{employerSlot(employerRecord), jobSlot(by), formType, std::move(records), index.size()};
  if (place < 0)
    forms_.push_back(std::move(f));
  else
    forms_[static_cast<size_t>(place)] = std::move(f);
}

CurrentRecipients::CurrentRecipients(const RecordFile& index, int count) {
  count = std::min<int>(count, static_cast<int>(index.byteLength() / kRecipientLayout.length));
  if (count <= 0) return;
  const auto length = static_cast<size_t>(kRecipientLayout.length);
  bytes_ = index.readBytes(0, static_cast<size_t>(count) * length);
  list_.reserve(static_cast<size_t>(count));
  for (size_t at = 0; at < bytes_.size(); at += length) {
    const std::string_view bytes = std::string_view(bytes_).substr(at, length);
    list_.push_back({formRefOf(bytes).formType, bytes});
  }
}

std::string_view printedBytes(const PrintedForm& printed, const Field& f) {
  return fieldBytes(f.entry <= kIndexEntries ? printed.index() : printed.form(), f);
}

std::vector<const Field*> changedFields(int formType, const PrintedForm& printed, std::string_view index,
                                        std::string_view form) {
  std::vector<const Field*> changed;
  const FormInfo& info = formInfo(formType);
  for (int k = 1; k <= info.fieldCount; ++k) {
    const Field& f = info.field(k);
    const std::string_view was = printedBytes(printed, f);
    const std::string_view now = fieldBytes(k <= kIndexEntries ? index : form, f);
    const bool same = f.isAmount() ? amountCents(was) == amountCents(now) : trimmedField(was) == trimmedField(now);
    if (!same) changed.push_back(&f);
  }
  return changed;
}

void recordPrintedForms(RecordStore& store, int employer, int formType, std::span<const int> printed,
                        const PrintedBy& by) {
  if (printed.empty()) return;
  const Record employerRecord = store.readEmployer(employer);
  const std::unique_ptr<RecordFile> indexFile = RecordFile::openExisting(
      store.drives(), store.drive(), recipientIndexFileName(employerRecord.text(employer::kRecipientFileName)),
      kRecipientLayout.length);
  if (!indexFile) return;
  // Every current recipient takes part in the match, so that one printed now
  // never takes the place of another's form.
  const CurrentRecipients current(*indexFile, employerRecord.integer(employer::kRecipientCount));
  const int count = static_cast<int>(current.list().size());
  PrintedForms forms = PrintedForms::read(store.drives(), store.drive());
  const std::vector<int> places =
      forms.match(forms.formsOfEmployer(employer, employerKeysNow(store, store.employerCount())), current.list());
  FormReaders readers(store);
  for (const int r : printed) {
    if (r < 1 || r > count) continue;
    const CurrentRecipient& c = current.list()[static_cast<size_t>(r - 1)];
    const FormRef ref = formRefOf(c.index);
    if (ref.formType != formType) continue;
    const std::optional<std::string_view> form = readers.form(ref);
    if (!form) continue;
    forms.keep(places[static_cast<size_t>(r - 1)], employerRecord.bytes(), formType, c.index, *form, by);
  }
  forms.write(store.drives(), store.drive());
}

}  // namespace formsmith
