#include "formgen/print/number_pictures.h"

#include "formgen/store/box_totals.h"

namespace formsmith {

namespace {
std::string fitted(std::string text, int width) {
  if (static_cast<int>(text.size()) > width) return "%" + text;
  return std::string(width - text.size(), ' ') + text;
}
}  // namespace

std::string transmittalTotalText(int64_t cents) {
  if (cents == 0) return "";
  return fitted(totalText(cents), 13);
}

std::string amountPicture(int64_t cents, int width) {
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  const uint64_t fraction = magnitude % 100;
  std::string text = (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
                     static_cast<char>('0' + fraction / 10) + static_cast<char>('0' + fraction % 10);
  return fitted(std::move(text), width);
}

std::string countPicture(long value, int width) { return fitted(std::to_string(value), width); }

}  // namespace formsmith
