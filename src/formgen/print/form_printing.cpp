#include "formgen/print/form_printing.h"

#include <algorithm>

#include "formgen/store/catalogue.h"
#include "settings/number_text.h"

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

// Whether `text` holds `blanks` blanks and "0.00" anywhere: a plain loop over
// the places its point could stand, which for the short fields of a form costs
// less than a search for its first blank through an amount's padding.
bool holdsZero(std::string_view text, size_t blanks) {
  const char* s = text.data();
  for (size_t p = blanks + 1; p + 2 < text.size(); ++p) {
    if (s[p] != '.' || s[p + 1] != '0' || s[p + 2] != '0' || s[p - 1] != '0') continue;
    size_t k = 2;
    while (k <= blanks + 1 && s[p - k] == ' ') ++k;
    if (k > blanks + 1) return true;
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
  if (formType == k1099B) return isProfitOrLoss(formType, entry) ? EntryRule::k1099BAmount : EntryRule::k1099BZero;
  return formType == 1 ? EntryRule::kZeroIsBlank : EntryRule::kZeroIsEmpty;
}

// The 1099-B boxes 6 to 9: a negative amount in parentheses, then the zero rule.
std::string_view apply1099BAmountRule(std::string_view stored, std::string& made) {
  if (leadingNumber(stored) < 0) {
    made.assign(stored);
    parenthesize(made);
    stored = made;
  }
  return holdsZero(stored, 2) ? std::string_view{} : stored;
}

std::string_view applyRule(EntryRule rule, std::string_view stored, std::string& made) {
  switch (rule) {
    case EntryRule::kAsStored: return stored;
    case EntryRule::kZeroIsBlank: return holdsZero(stored, 1) ? " " : stored;
    case EntryRule::kZeroIsEmpty: return holdsZero(stored, 1) ? std::string_view{} : stored;
    case EntryRule::k1099BZero: return holdsZero(stored, 2) ? std::string_view{} : stored;
    case EntryRule::k1099BAmount: return apply1099BAmountRule(stored, made);
  }
  return stored;
}

void joinName(std::string_view first, std::string_view last, std::string& line) {
  line.assign(trimmedField(first));
  line += ' ';
  line += trimmedField(last);
}

}  // namespace

PrintEntries::PrintEntries(const EntryBuffer& e) {
  for (int k = 1; k <= e.fieldCount(); ++k) views_.at(static_cast<size_t>(k)) = e[k];
  makeNameLine();
}

void PrintEntries::load(int formType, std::string_view index, std::string_view form) {
  views_.fill({});
  for (const Field& f : kRecipientLayout.fields)
    if (f.entry >= 1 && f.entry <= 5) views_[static_cast<size_t>(f.entry)] = fieldBytes(index, f);
  for (const Field& f : formLayout(formType).fields)
    if (f.entry >= 6)
      views_[static_cast<size_t>(f.entry)] =
          printedEntry(formType, f.entry, fieldBytes(form, f), made_[static_cast<size_t>(f.entry)]);
  makeNameLine();
}

void PrintEntries::makeNameLine() { joinName(views_[1], views_[2], nameLine_); }

std::string_view printedEntry(int formType, int entry, std::string_view stored, std::string& made) {
  return applyRule(entryRule(formType, entry), stored, made);
}

EntryBuffer printEntries(int formType, const Record& index, const Record& form) {
  PrintEntries p;
  p.load(formType, index.bytes(), form.bytes());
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
  e[6] = std::string(employer.text(employer::kControlNumber));
  e[7] = "100";
  return e;
}

void printForm(PrintJob& job, const PrintLayout& layout, const PrintEntries& entries, const Record& employer,
               int horizontalOffset) {
  printItems(job, layout, {.entries = &entries, .employer = employer.bytes()}, horizontalOffset);
}

}  // namespace formsmith
