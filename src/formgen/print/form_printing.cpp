#include "formgen/print/form_printing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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
inline std::string_view trimmed(std::string_view s) {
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
// say. A plain loop over the places its "." could stand: amount fields are short.
[[gnu::always_inline]] inline bool holdsZero(std::string_view text, std::string_view zero) {
  const size_t point = zero.size() - 3;  // where its "." is
  if (text.size() < zero.size()) return false;
  const size_t lastPoint = text.size() - 3;
  for (size_t p = point; p <= lastPoint; ++p) {
    // The point and the decimals first: they tell most texts apart from the zero.
    if (text[p] != '.' || text[p + 1] != '0' || text[p + 2] != '0') continue;
    size_t k = 0;
    while (k < point && text[p - point + k] == zero[k]) ++k;
    if (k == point) return true;
  }
  return false;
}

// How an entry's stored bytes become its printed text.
enum class EntryRule : unsigned char {
  kAsStored,     // entries 1-5
  kZeroIsBlank,  // a W-2 entry holding " 0.00" prints one blank
  kZeroIsEmpty,  // the same on the W-2P, 1099 and 1098 forms prints nothing
  k1099BZero,    // a 1099-B entry holding "  0.00" prints nothing
  k1099BAmount,  // the same, and a negative amount in parentheses (boxes 6 to 9)
};

EntryRule entryRule(int formType, int entry) {
  if (entry < 6) return EntryRule::kAsStored;
  if (formType == k1099B) return entry >= 14 && entry <= 17 ? EntryRule::k1099BAmount : EntryRule::k1099BZero;
  return formType == 1 ? EntryRule::kZeroIsBlank : EntryRule::kZeroIsEmpty;
}

// The 1099-B boxes 6 to 9: a negative amount in parentheses, then the zero rule.
std::string_view apply1099BAmountRule(std::string_view stored, std::string& made) {
  if (leadingNumber(stored) < 0) {
    made.assign(stored);
    parenthesize(made);
    stored = made;
  }
  return holdsZero(stored, "  0.00") ? std::string_view{} : stored;
}

// Inlined into the print loop, which applies it to most values of every form.
[[gnu::always_inline]] inline std::string_view applyRule(EntryRule rule, std::string_view stored, std::string& made) {
  switch (rule) {
    case EntryRule::kAsStored: return stored;
    case EntryRule::kZeroIsBlank: return holdsZero(stored, " 0.00") ? " " : stored;
    case EntryRule::kZeroIsEmpty: return holdsZero(stored, " 0.00") ? std::string_view{} : stored;
    case EntryRule::k1099BZero: return holdsZero(stored, "  0.00") ? std::string_view{} : stored;
    case EntryRule::k1099BAmount: return apply1099BAmountRule(stored, made);
  }
  return stored;
}

// An item's text on the line: the "X" of a check box at the column its marker
// gives, any other text at its column.
void placeItem(PrintJob& job, const PrintLayout& layout, const PrintItem& item, std::string_view text, int shift) {
  if (item.source == PrintSource::kMark) {
    const int column = markColumn(layout, item.column, static_cast<int>(leadingNumber(text)));
    if (column != 0) job.printAt(shift + column, "X");
    return;
  }
  if (item.cut != 0) text = text.substr(0, static_cast<size_t>(item.cut));
  job.printAt(shift + item.column, text);
}

void printItem(PrintJob& job, const PrintLayout& layout, const PrintItem& item, const PrintEntries& e,
               const Record& employer, int shift) {
  std::string_view text;
  switch (item.source) {
    case PrintSource::kMark:
    case PrintSource::kEntry: text = e[item.entry]; break;
    case PrintSource::kEmployer: text = employerText(employer, item.entry); break;
    case PrintSource::kNameLine: text = e.nameLine(); break;
  }
  placeItem(job, layout, item, text, shift);
}

void joinName(std::string_view first, std::string_view last, std::string& line) {
  line.assign(trimmed(first));
  line += ' ';
  line += trimmed(last);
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
  for (const Field& f : formLayout(formType).fields)
    if (f.entry >= 6)
      views_.at(static_cast<size_t>(f.entry)) =
          printedEntry(formType, f.entry, fieldBytes(form, f), made_.at(static_cast<size_t>(f.entry)));
  makeNameLine();
}

void PrintEntries::makeNameLine() { joinName(views_[1], views_[2], nameLine_); }

std::string_view printedEntry(int formType, int entry, std::string_view stored, std::string& made) {
  return applyRule(entryRule(formType, entry), stored, made);
}

EntryBuffer printEntries(int formType, const Record& index, const Record& form) {
  PrintEntries p;
  p.load(formType, index, form);
  EntryBuffer e(formType);
  for (int k = 1; k <= e.fieldCount(); ++k) e[k] = std::string(p[k]);
  return e;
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

namespace {

// A copy of a few bytes without a call: every text of a form is short.
inline void copyShort(char* to, const char* from, size_t n) {
  if (n >= 16) {
    for (size_t i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

}  // namespace

FormPlan::FormPlan(int formType, const PrintLayout& layout, const Record& employer, int horizontalOffset)
    : formType_(formType), layout_(layout), employer_(employer) {
  const int copies = layout.copyShift != 0 ? 2 : 1;
  const auto emptyLine = [this] {
    lines_.push_back({patterns_.size(), 0, values_.size(), 0, fills_.size(), 0, false, false, 2});
  };
  for (int block = 0; block < layout.blocks; ++block) {
    if (block > 0)
      for (int k = 0; k < layout.blockGap; ++k) emptyLine();
    size_t next = 0;
    for (int lineNumber = 1; lineNumber <= layout.lines; ++lineNumber) {
      const size_t first = next;
      while (next < layout.items.size() && layout.items[next].line == lineNumber) ++next;
      Line line{patterns_.size(), 0, values_.size(), 0, fills_.size(), 0, false, false, 2};
      // Each value at its column and at its longest, as printAt would place them:
      // a line is patterned when no value can start before the end of the one
      // before it.
      std::string pattern;
      std::vector<Fill> fills;
      int position = 1;
      for (int copy = 0; copy < copies; ++copy) {
        for (size_t i = first; i < next; ++i) {
          const PrintItem& item = layout.items[i];
          Value v{&item, nullptr, horizontalOffset + copy * layout.copyShift, From::kForm};
          Fill fill{0, 0, 0, From::kForm, static_cast<unsigned char>(EntryRule::kAsStored)};
          size_t longest = 0;
          std::string_view fixed;
          if (item.source == PrintSource::kEmployer) {
            v.from = From::kEmployer;
            fixed = employerText(employer, item.entry);
            longest = fixed.size();
          } else if (item.source == PrintSource::kNameLine) {
            v.from = From::kNameLine;
            longest = static_cast<size_t>(recipient::kFirstNameWidth + 1 + recipient::kLastNameWidth);
            if (item.cut != 0) line.itemByItem = true;
          } else {
            v.from = item.entry <= 5 ? From::kIndex : From::kForm;
            v.field = (v.from == From::kIndex ? kRecipientLayout : formLayout(formType)).byEntry(item.entry);
            const EntryRule rule = entryRule(formType, item.entry);
            fill.rule = static_cast<unsigned char>(rule);
            if (v.field) {
              longest = static_cast<size_t>(v.field->width);
              fill.offset = static_cast<uint16_t>(v.field->offset);
            } else {
              line.itemByItem = true;
            }
            // A cut of a text the rules may change is left to item-by-item printing.
            if (item.cut != 0 && rule != EntryRule::kAsStored) line.itemByItem = true;
          }
          if (item.cut != 0) {
            longest = std::min(longest, static_cast<size_t>(item.cut));
            fixed = fixed.substr(0, std::min(fixed.size(), longest));
          }
          fill.width = static_cast<uint16_t>(longest);
          const int column = std::max(1, v.shift + item.column);
          if (item.source == PrintSource::kMark || column < position) line.itemByItem = true;
          position = column + static_cast<int>(longest);
          fill.at = static_cast<uint16_t>(std::min(column - 1, 0xffff));
          if (column > 0xffff) line.itemByItem = true;
          pattern.resize(fill.at, ' ');
          pattern += fixed;  // the employer's texts are the same on every form
          line.endsWithValue = item.source != PrintSource::kEmployer;
          line.most = static_cast<size_t>(position - 1) + 2;
          values_.push_back(v);
          fill.from = v.from;
          if (v.from != From::kEmployer) fills.push_back(fill);
        }
      }
      // A line longer than a job can hold in one piece goes item by item too.
      if (line.most > size_t{1} << 15) line.itemByItem = true;
      line.valueCount = values_.size() - line.values;
      if (!line.itemByItem) {
        line.patternLength = pattern.size();
        patterns_ += pattern;
        fills_.insert(fills_.end(), fills.begin(), fills.end());
        line.fillCount = fills.size();
      }
      lines_.push_back(line);
    }
  }
  // Patterned lines in a row, up to 32 KiB of them, share one piece of buffer.
  for (size_t k = 0; k < lines_.size();) {
    if (lines_[k].itemByItem) {
      ++k;
      continue;
    }
    size_t e = k, most = 0;
    while (e < lines_.size() && !lines_[e].itemByItem && most + lines_[e].most <= size_t{1} << 15)
      most += lines_[e++].most;
    // Every line of the run knows the rest of it: a run entered part way (the
    // print position was not 1 at its first line) goes on from there.
    for (; k < e; ++k) {
      lines_[k].run = e - k;
      lines_[k].runMost = most;
      most -= lines_[k].most;
    }
  }
}

std::string_view FormPlan::text(const Value& v) {
  const PrintItem& item = *v.item;
  switch (v.from) {
    case From::kEmployer: return employerText(employer_, item.entry);
    case From::kNameLine:
      joinName(index_.substr(recipient::kFirstName, recipient::kFirstNameWidth),
               index_.substr(recipient::kLastName, recipient::kLastNameWidth), nameLine_);
      return nameLine_;
    case From::kIndex:
    case From::kForm: break;
  }
  if (!v.field) return {};
  const std::string_view stored = (v.from == From::kIndex ? index_ : form_)
                                      .substr(static_cast<size_t>(v.field->offset), static_cast<size_t>(v.field->width));
  return printedEntry(formType_, item.entry, stored, made_);
}

void FormPlan::printItemByItem(PrintJob& job, const Line& line) {
  for (size_t i = line.values; i < line.values + line.valueCount; ++i)
    placeItem(job, layout_, *values_[i].item, text(values_[i]), values_[i].shift);
  job.endLine();
}

void FormPlan::print(PrintJob& job, std::string_view index, std::string_view form) {
  if (index.size() < static_cast<size_t>(kRecipientLayout.length) ||
      form.size() < static_cast<size_t>(formLayout(formType_).length))
    throw std::out_of_range("record bytes");
  index_ = index;
  form_ = form;
  for (size_t k = 0; k < lines_.size();) {
    const Line& first = lines_[k];
    if (first.itemByItem || job.position() != 1) {
      printItemByItem(job, first);
      ++k;
      continue;
    }
    char* const start = job.room(first.runMost);
    char* out = start;
    for (const size_t end = k + first.run; k < end; ++k) out = layOut(lines_[k], out, index, form);
    job.addLines(static_cast<size_t>(out - start));
  }
}

char* FormPlan::layOut(const Line& line, char* out, std::string_view index, std::string_view form) {
  copyShort(out, patterns_.data() + line.pattern, line.patternLength);
  size_t end = line.patternLength;
  const char* const bytes[] = {index.data(), form.data()};  // by From::kIndex, From::kForm
  for (const Fill* f = fills_.data() + line.fills, *last = f + line.fillCount; f != last; ++f) {
    if (f->from == From::kNameLine) {
      const std::string_view firstName = trimmed(index.substr(recipient::kFirstName, recipient::kFirstNameWidth));
      const std::string_view lastName = trimmed(index.substr(recipient::kLastName, recipient::kLastNameWidth));
      char* to = out + f->at;
      copyShort(to, firstName.data(), firstName.size());
      to[firstName.size()] = ' ';
      copyShort(to + firstName.size() + 1, lastName.data(), lastName.size());
      end = f->at + firstName.size() + 1 + lastName.size();
      continue;
    }
    const char* from = bytes[static_cast<size_t>(f->from)] + f->offset;
    size_t n = f->width;
    if (f->rule != static_cast<unsigned char>(EntryRule::kAsStored)) {
      const std::string_view t = applyRule(static_cast<EntryRule>(f->rule), {from, n}, made_);
      from = t.data();
      n = t.size();
    }
    copyShort(out + f->at, from, n);
    end = f->at + n;
  }
  if (!line.endsWithValue) end = line.patternLength;
  out[end] = '\r';
  out[end + 1] = '\n';
  return out + end + 2;
}

}  // namespace formsmith
