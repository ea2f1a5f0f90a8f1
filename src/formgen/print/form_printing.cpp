#include "formgen/print/form_printing.h"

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
std::string_view fieldBytes(const Record& r, const RecordLayout& layout, int entry) {
  const Field* f = layout.byEntry(entry);
  if (!f) throw std::out_of_range("field entry");
  return fieldBytes(r, *f);
}
std::string_view employerText(const Record& employer, int entry) { return fieldBytes(employer, kEmployerLayout, entry); }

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

}  // namespace

PrintEntries::PrintEntries(const EntryBuffer& e) {
  for (int k = 1; k <= e.fieldCount(); ++k) views_.at(static_cast<size_t>(k)) = e[k];
  makeNameLine();
}

void PrintEntries::load(int formType, const Record& index, const Record& form) {
  views_.fill({});
  for (int i = 1; i <= 5; ++i) views_[static_cast<size_t>(i)] = fieldBytes(index, kRecipientLayout, i);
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
      if (entry.find("  0.00") != std::string_view::npos) entry = {};
    } else if (entry.find(" 0.00") != std::string_view::npos) {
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
  static constexpr int kW2Entries[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21};
  static constexpr int kW2PEntries[] = {8, 10, 11, 12};
  std::span<const int> entries;
  if (formType == 1) entries = kW2Entries;
  else if (formType == 2) entries = kW2PEntries;
  const RecordLayout& layout = formLayout(formType);
  for (int k : entries) totals.add(k, fieldBytes(form, layout, k));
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
