#include "formgen/store/box_totals.h"

#include <cmath>

#include "platform/dos_error.h"
#include "settings/number_text.h"

namespace formsmith {

void BoxTotals::outOfRange(int entry) {
  throw DosError(dos::kSubscriptOutOfRange, "Box Totals entry " + std::to_string(entry));
}

void BoxTotals::add(int entry, std::string_view amountText) { addCents(entry, amountCents(amountText)); }

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Blanks skipped one by one: a search for what is not a blank asks memchr once a byte.
size_t blanksAt(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && s[n] == ' ') ++n;
  return n;
}
bool allBlanks(std::string_view s) { return blanksAt(s) == s.size(); }
// More whole digits than any amount field holds go to the number reading.
constexpr size_t kMostWholeDigits = 15;
}  // namespace

int64_t amountCents(std::string_view amountText) {
  std::string_view s = amountText;
  const size_t start = blanksAt(s);
  if (start == s.size()) return 0;  // an empty box
  s.remove_prefix(start);
  const bool negative = s.front() == '-';
  if (negative) s.remove_prefix(1);
  int64_t cents = 0;
  size_t digits = 0;
  while (digits < s.size() && digits < kMostWholeDigits && isDigit(s[digits])) cents = cents * 10 + (s[digits++] - '0');
  s.remove_prefix(digits);
  if (s.size() >= 3 && s[0] == '.' && isDigit(s[1]) && isDigit(s[2]) && allBlanks(s.substr(3))) {
    cents = cents * 100 + (s[1] - '0') * 10 + (s[2] - '0');
    return negative ? -cents : cents;
  }
  return static_cast<int64_t>(std::llround(leadingNumber(amountText) * 100.0));
}

std::string totalText(int64_t cents) {
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  const uint64_t whole = magnitude / 100, fraction = magnitude % 100;
  std::string text = cents < 0 ? "-" : "";
  // 50 cents leaves whole at 0 and gives ".50"; -50 gives "-.50".
  if (whole != 0) text += std::to_string(whole);
  text += '.';
  text += static_cast<char>('0' + fraction / 10);
  text += static_cast<char>('0' + fraction % 10);
  return text;
}

}  // namespace formsmith
