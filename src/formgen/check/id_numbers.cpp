/*
 * Recognises identification numbers by comparing a text character by character with a fixed shape
 * and keeping only its digits. The never-issued checks then slice those digits by position, so
 * they must be given the nine digits, not the dashed text.
 */
#include "formgen/check/id_numbers.h"

namespace formsmith {

namespace {

// The digits of `id` when it is exactly `shape`, where 'd' stands for a digit.
std::optional<std::string> digitsOf(std::string_view id, std::string_view shape) {
  if (id.size() != shape.size()) return std::nullopt;
  std::string digits;
  for (size_t i = 0; i < id.size(); ++i) {
    const bool digit = id[i] >= '0' && id[i] <= '9';
    // A 'd' in the shape takes a digit and any other character only itself: "123-45-6789" yields
    // "123456789", while "12-3456789" fails on its length.
    if (shape[i] == 'd' ? !digit : id[i] != shape[i]) return std::nullopt;
    if (digit) digits += id[i];
  }
  return digits;
}

}  // namespace

std::optional<std::string> ssnDigits(std::string_view id) {
  if (auto d = digitsOf(id, "ddd-dd-dddd")) return d;
  return digitsOf(id, "ddddddddd");
}

std::optional<std::string> einDigits(std::string_view id) { return digitsOf(id, "dd-ddddddd"); }

std::string ssnNeverIssued(std::string_view digits) {
  const std::string_view area = digits.substr(0, 3), group = digits.substr(3, 2), serial = digits.substr(5, 4);
  // The first match is the one reported, so 000000000 gives "area 000" alone.
  if (area == "000") return "area 000";
  if (area == "666") return "area 666";
  if (area[0] == '9') return "area 900-999";
  if (group == "00") return "group 00";
  if (serial == "0000") return "serial 0000";
  return "";
}

std::string einNeverIssued(std::string_view digits) { return digits.substr(0, 2) == "00" ? "prefix 00" : ""; }

}  // namespace formsmith
