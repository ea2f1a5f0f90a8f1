#pragma once
// Key texts: an ordinary key is one character; an extended key is a zero byte
// followed by its scan code.
#include <optional>
#include <string>
#include <string_view>

namespace formsmith::keys {

using KeyText = std::string;

inline KeyText extended(int scan) { return KeyText{'\0', static_cast<char>(scan)}; }

inline const KeyText kF1 = extended(59), kF2 = extended(60), kF3 = extended(61), kF4 = extended(62), kF5 = extended(63),
                     kF6 = extended(64), kF7 = extended(65), kF8 = extended(66), kF9 = extended(67),
                     kF10 = extended(68);
inline const KeyText kUp = extended(72), kDown = extended(80), kLeft = extended(75), kRight = extended(77),
                     kPgUp = extended(73), kPgDn = extended(81), kHome = extended(71), kEnd = extended(79),
                     kIns = extended(82), kDel = extended(83);
inline const KeyText kEnter = "\r", kEsc = "\x1b", kBackspace = "\b", kTab = "\t";

inline bool isExtended(const KeyText& k) { return k.size() == 2 && k[0] == '\0'; }
// A one-character key of code 32 or above.
inline bool isPrintable(const KeyText& k) { return k.size() == 1 && static_cast<unsigned char>(k[0]) >= 32; }

// A readable name for a key text, for test failures and logs.
std::string describe(const KeyText& k);
// The key text of a name that describe() gives ("F1", "Up", "Enter", "Esc", ...);
// nothing for an unknown name.
std::optional<KeyText> fromName(std::string_view name);

}  // namespace formsmith::keys
