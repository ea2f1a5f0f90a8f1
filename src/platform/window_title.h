#pragma once
// The terminal window's title: which program runs and where its Data Drive is,
// so that a prompt for a disk can be answered by looking at the title bar.
#include <string>
#include <string_view>

#include "platform/drives.h"

namespace formsmith {

// "FORMGEN - Data Drive A: /home/me/data": the drive's directory made absolute,
// whether or not it exists yet.
std::string dataDriveTitle(std::string_view program, char dataDrive, const Drives& drives);

// The sequence that sets the title (OSC 2), with every control character of the
// title replaced by "?", so that no directory name can send a sequence of its own.
std::string titleSequence(std::string_view title);

// Whether the terminal takes OSC 2: terminfo's XT flag or a status line (tsl), or
// a TERM of the xterm, tmux, screen or rxvt families.
bool terminalTakesTitle(std::string_view term, bool xtFlag, bool hasStatusLine);

}  // namespace formsmith
