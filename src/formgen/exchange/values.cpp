/*
 * Turns stored field bytes into CSV text, and CSV text back into field bytes. On the way out the
 * appending functions do the work, and the two that return a string hand them an empty one. On the
 * way in a value is checked while it is converted, and the first thing found wrong ends the
 * conversion with a reason in place of a text. Nothing is kept between calls, so they may come in
 * any order.
 */
#include "formgen/exchange/values.h"

#include <cstdint>
#include <cstdio>

#include "formgen/store/record_layouts.h"
#include "platform/cp437.h"
#include "platform/outside_text.h"
#include "settings/number_text.h"

namespace formsmith {

std::string exportText(std::string_view stored) {
  std::string out;
  appendExportText(out, stored);
  return out;
}

void appendExportText(std::string& out, std::string_view stored) { cp437::appendUtf8(out, trimmedField(stored)); }

namespace {

// True for an empty view as well, so a caller that needs a digit has to check the length itself.
bool allDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// An amount as the amount editor leaves one, blanks aside: its number already
// written with two decimals, the form this file gives.
bool isPlainAmount(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  // The shortest plain amount has four characters, as 1.50, so whole is never empty below; .50
  // fails here and takes the number conversion instead.
  if (s.size() < 4 || s[s.size() - 3] != '.') return false;
  const std::string_view whole = s.substr(0, s.size() - 3);
  // 0.50 passes, but 012.00 does not: copied as it stands, it would keep its leading zero in the
  // CSV file.
  if (whole.size() > 1 && whole[0] == '0') return false;
  return allDigits(whole) && allDigits(s.substr(s.size() - 2));
}

}  // namespace

std::string exportAmount(std::string_view stored) {
  std::string out;
  appendExportAmount(out, stored);
  return out;
}

void appendExportAmount(std::string& out, std::string_view stored) {
  std::string_view text = stored;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  // A plain amount is copied digit for digit without passing through a double, so a long one loses
  // nothing to rounding. -0.00 has the plain form too, and is held back for the zero test below.
  if (isPlainAmount(text) && text != "-0.00") {
    out.append(text);
    return;
  }
  const double v = leadingNumber(stored);
  if (v == 0) {
    out.append("0.00");  // no "-0.00"
    return;
  }
  char number[64];
  std::snprintf(number, sizeof number, "%.2f", v);
  out.append(number);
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
  bytes.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0x20 && b < 0x7F) {  // plain ASCII, the most of every file
      bytes.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    // nextCodePoint moves i past the character, so its start is kept to quote its bytes in a
    // refusal.
    const size_t at = i;
    const std::optional<char32_t> c = nextCodePoint(utf8, i);
    if (!c) return refused("the text is not valid UTF-8");
    // The editor takes only characters from the blank up; the glyphs of the
    // control codes cannot be typed, so they are not taken either.
    if (*c < 0x20 || *c == 0x7F) return refused("a control character (" + codePointName(*c) + ") in a text");
    // A code below 0x20 is refused like a missing one, since it would put a control code into the
    // record.
    const std::optional<uint8_t> code = cp437::fromUnicode(*c);
    if (!code || *code < 0x20)
      return refused("\"" + visible(utf8.substr(at, i - at)) + "\" (" + codePointName(*c) +
                     ") is not a character of the PC character set");
    bytes.push_back(static_cast<char>(*code));
  }
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  // Counted after the conversion, at one byte a character: an e with an acute accent is two bytes
  // in UTF-8 but takes one of maxLength.
  if (static_cast<int>(bytes.size()) > maxLength)
    return refused("too long: " + std::to_string(bytes.size()) + " characters where the field holds " +
                   std::to_string(maxLength));
  return {std::move(bytes), ""};
}

// For example, "-0012.5" with a screenLength of 10 splits into a sign, whole "0012" and decimals
// "5"; whole becomes "12", length is 1 + 2 + 3 = 6, and four blanks go before "-12.50".
Imported importAmount(std::string_view value, int screenLength) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  const std::string_view original = value;
  bool negative = false;
  if (!value.empty() && value.front() == '-') {
    negative = true;
    value.remove_prefix(1);
  }
  const auto digitsFrom = [&](size_t from) {
    size_t to = from;
    while (to < value.size() && value[to] >= '0' && value[to] <= '9') ++to;
    return to;
  };
  size_t i = digitsFrom(0);
  std::string_view whole = value.substr(0, i), decimals;
  if (i < value.size() && value[i] == '.') {
    const size_t end = digitsFrom(i + 1);
    decimals = value.substr(i + 1, end - i - 1);
    i = end;
  }
  // One side of the point may be empty, so "5." gives 5.00 and ".5" gives 0.50. With both empty
  // only a blank value passes, as zero; "-" and "." are refused.
  const bool noDigits = whole.empty() && decimals.empty();
  if (i != value.size() || (noDigits && (negative || !original.empty())))
    return refused("\"" + visible(original) + "\" is not an amount (digits with at most two decimals, as 1234.50)");
  if (decimals.size() > 2) return refused("\"" + visible(original) + "\" has more than two decimals");
  const size_t firstDigit = whole.find_first_not_of('0');
  whole = firstDigit == std::string_view::npos ? std::string_view("0") : whole.substr(firstDigit);
  if (whole == "0" && decimals.find_first_not_of('0') == std::string_view::npos) negative = false;
  const size_t length = (negative ? 1 : 0) + whole.size() + 3;
  // Must come before the padding is worked out: the subtraction there is unsigned and would wrap
  // to a huge size.
  if (length > static_cast<size_t>(screenLength))
    return refused("\"" + visible(original) + "\" is too long: the field holds " + std::to_string(screenLength - 3) +
                   " characters before the decimal point");
  std::string text(static_cast<size_t>(screenLength) - length, ' ');
  if (negative) text.push_back('-');
  text.append(whole);
  text.push_back('.');
  text.append(decimals);
  // Cannot wrap, because more than two decimals were refused above.
  text.append(2 - decimals.size(), '0');
  return {std::move(text), ""};
}

}  // namespace formsmith
