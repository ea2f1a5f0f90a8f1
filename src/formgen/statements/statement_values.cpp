/*
 * Turns one recipient's stored records into what a statement shows. valueText makes the text of a
 * value and isMarked decides its check box, both choosing by the value's kind; for the check box
 * kinds valueText gives an empty text. No state is kept between calls: each reads the records
 * passed to it.
 */
#include "formgen/statements/statement_values.h"

#include <array>
#include <cstdint>

#include "formgen/store/box_totals.h"
#include "formgen/store/record_layouts.h"
#include "formgen/store/record_views.h"

namespace formsmith {

namespace {

// Entries held by the Recipient Index record are read by its layout, the others by the form's own,
// so formType matters only for the latter.
std::string_view entryBytes(int formType, int entry, const StatementRecords& r) {
  if (inIndexRecord(entry)) return entryBytes(r.index, kRecipientLayout, entry);
  return entryBytes(r.form, formLayout(formType), entry);
}

std::string employerText(int entry, const StatementRecords& r) {
  return trimField(entryBytes(r.employer, kEmployerLayout, entry));
}

// The payer's three lines.
constexpr std::array<const Field*, 3> kPayerLines = {&employer::kName, &employer::kStreet, &employer::kCityStateZip};

}  // namespace

// The magnitude is taken in unsigned arithmetic, so even the lowest int64_t has one. -5 cents
// gives "0", then the digits 0 and 5: "-0.05", or "(0.05)" for a loss.
std::string amountText(int64_t cents, bool lossInParentheses) {
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  std::string digits = std::to_string(magnitude / 100) + "." + static_cast<char>('0' + magnitude / 10 % 10) +
                       static_cast<char>('0' + magnitude % 10);
  if (cents >= 0) return digits;
  return lossInParentheses ? "(" + digits + ")" : "-" + digits;
}

std::string valueText(int formType, const StatementValue& v, int part, const StatementRecords& r) {
  switch (v.shows) {
    case Shows::kAmount:
    case Shows::kLoss: {
      const int64_t cents = amountCents(entryBytes(formType, v.entry, r));
      return cents == 0 ? "" : amountText(cents, v.shows == Shows::kLoss);
    }
    case Shows::kText: return trimField(entryBytes(formType, v.entry, r));
    case Shows::kPercent: {
      const std::string t = trimField(entryBytes(formType, v.entry, r));
      return t.empty() ? t : t + "%";
    }
    case Shows::kName: {
      const IndexView index(r.index);
      const std::string first = trimField(index.firstName()), last = trimField(index.lastName());
      // The joining blank is added only between two names that are both there.
      return first.empty() || last.empty() ? first + last : first + " " + last;
    }
    case Shows::kEmployer: return employerText(v.entry, r);
    // Here part must be 0 to 2; at() throws for any other.
    case Shows::kPayer: return trimField(fieldBytes(r.employer, *kPayerLines.at(static_cast<size_t>(part))));
    default: return "";
  }
}

bool isMarked(int formType, const StatementValue& v, const StatementRecords& r) {
  const std::string_view marker = entryBytes(formType, v.entry, r);
  if (marker.empty()) return false;
  const char c = marker[0];
  // Only the first byte counts: '3' marks choice 3, while a blank, '0' or a letter marks none.
  if (v.shows == Shows::kChoice) return c >= '1' && c <= '9' && c - '0' == v.choice;
  return v.shows == Shows::kMark && c != ' ' && c != '\0';
}

}  // namespace formsmith
