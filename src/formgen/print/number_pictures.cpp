/*
 * Pads number texts on the left to a given width and puts "%" before one too wide; two functions
 * share fitted for this, while amountPicture builds and places its own digits.
 */
#include "formgen/print/number_pictures.h"

#include <algorithm>
#include <iterator>

#include "formgen/store/box_totals.h"

namespace formsmith {

namespace {
std::string fitted(const std::string& text, int width) {
  if (static_cast<int>(text.size()) > width) return "%" + text;
  // The width test must come first: this subtraction is unsigned and would wrap for a longer text.
  return std::string(width - text.size(), ' ') + text;
}
}  // namespace

std::string transmittalTotalText(int64_t cents) {
  if (cents == 0) return "";
  return fitted(totalText(cents), 13);
}

std::string amountPicture(int64_t cents, int width) {
  // Written from the right into a buffer: a summary line has a dozen of these.
  char digits[32];
  char* p = std::end(digits);
  // Negating after the cast to unsigned also holds for the lowest int64_t, where -cents would
  // overflow.
  uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  *--p = static_cast<char>('0' + magnitude % 10);
  *--p = static_cast<char>('0' + magnitude / 10 % 10);
  *--p = '.';
  magnitude /= 100;
  // Runs at least once, so 5 cents gives "0.05".
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (cents < 0) *--p = '-';
  const auto length = static_cast<int>(std::end(digits) - p);
  if (length > width) return "%" + std::string(p, static_cast<size_t>(length));
  std::string text(static_cast<size_t>(width), ' ');
  std::copy(p, std::end(digits), text.end() - length);
  return text;
}

std::string countPicture(long value, int width) { return fitted(std::to_string(value), width); }

}  // namespace formsmith
