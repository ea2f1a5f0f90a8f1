#pragma once
// The real terminal: sets it up, runs a program body on it, and restores it on
// every way out (return, EndOfRun, an exception, SIGINT/SIGTERM/SIGHUP).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace formsmith {

struct TerminalInfo {
  int colours = 0;  // what the terminal can show (0 for none)
};

// Runs body with a Console whose screen is this terminal and whose keyboard is
// this terminal's. Returns body's result, or the EndOfRun code (128 + the signal
// after SIGINT or Ctrl-C, SIGTERM or SIGHUP), or 1 after an uncaught exception or
// when there is no usable terminal (the message goes to stderr once the terminal
// is restored). FORMSMITH_SOUND=off makes the console's speaker silent.
int runInTerminal(const std::function<int(Console&, const TerminalInfo&)>& body);

// Replaces this process by another program (no shell in between), handing the
// terminal over as it stands: the screen is presented but not cleared and the
// modes are not reset, so nothing flashes and keys typed meanwhile stay queued for
// the new program. The shell's own modes go with it (FORMSMITH_TTY_MODES), so that
// the new program's runInTerminal puts those back when it ends. A key sequence
// only partly read when this is called is lost. Returns only on failure, by
// throwing DosError (53 when the program does not exist), with this run's terminal
// as it was.
void execHandOver(const std::filesystem::path& program, const std::vector<std::string>& args);

// The directory of this program's own executable, where the programs it starts
// lie wherever the operator runs it from.
std::filesystem::path ownDirectory(const char* argv0);

}  // namespace formsmith
