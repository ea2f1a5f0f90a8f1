#include "formgen/exchange/values.h"

#include <cstdint>
#include <cstdio>

#include "formgen/exchange/outside_text.h"
#include "formgen/store/record_layouts.h"
#include "platform/cp437.h"
#include "settings/number_text.h"

namespace formsmith {

std::string exportText(std::string_view stored) { return cp437::toUtf8(trimField(stored)); }

std::string exportAmount(std::string_view stored) {
  const double v = leadingNumber(stored);
  if (v == 0) return "0.00";  // no "-0.00"
  char out[64];
  std::snprintf(out, sizeof out, "%.2f", v);
  return out;
}

namespace {

std::string codePointName(char32_t c) {
  char out[16];
  std::snprintf(out, sizeof out, "U+%04X", static_cast<unsigned>(c));
  return out;
}

Imported refused(std::string reason) { return {"", std::move(reason)}; }

}  // namespace

Imported importText(std::string_view utf8, int maxLength) {
  std::string bytes;
  for (size_t i = 0; i < utf8.size();) {
    const size_t at = i;
    const std::optional<char32_t> c = nextCodePoint(utf8, i);
    if (!c) return refused("the text is not valid UTF-8");
    // The editor takes only characters from the blank up; the glyphs of the
    // control codes cannot be typed, so they are not taken either.
    if (*c < 0x20 || *c == 0x7F) return refused("a control character (" + codePointName(*c) + ") in a text");
    if (*c < 0x80) {
      bytes.push_back(static_cast<char>(*c));
      continue;
    }
    const std::optional<uint8_t> code = cp437::fromUnicode(*c);
    if (!code || *code < 0x20)
      return refused("\"" + visible(utf8.substr(at, i - at)) + "\" (" + codePointName(*c) +
                     ") is not a character of the PC character set");
    bytes.push_back(static_cast<char>(*code));
  }
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  if (static_cast<int>(bytes.size()) > maxLength)
    return refused("too long: " + std::to_string(bytes.size()) + " characters where the field holds " +
                   std::to_string(maxLength));
  return {bytes, ""};
}

Imported importAmount(std::string_view value, int screenLength) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  const std::string original(value);
  bool negative = false;
  if (!value.empty() && value.front() == '-') {
    negative = true;
    value.remove_prefix(1);
  }
  std::string whole, decimals;
  size_t i = 0;
  while (i < value.size() && value[i] >= '0' && value[i] <= '9') whole.push_back(value[i++]);
  if (i < value.size() && value[i] == '.') {
    ++i;
    while (i < value.size() && value[i] >= '0' && value[i] <= '9') decimals.push_back(value[i++]);
  }
  const bool noDigits = whole.empty() && decimals.empty();
  if (i != value.size() || (noDigits && (negative || !original.empty())))
    return refused("\"" + visible(original) + "\" is not an amount (digits with at most two decimals, as 1234.50)");
  if (decimals.size() > 2) return refused("\"" + visible(original) + "\" has more than two decimals");
  decimals.resize(2, '0');
  const size_t firstDigit = whole.find_first_not_of('0');
  whole = firstDigit == std::string::npos ? "0" : whole.substr(firstDigit);
  if (whole == "0" && decimals == "00") negative = false;
  const std::string text = (negative ? "-" : "") + whole + "." + decimals;
  const int room = screenLength - 3;
  if (static_cast<int>(text.size()) > screenLength)
    return refused("\"" + visible(original) + "\" is too long: the field holds " + std::to_string(room) +
                   " characters before the decimal point");
  return {std::string(static_cast<size_t>(screenLength) - text.size(), ' ') + text, ""};
}

}  // namespace formsmith
