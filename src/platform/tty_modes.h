#pragma once
// The terminal modes of the user's shell travel with the terminal when one program
// hands it over to the next (execHandOver): the next program starts in raw mode
// and must still put the shell's modes back when it ends.
#include <termios.h>

#include <optional>
#include <string>
#include <string_view>

namespace formsmith {

inline constexpr const char* kHandedOverModesVariable = "FORMSMITH_TTY_MODES";

std::string encodeModes(const termios& modes);
std::optional<termios> decodeModes(std::string_view text);

}  // namespace formsmith
