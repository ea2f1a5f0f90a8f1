#pragma once
// The byte sequences a terminal sends for the function and cursor keys, and the
// key texts they stand for.
#include <functional>
#include <map>
#include <string>

#include "platform/keys.h"

namespace formsmith {

using KeySequences = std::map<std::string, keys::KeyText>;

// Looks up a terminfo string capability by name ("kf1", "kcuu1", ...); empty when
// the terminal has none.
using TerminfoLookup = std::function<std::string(const char* capName)>;

// The terminal's own key strings, completed by the sequences that xterm, tmux,
// screen and the Linux console send whatever their terminfo entry says.
// Where both name a sequence, terminfo wins.
KeySequences keySequences(const TerminfoLookup& terminfo);

// The same for a terminal we know nothing about.
KeySequences commonKeySequences();

}  // namespace formsmith
