/*
 * Turns amount texts into whole cents, sums them by entry and writes a sum back as text.
 * BoxTotals::add goes through amountCents, while totalText takes the cents of a finished sum.
 */
#include "formgen/print/box_totals.h"

#include <cmath>
#include <stdexcept>

#include "settings/number_text.h"

namespace formsmith {

int BoxTotals::checked(int entry) {
  // The array also has a slot 0, which at() alone would accept.
  if (entry < 1 || entry > kEntries) throw std::out_of_range("Box Totals entry");
  return entry;
}

void BoxTotals::add(int entry, std::string_view amountText) { addCents(entry, amountCents(amountText)); }

int64_t amountCents(std::string_view amountText) {
  // The common stored form (blanks, an optional minus, digits, a point and two
  // decimals, blanks) is read exactly in one pass; anything else through the one
  // number reading.
  const char* p = amountText.data();
  const char* const end = p + amountText.size();
  const auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
  while (p != end && *p == ' ') ++p;
  if (p != end) {
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* const digits = p;
    // Stopping at 15 digits leaves room in int64_t for the two decimals; a 16th digit stands where
    // the point must be, so such a text goes to leadingNumber.
    int64_t cents = 0;
    while (p != end && digit(*p) && p - digits < 15) cents = cents * 10 + (*p++ - '0');
    if (end - p >= 3 && p[0] == '.' && digit(p[1]) && digit(p[2])) {
      const char* rest = p + 3;
      while (rest != end && *rest == ' ') ++rest;
      if (rest == end) {
        cents = cents * 100 + (p[1] - '0') * 10 + (p[2] - '0');
        return negative ? -cents : cents;
      }
    }
  }
  return static_cast<int64_t>(std::llround(leadingNumber(amountText) * 100.0));
}

std::string totalText(int64_t cents) {
  // Negating as unsigned keeps the smallest int64_t from overflowing.
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  const uint64_t whole = magnitude / 100, fraction = magnitude % 100;
  std::string text = cents < 0 ? "-" : "";
  // A whole part of 0 is left out: -5 cents gives "-.05".
  if (whole != 0) text += std::to_string(whole);
  text += '.';
  text += static_cast<char>('0' + fraction / 10);
  text += static_cast<char>('0' + fraction % 10);
  return text;
}

}  // namespace formsmith
