#include "formgen/print/form_printing.h"

#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace formsmith {

namespace {

constexpr int k1099B = 7;

// The parentheses rule of the 1099-B boxes 6 to 9. A negative amount that fills
// its field has no blank in front to give up; it keeps its minus sign, so it
// still reads as the negative number it is.
void parenthesize(std::string& amount) {
  const size_t minus = amount.find('-');
  if (minus == std::string::npos || amount.empty() || amount[0] != ' ') return;
  amount[minus] = '(';
  amount.erase(0, 1);
  amount += ')';
}

// Trim Field without a copy: trailing zero bytes, then trailing blanks.
std::string_view trimmed(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == '\0') --n;
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// A field's bytes as they stand in the record.
std::string_view fieldBytes(const Record& r, const Field& f) {
  return std::string_view(r.bytes()).substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.width));
}
// An employer field by entry number through a table made once (every form prints
// several).
std::string_view employerText(const Record& employer, int entry) {
  static const std::array<const Field*, 64> fields = [] {
    std::array<const Field*, 64> byEntry{};
    for (const Field& f : kEmployerLayout.fields)
      if (f.entry > 0 && f.entry < 64 && !byEntry[static_cast<size_t>(f.entry)]) byEntry[static_cast<size_t>(f.entry)] = &f;
    return byEntry;
  }();
  const Field* f = entry > 0 && entry < 64 ? fields[static_cast<size_t>(entry)] : nullptr;
  if (!f) throw std::out_of_range("employer entry");
  return fieldBytes(employer, *f);
}

// Whether `text` holds `zero` (blanks, then "0.00") anywhere, as find() would
// say. A plain loop from each point: an amount field is mostly blanks, which a
// search from the first blank tries one by one.
bool holdsZero(std::string_view text, std::string_view zero) {
  const size_t point = zero.size() - 3;  // where its "." is
  if (text.size() < zero.size()) return false;
  const size_t lastPoint = text.size() - 3;
  for (size_t p = point; p <= lastPoint; ++p) {
    if (text[p] != '.') continue;
    size_t k = 0;
    while (k < zero.size() && text[p - point + k] == zero[k]) ++k;
    if (k == zero.size()) return true;
  }
  return false;
}

void printItem(PrintJob& job, const PrintLayout& layout, const PrintItem& item, const PrintEntries& e,
               const Record& employer, int shift) {
  std::string_view text;
  switch (item.source) {
    case PrintSource::kMark: {
      const int column = markColumn(layout, item.column, static_cast<int>(leadingNumber(e[item.entry])));
      if (column != 0) job.printAt(shift + column, "X");
      return;
    }
    case PrintSource::kEntry: text = e[item.entry]; break;
    case PrintSource::kEmployer: text = employerText(employer, item.entry); break;
    case PrintSource::kNameLine: text = e.nameLine(); break;
  }
  if (item.cut != 0) text = text.substr(0, static_cast<size_t>(item.cut));
  job.printAt(shift + item.column, text);
}

// Entry numbers below 64 as a set: bit n for entry n.
constexpr uint64_t entrySet(std::initializer_list<int> entries) {
  uint64_t set = 0;
  for (int e : entries) set |= uint64_t{1} << e;
  return set;
}

}  // namespace

PrintEntries::PrintEntries(const EntryBuffer& e) {
  for (int k = 1; k <= e.fieldCount(); ++k) views_.at(static_cast<size_t>(k)) = e[k];
  makeNameLine();
}

void PrintEntries::load(int formType, const Record& index, const Record& form) {
  views_.fill({});
  for (const Field& f : kRecipientLayout.fields)
    if (f.entry >= 1 && f.entry <= 5) views_[static_cast<size_t>(f.entry)] = fieldBytes(index, f);
  for (const Field& f : formLayout(formType).fields) {
    if (f.entry < 6) continue;
    std::string_view entry = fieldBytes(form, f);
    if (formType == k1099B) {
      if (f.entry >= 14 && f.entry <= 17 && leadingNumber(entry) < 0) {
        std::string& made = made_.at(static_cast<size_t>(f.entry));
        made.assign(entry);
        parenthesize(made);
        entry = made;
      }
      if (holdsZero(entry, "  0.00")) entry = {};
    } else if (holdsZero(entry, " 0.00")) {
      entry = formType == 1 ? " " : "";
    }
    views_.at(static_cast<size_t>(f.entry)) = entry;
  }
  makeNameLine();
}

void PrintEntries::makeNameLine() {
  nameLine_.assign(trimmed(views_[1]));
  nameLine_ += ' ';
  nameLine_ += trimmed(views_[2]);
}

EntryBuffer printEntries(int formType, const Record& index, const Record& form) {
  PrintEntries p;
  p.load(formType, index, form);
  EntryBuffer e(formType);
  for (int k = 1; k <= e.fieldCount(); ++k) e[k] = std::string(p[k]);
  return e;
}

void accumulateTotals(BoxTotals& totals, int formType, const Record& form) {
  constexpr uint64_t kW2Entries = entrySet({8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21});
  constexpr uint64_t kW2PEntries = entrySet({8, 10, 11, 12});
  const uint64_t entries = formType == 1 ? kW2Entries : formType == 2 ? kW2PEntries : 0;
  if (entries == 0) return;
  for (const Field& f : formLayout(formType).fields)
    if (f.entry > 0 && f.entry < 64 && (entries >> f.entry & 1) != 0) totals.add(f.entry, fieldBytes(form, f));
}

EntryBuffer subtotalEntries(int formType, const BoxTotals& totals, const Record& employer) {
  EntryBuffer e(formType);
  for (int k = 1; k <= e.fieldCount() && k <= BoxTotals::kEntries; ++k) {
    if (totals.isZero(k)) continue;
    const std::string text = totalText(totals.cents(k));
    e[k] = text.size() < 12 ? std::string(12 - text.size(), ' ') + text : text;
  }
  e[6] = std::string(employerText(employer, 11));
  e[7] = "100";
  return e;
}

void printForm(PrintJob& job, const PrintLayout& layout, const PrintEntries& entries, const Record& employer,
               int horizontalOffset) {
  for (int block = 0; block < layout.blocks; ++block) {
    if (block > 0) job.emptyLines(layout.blockGap);
    size_t next = 0;
    for (int line = 1; line <= layout.lines; ++line) {
      const size_t first = next;
      while (next < layout.items.size() && layout.items[next].line == line) ++next;
      const int copies = layout.copyShift != 0 ? 2 : 1;
      for (int copy = 0; copy < copies; ++copy)
        for (size_t i = first; i < next; ++i)
          printItem(job, layout, layout.items[i], entries, employer, horizontalOffset + copy * layout.copyShift);
      job.endLine();
    }
  }
}

}  // namespace formsmith
