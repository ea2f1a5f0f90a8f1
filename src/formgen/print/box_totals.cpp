#include "formgen/print/box_totals.h"

#include <cmath>
#include <stdexcept>

#include "settings/number_text.h"

namespace formsmith {

int BoxTotals::checked(int entry) {
  if (entry < 1 || entry > kEntries) throw std::out_of_range("Box Totals entry");
  return entry;
}

void BoxTotals::add(int entry, std::string_view amountText) { addCents(entry, amountCents(amountText)); }

int64_t amountCents(std::string_view amountText) {
  // The common stored form (blanks, an optional minus, digits, a point and two
  // decimals) is read exactly; anything else through the one number reading.
  size_t i = amountText.find_first_not_of(' ');
  if (i != std::string_view::npos) {
    const bool negative = amountText[i] == '-';
    if (negative) ++i;
    int64_t cents = 0;
    size_t digits = 0;
    while (i < amountText.size() && amountText[i] >= '0' && amountText[i] <= '9' && digits < 15) {
      cents = cents * 10 + (amountText[i++] - '0');
      ++digits;
    }
    const bool twoDecimals = i + 3 <= amountText.size() && amountText[i] == '.' && amountText[i + 1] >= '0' &&
                             amountText[i + 1] <= '9' && amountText[i + 2] >= '0' && amountText[i + 2] <= '9';
    if (twoDecimals && (i + 3 == amountText.size() || amountText.find_first_not_of(' ', i + 3) == std::string_view::npos)) {
      cents = cents * 100 + (amountText[i + 1] - '0') * 10 + (amountText[i + 2] - '0');
      return negative ? -cents : cents;
    }
  }
  return static_cast<int64_t>(std::llround(leadingNumber(amountText) * 100.0));
}

std::string totalText(int64_t cents) {
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  const uint64_t whole = magnitude / 100, fraction = magnitude % 100;
  std::string text = cents < 0 ? "-" : "";
  if (whole != 0) text += std::to_string(whole);
  text += '.';
  text += static_cast<char>('0' + fraction / 10);
  text += static_cast<char>('0' + fraction % 10);
  return text;
}

}  // namespace formsmith
