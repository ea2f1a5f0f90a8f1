#pragma once
// Texts that come from outside the program: cells, headers, file and directory
// names. They are read as UTF-8 and, wherever a message quotes one, shown with
// every control character as an escape, so that a file cannot retitle, clear or
// reprogram the terminal that reads the message.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace formsmith {

// The code point of the well-formed UTF-8 sequence at s[i], with i moved past
// it; nothing (and i unchanged) for anything else.
std::optional<char32_t> nextCodePoint(std::string_view s, size_t& i);

// The text with C0 controls, DEL and bytes that are not UTF-8 as \xNN, and C1
// controls (U+0080 .. U+009F, the CSI U+009B among them) as \u0080 .. \u009F.
// Everything else, UTF-8 beyond them included, stays as it is.
std::string visible(std::string_view text);

}  // namespace formsmith
