/*
 * Turns amount texts into whole cents for summing, and finished sums back into text.
 */
#include "formgen/store/box_totals.h"

#include <cmath>
#include <stdexcept>

#include "settings/number_text.h"

namespace formsmith {

void BoxTotals::outOfRange() { throw std::out_of_range("Box Totals entry"); }

void BoxTotals::add(int entry, std::string_view amountText) { addCents(entry, amountCents(amountText)); }

int64_t otherAmountCents(std::string_view amountText) {
  // Rounded, not truncated: 0.29 * 100.0 falls just below 29 in a double and would lose a cent.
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
