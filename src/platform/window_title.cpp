/*
 * Builds the window title and wraps it in the escape sequence that sets it, and tells from the
 * terminal's description whether to send one.
 */
#include "platform/window_title.h"

namespace formsmith {

std::string dataDriveTitle(std::string_view program, char dataDrive, const Drives& drives) {
  // Only a to z are shifted: 'b' (98) becomes 'B' (66).
  if (dataDrive >= 'a' && dataDrive <= 'z') dataDrive = static_cast<char>(dataDrive - 32);
  return std::string(program) + " - Data Drive " + dataDrive + ": " + drives.shownDirectory(dataDrive);
}

std::string titleSequence(std::string_view title) {
  std::string out = "\x1b]2;";
  for (size_t i = 0; i < title.size(); ++i) {
    auto b = static_cast<unsigned char>(title[i]);
    // C0, DEL, and the C1 controls as UTF-8 (C2 80 .. C2 9F), which some
    // terminals obey even there.
    if (b < 0x20 || b == 0x7f) {
      out.push_back('?');
    } else if (b == 0xc2 && i + 1 < title.size() && static_cast<unsigned char>(title[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(title[i + 1]) <= 0x9f) {
      out.push_back('?');
      // Both bytes of the control become one "?". Other letters keep their second byte, so C3 9B
      // passes unchanged.
      ++i;
    } else {
      out.push_back(static_cast<char>(b));
    }
  }
  out.push_back('\a');
  return out;
}

bool terminalTakesTitle(std::string_view term, bool xtFlag, bool hasStatusLine) {
  if (xtFlag || hasStatusLine) return true;
  // Matched as a prefix, so that "xterm-256color" counts as xterm.
  for (std::string_view family : {"xterm", "tmux", "screen", "rxvt"})
    if (term.substr(0, family.size()) == family) return true;
  return false;
}

}  // namespace formsmith
