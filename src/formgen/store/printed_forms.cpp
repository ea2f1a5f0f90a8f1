#include "formgen/store/printed_forms.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <utility>

#include "formgen/store/box_totals.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/file_names.h"
#include "formgen/store/record_reader.h"
#include "formgen/store/record_store.h"
#include "platform/host_files.h"
#include "platform/machine_info.h"

namespace formsmith {

namespace {

// A header line, then entries, each a line of words and the bytes of the
// records it names (they hold binary counts, so they are framed by length):
//   E <length>\n<employer record>\n
//   F <employer slot> <Form Type> <index length> <form length> <when> <job>\n<index><form>\n
constexpr std::string_view kHeader = "FORMSMITH PRINTED FORMS 1\n";

// The bytes of the file, all at once (read whole) or a piece at a time from a
// reader; a view it gives is good until the next call, or for good when it
// holds them all.
class Parser {
 public:
  explicit Parser(std::string_view bytes) : base_(bytes.data()), held_(bytes.size()), rest_(bytes) {}
  explicit Parser(hostfs::FileReader& file) : file_(&file), buffer_(kPiece + kMostEntry, '\0'), base_(buffer_.data()) {}

  bool header() { return take(kHeader.size()) == kHeader; }
  bool atEnd() { return !more(1); }
  // Where in the file the next byte stands.
  size_t offset() const { return baseAt_ + held_ - rest_.size(); }
  std::string_view line() {
    size_t end;
    while ((end = rest_.find('\n')) == std::string_view::npos)
      if (!more(rest_.size() + 1)) return fail();
    if (end > kMostEntry) return fail();
    const std::string_view l = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return l;
  }
  std::string_view take(size_t n) {
    if (!more(n)) return fail();
    const std::string_view t = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return t;
  }
  // n bytes and the newline after them.
  std::optional<std::string_view> block(size_t n) {
    if (!more(n + 1) || rest_[n] != '\n') return std::nullopt;
    const std::string_view b = take(n);
    rest_.remove_prefix(1);
    return b;
  }
  // The n bytes at `at` of a file read a piece at a time (at no earlier than
  // the last asked for, so the file is read once, skipping what is not asked
  // for); nothing when the file no longer holds them.
  std::optional<std::string_view> at(size_t at, size_t n) {
    if (at < offset() || at + n > offset() + rest_.size()) {
      if (!file_ || n > kMostEntry) return std::nullopt;
      file_->seek(at);
      baseAt_ = at;
      held_ = fill(0);
      rest_ = std::string_view(base_, held_);
    }
    const size_t skip = at - offset();
    if (rest_.size() < skip + n) return std::nullopt;
    rest_.remove_prefix(skip);
    return rest_.substr(0, n);
  }

 private:
  static constexpr size_t kPiece = size_t{1} << 18;
  // No line or records of an entry are longer (the records are some hundred
  // bytes); one said to be is damage, read whole or a piece at a time.
  static constexpr size_t kMostEntry = size_t{1} << 16;
  // Whether n bytes stand ready, the next piece read behind what is left if need be.
  bool more(size_t n) {
    if (n > kMostEntry) return false;
    if (rest_.size() >= n) return true;
    if (!file_) return false;
    baseAt_ = offset();
    const size_t left = rest_.size();
    if (left > 0) std::memmove(buffer_.data(), rest_.data(), left);
    held_ = fill(left);
    rest_ = std::string_view(base_, held_);
    return rest_.size() >= n;
  }
  // The buffer filled from byte `have` on; how much of it holds the file.
  size_t fill(size_t have) {
    for (size_t got = 1; have < buffer_.size() && got > 0; have += got)
      got = file_->read(buffer_.data() + have, buffer_.size() - have);
    return have;
  }
  std::string_view fail() {
    rest_ = {};
    held_ = 0;
    file_ = nullptr;
    return {};
  }
  hostfs::FileReader* file_ = nullptr;
  std::string buffer_;
  const char* base_;  // the first byte held, which stands at baseAt_ in the file
  size_t baseAt_ = 0;
  size_t held_ = 0;  // bytes held from base_ on, rest_ the last of them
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

// A form's entry as read: its records and the words of its line.
struct FormEntry {
  int employer;
  int formType;
  size_t indexLength;
  std::string_view when, job, records;
  size_t at;  // where its records stand in the file
};

// The entries after the header, in order, to the first that does not fit:
// each employer record to onEmployer, each form to onForm. What they are given
// is good for the call alone when the parser reads a piece at a time.
template <class OnEmployer, class OnForm>
void readEntries(Parser& in, OnEmployer&& onEmployer, OnForm&& onForm) {
  int employers = 0;
  std::string words;  // the rest of a form's line, kept while its records are read
  while (!in.atEnd()) {
    std::string_view l = in.line();
    const std::string_view kind = word(l);
    if (kind == "E") {
      const auto length = number(word(l));
      const auto record = length ? in.block(static_cast<size_t>(*length)) : std::nullopt;
      if (!record) break;
      onEmployer(*record);
      ++employers;
      continue;
    }
    if (kind != "F") break;
    const auto slot = number(word(l)), formType = number(word(l));
    const auto indexLength = number(word(l)), formLength = number(word(l));
    if (!slot || !formType || !indexLength || !formLength || *slot >= employers || !isFormType(*formType)) break;
    words.assign(l);
    const size_t at = in.offset();
    const auto records = in.block(static_cast<size_t>(*indexLength) + static_cast<size_t>(*formLength));
    if (!records) break;
    std::string_view rest = words;
    const std::string_view date = word(rest), time = word(rest);
    const std::string_view when = std::string_view(words).substr(0, date.size() + 1 + time.size());
    onForm(FormEntry{*slot, *formType, static_cast<size_t>(*indexLength), when, rest, *records, at});
  }
}

// Writes entries as the file frames them, a piece at a time, each employer
// record before the first form that names it, numbered afresh in that order
// (only those some form still names are written).
class EntryWriter {
 public:
  EntryWriter(const std::function<void(std::string_view)>& out, size_t employers) : out_(out), numbers_(employers, -1) {
    buffer_.reserve(kPiece + 4096);
    buffer_ += kHeader;
  }
  // A form of employer slot `employer`, whose record is `employerRecord`.
  void form(int employer, std::string_view employerRecord, int formType, std::string_view when, std::string_view job,
            std::string_view index, std::string_view form) {
    int& number = numbers_[static_cast<size_t>(employer)];
    if (number < 0) {
      number = next_++;
      buffer_ += "E " + std::to_string(employerRecord.size()) + "\n";
      buffer_ += employerRecord;
      buffer_ += '\n';
    }
    // The line's numbers set down in place, each with the blank after it.
    std::array<char, 2 + 4 * 21> words{'F', ' '};
    char* at = words.data() + 2;
    for (const size_t n : {static_cast<size_t>(number), static_cast<size_t>(formType), index.size(), form.size()}) {
      at = std::to_chars(at, words.data() + words.size(), n).ptr;
      *at++ = ' ';
    }
    buffer_.append(words.data(), at);
    buffer_ += when;
    buffer_ += ' ';
    buffer_ += job;
    buffer_ += '\n';
    buffer_ += index;
    buffer_ += form;
    buffer_ += '\n';
    if (buffer_.size() >= kPiece) flush();
  }
  void finish() { flush(); }

 private:
  // Large enough that a write a piece costs little, small enough to stay in cache.
  static constexpr size_t kPiece = size_t{1} << 18;
  void flush() {
    out_(buffer_);
    buffer_.clear();
  }
  const std::function<void(std::string_view)>& out_;
  std::vector<int> numbers_;  // by employer slot, -1 until written
  int next_ = 0;
  std::string buffer_;
};

// What a recipient is found by: its Form Type and its ID number, or its Form
// Type and its last and first name.
struct Key {
  int formType;
  std::string_view first, second;
  bool operator==(const Key&) const = default;
};

Key idKey(int formType, std::string_view index) {
  return {formType, trimmedField(fieldBytes(index, recipient::kIdNumber)), {}};
}
Key nameKey(int formType, std::string_view index) {
  return {formType, trimmedField(fieldBytes(index, recipient::kLastName)),
          trimmedField(fieldBytes(index, recipient::kFirstName))};
}

// Printed forms (numbered 0 .. n-1 as a match lists them) by key, each key's in
// the order printed and taken from the front; the front moves past those
// claimed, so a key many share costs no more. One flat table of keys, each with
// its front and last form, and a chain from each form to the next of its key.
class FormsByKey {
 public:
  explicit FormsByKey(size_t forms) : keys_(forms), next_(forms, -1) {
    size_t slots = 16;
    while (slots < forms * 2) slots *= 2;
    slots_.resize(slots);
  }
  void add(const Key& k, int form) {
    keys_[static_cast<size_t>(form)] = k;
    Slot& s = find(k);
    if (s.last < 0)
      s.front = form;
    else
      next_[static_cast<size_t>(s.last)] = form;
    s.last = form;
    if (s.front < 0) s.front = form;
  }
  // The first form of the key not yet claimed, claimed now; -1 when none.
  int claim(const Key& k, std::vector<char>& claimed) {
    Slot& s = find(k);
    while (s.front >= 0 && claimed[static_cast<size_t>(s.front)]) s.front = next_[static_cast<size_t>(s.front)];
    if (s.front < 0) return -1;
    const int form = s.front;
    claimed[static_cast<size_t>(form)] = 1;
    s.front = next_[static_cast<size_t>(form)];
    return form;
  }

 private:
  struct Slot {
    int front = -1, last = -1;  // last < 0: a slot no key took
  };
  Slot& find(const Key& k) {
    const std::hash<std::string_view> h;
    const size_t mask = slots_.size() - 1;
    for (size_t at = ((h(k.first) * 31 + h(k.second)) * 31 + static_cast<size_t>(k.formType)) & mask;;
         at = (at + 1) & mask) {
      Slot& s = slots_[at];
      if (s.last < 0 || keys_[static_cast<size_t>(s.last)] == k) return s;
    }
  }
  std::vector<Key> keys_;  // by form
  std::vector<int> next_;  // by form: the next form of its key, or -1
  std::vector<Slot> slots_;
};

}  // namespace

PrintedForms PrintedForms::read(const Drives& drives, char drive) {
  if (!dosfs::exists(drives, drive, kPrintedFormsName)) return {};
  return fromBytes(dosfs::readAll(drives, drive, kPrintedFormsName));
}

PrintedForms PrintedForms::parse(std::string_view bytes) { return fromBytes(std::string(bytes)); }

// The entries are views of the bytes, which the result holds.
PrintedForms PrintedForms::fromBytes(std::string bytes) {
  PrintedForms p;
  p.file_ = std::move(bytes);
  Parser in(p.file_);
  if (!in.header()) return {};
  p.forms_.reserve(p.file_.size() / 256);  // a form takes some 400 bytes
  readEntries(
      in, [&](std::string_view record) { p.employers_.push_back(record); },
      [&](const FormEntry& e) {
        p.forms_.push_back({e.employer, p.jobSlot(e.when, e.job), e.formType, e.records, e.indexLength});
      });
  return p;
}

std::string PrintedForms::serialize() const {
  std::string out;
  writeTo([&](std::string_view piece) { out += piece; });
  return out;
}

void PrintedForms::writeTo(const std::function<void(std::string_view)>& out) const {
  EntryWriter w(out, employers_.size());
  for (const PrintedForm& f : forms_)
    w.form(f.employer, employers_[static_cast<size_t>(f.employer)], f.formType, jobOf(f).when, jobOf(f).job, f.index(),
           f.form());
  w.finish();
}

void PrintedForms::write(const Drives& drives, char drive) const {
  dosfs::Replacement file(drives, drive, kPrintedFormsName);
  writeTo([&](std::string_view piece) { file.write(piece); });
  file.commit();
}

int PrintedForms::jobSlot(std::string_view when, std::string_view job) {
  // The forms of a job come together.
  if (jobs_.empty() || jobs_.back().when != when || jobs_.back().job != job)
    jobs_.push_back({std::string(when), std::string(job)});
  return static_cast<int>(jobs_.size()) - 1;
}

std::string_view PrintedForms::hold(std::string bytes) { return kept_.emplace_back(std::move(bytes)); }

int PrintedForms::employerSlot(std::string_view employerRecord) {
  // The forms of a job come one employer at a time.
  if (!employers_.empty() && employers_.back() == employerRecord) return static_cast<int>(employers_.size()) - 1;
  for (size_t e = slots_.size(); e < employers_.size(); ++e) slots_.try_emplace(employers_[e], static_cast<int>(e));
  if (const auto it = slots_.find(employerRecord); it != slots_.end()) return it->second;
  const int slot = static_cast<int>(employers_.size());
  employers_.push_back(hold(std::string(employerRecord)));
  slots_.try_emplace(employers_.back(), slot);
  return slot;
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
  if (candidates.empty()) return std::vector<int>(current.size(), -1);  // nothing printed for the employer yet
  // Keys are views of the records, which stay put for the length of the match.
  FormsByKey byId(candidates.size()), byName(candidates.size());
  for (size_t c = 0; c < candidates.size(); ++c) {
    const PrintedForm& f = forms_[static_cast<size_t>(candidates[c])];
    if (const Key id = idKey(f.formType, f.index()); !id.first.empty()) byId.add(id, static_cast<int>(c));
    byName.add(nameKey(f.formType, f.index()), static_cast<int>(c));
  }
  std::vector<char> claimed(candidates.size());
  std::vector<int> found(current.size(), -1);
  const auto place = [&](int c) { return c < 0 ? -1 : candidates[static_cast<size_t>(c)]; };
  for (size_t i = 0; i < current.size(); ++i)
    if (const Key id = idKey(current[i].formType, current[i].index); !id.first.empty())
      found[i] = place(byId.claim(id, claimed));
  for (size_t i = 0; i < current.size(); ++i)
    if (found[i] < 0) found[i] = place(byName.claim(nameKey(current[i].formType, current[i].index), claimed));
  return found;
}

void PrintedForms::keep(int place, std::string_view employerRecord, int formType, std::string_view index,
                        std::string_view form, const PrintedBy& by) {
  std::string records(index);
  records += form;
  const int employer = employerSlot(employerRecord);
  PrintedForm f{employer, jobSlot(by.when, by.job), formType, hold(std::move(records)), index.size()};
  if (place < 0)
    forms_.push_back(f);
  else
    forms_[static_cast<size_t>(place)] = f;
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

PrintedForms PrintedForms::indexRecordsOf(hostfs::FileReader& file, std::vector<RecordsAt>& where) {
  PrintedForms forms;
  Parser in(file);
  if (!in.header()) return forms;
  // A form takes some 400 bytes of the file, its index record 108 of them.
  forms.file_.reserve(file.size() / 3);
  forms.forms_.reserve(file.size() / 256);
  where.reserve(file.size() / 256);
  readEntries(
      in, [&](std::string_view record) { forms.employers_.push_back(forms.hold(std::string(record))); },
      [&](const FormEntry& e) {
        where.push_back({e.at, e.records.size(), forms.file_.size()});
        forms.file_ += e.records.substr(0, e.indexLength);
        forms.forms_.push_back({e.employer, forms.jobSlot(e.when, e.job), e.formType, {}, e.indexLength});
      });
  // Views made once file_ has stopped growing.
  for (size_t f = 0; f < forms.forms_.size(); ++f)
    forms.forms_[f].records = std::string_view(forms.file_).substr(where[f].index, forms.forms_[f].indexLength);
  return forms;
}

namespace {

// Which recipient's form (from 1) now stands in each of the places of a file
// of `forms` forms, 0 for the one printed before; then the recipients new to
// the file, in the order printed. Their form records are read as the file is
// written, so no copy of them is made.
struct Standing {
  std::vector<int> standing, added;
};
Standing standingOf(size_t forms, std::span<const int> places, std::span<const CurrentRecipient> list,
                    std::span<const int> printed, int formType) {
  Standing s{std::vector<int>(forms), {}};
  std::vector<char> taken(list.size());
  for (const int r : printed) {
    if (r < 1 || r > static_cast<int>(list.size())) continue;
    const auto at = static_cast<size_t>(r - 1);
    if (list[at].formType != formType || taken[at]) continue;
    taken[at] = 1;
    if (places[at] < 0)
      s.added.push_back(r);
    else
      s.standing[static_cast<size_t>(places[at])] = r;
  }
  return s;
}

}  // namespace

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
  const std::vector<CurrentRecipient>& list = current.list();
  // The file is read twice a piece at a time, never held whole: first the
  // employer records and each form's index record, which the match needs; then
  // again as the new file is written, each form copied or replaced as it comes.
  std::optional<hostfs::FileReader> old;
  if (dosfs::exists(store.drives(), store.drive(), kPrintedFormsName))
    old.emplace(store.drives().path(store.drive(), kPrintedFormsName));
  std::vector<PrintedForms::RecordsAt> where;
  PrintedForms forms = old ? PrintedForms::indexRecordsOf(*old, where) : PrintedForms();
  const std::vector<int> places =
      forms.match(forms.formsOfEmployer(employer, employerKeysNow(store, store.employerCount())), list);
  const auto [standing, added] = standingOf(forms.forms_.size(), places, list, printed, formType);
  const int slot = forms.employerSlot(employerRecord.bytes());
  FormReaders readers(store);
  dosfs::Replacement file(store.drives(), store.drive(), kPrintedFormsName);
  const std::function<void(std::string_view)> out = [&](std::string_view piece) { file.write(piece); };
  EntryWriter w(out, forms.employers_.size());
  // A recipient's form as it stands now; false when its Form File does not hold it.
  const auto now = [&](int r) {
    const std::string_view index = list[static_cast<size_t>(r - 1)].index;
    const std::optional<std::string_view> form = readers.form(formRefOf(index));
    if (form) w.form(slot, forms.employers_[static_cast<size_t>(slot)], formType, by.when, by.job, index, *form);
    return form.has_value();
  };
  if (old) {
    // The forms not printed now are copied from the file as they stand, only
    // their employer numbered afresh; the pieces of those printed now are not read.
    Parser in(*old);
    for (size_t p = 0; p < forms.forms_.size(); ++p) {
      if (standing[p] > 0 && now(standing[p])) continue;
      const PrintedForm& f = forms.forms_[p];
      const std::optional<std::string_view> records = in.at(where[p].at, where[p].length);
      // Cut short since it was first read (by hand: no writer but this one
      // holds the disk): the file stays as it is rather than lose the rest.
      if (!records) throw DosError(dos::kDeviceIoError, kPrintedFormsName);
      w.form(f.employer, forms.employers_[static_cast<size_t>(f.employer)], f.formType, forms.jobOf(f).when,
             forms.jobOf(f).job, records->substr(0, f.indexLength), records->substr(f.indexLength));
    }
  }
  for (const int r : added) now(r);
  w.finish();
  file.commit();
}

}  // namespace formsmith
