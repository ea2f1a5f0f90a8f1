#include "formgen/print/form_printing.h"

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

std::string employerText(const Record& employer, int entry) { return employer.field(kEmployerLayout, entry); }

std::string itemText(const PrintItem& item, const EntryBuffer& e, const Record& employer) {
  switch (item.source) {
    case PrintSource::kEntry: return e[item.entry];
    case PrintSource::kEmployer: return employerText(employer, item.entry);
    case PrintSource::kNameLine: return trimField(e[1]) + " " + trimField(e[2]);
    case PrintSource::kMark: break;
  }
  return {};
}

void printItem(PrintJob& job, const PrintLayout& layout, const PrintItem& item, const EntryBuffer& e,
               const Record& employer, int shift) {
  if (item.source == PrintSource::kMark) {
    const int column = markColumn(layout, item.column, static_cast<int>(leadingNumber(e[item.entry])));
    if (column != 0) job.printAt(shift + column, "X");
    return;
  }
  std::string text = itemText(item, e, employer);
  if (item.cut != 0 && static_cast<int>(text.size()) > item.cut) text.resize(static_cast<size_t>(item.cut));
  job.printAt(shift + item.column, text);
}

}  // namespace

EntryBuffer printEntries(int formType, const Record& index, const Record& form) {
  EntryBuffer e(formType);
  const RecordLayout& layout = formLayout(formType);
  for (int i = 1; i <= 5; ++i) e[i] = index.field(kRecipientLayout, i);
  for (int i = 6; i <= e.fieldCount(); ++i) {
    std::string& entry = e[i];
    entry = form.field(layout, i);
    if (formType == k1099B) {
      if (i >= 14 && i <= 17 && leadingNumber(entry) < 0) parenthesize(entry);
      if (entry.find("  0.00") != std::string::npos) entry.clear();
    } else if (entry.find(" 0.00") != std::string::npos) {
      entry = formType == 1 ? " " : "";
    }
  }
  return e;
}

void accumulateTotals(BoxTotals& totals, int formType, const Record& form) {
  static constexpr int kW2Entries[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21};
  static constexpr int kW2PEntries[] = {8, 10, 11, 12};
  std::span<const int> entries;
  if (formType == 1) entries = kW2Entries;
  else if (formType == 2) entries = kW2PEntries;
  const RecordLayout& layout = formLayout(formType);
  for (int k : entries) totals.add(k, form.field(layout, k));
}

EntryBuffer subtotalEntries(int formType, const BoxTotals& totals, const Record& employer) {
  EntryBuffer e(formType);
  for (int k = 1; k <= e.fieldCount() && k <= BoxTotals::kEntries; ++k) {
    if (totals.isZero(k)) continue;
    const std::string text = totalText(totals.cents(k));
    e[k] = text.size() < 12 ? std::string(12 - text.size(), ' ') + text : text;
  }
  e[6] = employerText(employer, 11);
  e[7] = "100";
  return e;
}

void printForm(PrintJob& job, const PrintLayout& layout, const EntryBuffer& entries, const Record& employer,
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
