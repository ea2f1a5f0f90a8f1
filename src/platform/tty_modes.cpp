#include "platform/tty_modes.h"

#include <cstring>

namespace formsmith {

// The same program on the same machine reads it back, so the structure's bytes
// in hexadecimal are a faithful form.
std::string encodeModes(const termios& modes) {
  static constexpr char kHex[] = "0123456789abcdef";
  unsigned char raw[sizeof(termios)];
  std::memcpy(raw, &modes, sizeof raw);
  std::string text;
  for (unsigned char b : raw) {
    text.push_back(kHex[b >> 4]);
    text.push_back(kHex[b & 15]);
  }
  return text;
}

std::optional<termios> decodeModes(std::string_view text) {
  if (text.size() != 2 * sizeof(termios)) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  unsigned char raw[sizeof(termios)];
  for (size_t i = 0; i < sizeof raw; ++i) {
    int hi = nibble(text[2 * i]), lo = nibble(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    raw[i] = static_cast<unsigned char>(hi << 4 | lo);
  }
  termios modes;
  std::memcpy(&modes, raw, sizeof modes);
  return modes;
}

}  // namespace formsmith
