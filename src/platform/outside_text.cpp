/*
 * A strict UTF-8 decoder steps through the text, and the quoting loop copies or escapes each piece
 * by the value decoded or the failure to decode.
 */
#include "platform/outside_text.h"

#include <cstdio>

namespace formsmith {

std::optional<char32_t> nextCodePoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return std::nullopt;
  // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  char32_t c = len == 1 ? b : b & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    const auto cont = static_cast<unsigned char>(s[i + k]);
    if ((cont >> 6) != 2) return std::nullopt;
    c = (c << 6) | (cont & 0x3F);
  }
  // Least value per length, so overlong forms fail: C0 AF decodes to 0x2F, below 0x80.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i += len;
  return c;
}

std::string visible(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const std::optional<char32_t> c = nextCodePoint(text, i);
    char escape[8] = "";
    if (!c) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[at]));
      // A failed decode leaves i in place, so stepping one byte here keeps the loop moving and
      // retries at the next byte.
      i = at + 1;
    } else if (*c < 0x20 || *c == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(*c));
    } else if (*c >= 0x80 && *c < 0xA0) {
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(*c));
    }
    if (escape[0] != '\0')
      out += escape;
    else
      out.append(text.substr(at, i - at));
  }
  return out;
}

}  // namespace formsmith
