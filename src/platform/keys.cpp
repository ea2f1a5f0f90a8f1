/*
 * One scan-code table serves both directions: describe() looks a code up in it, and fromName()
 * searches it for a name and rebuilds the two-byte key text.
 */
#include "platform/keys.h"

#include <map>

namespace formsmith::keys {

namespace {
const std::map<int, const char*>& scanNames() {
  // clang-format off
  static const std::map<int, const char*> names = {
      {59, "F1"}, {60, "F2"}, {61, "F3"}, {62, "F4"}, {63, "F5"}, {64, "F6"}, {65, "F7"},
      {66, "F8"}, {67, "F9"}, {68, "F10"}, {71, "Home"}, {72, "Up"}, {73, "PgUp"},
      {75, "Left"}, {77, "Right"}, {79, "End"}, {80, "Down"}, {81, "PgDn"}, {82, "Ins"},
      {83, "Del"}};
  // clang-format on
  return names;
}
}  // namespace

std::optional<KeyText> fromName(std::string_view name) {
  for (const auto& [scan, n] : scanNames())
    if (name == n) return extended(scan);
  if (name == "Enter") return kEnter;
  if (name == "Esc") return kEsc;
  if (name == "Backspace") return kBackspace;
  if (name == "Tab") return kTab;
  // A single character stands for itself; an empty name or a longer unknown one gives nothing.
  if (name.size() == 1) return KeyText(name);
  return std::nullopt;
}

std::string describe(const KeyText& k) {
  const auto& names = scanNames();
  if (isExtended(k)) {
    // Through unsigned char, so that a scan code of 128 or more does not turn negative where char
    // is signed.
    auto it = names.find(static_cast<unsigned char>(k[1]));
    return it != names.end() ? it->second : "scan " + std::to_string(static_cast<unsigned char>(k[1]));
  }
  if (k == kEnter) return "Enter";
  if (k == kEsc) return "Esc";
  if (k == kBackspace) return "Backspace";
  // Control codes in caret form: 3 + 64 = 67 gives "^C".
  if (k.size() == 1 && static_cast<unsigned char>(k[0]) < 32) return "^" + std::string(1, char(k[0] + 64));
  return k;
}

}  // namespace formsmith::keys
