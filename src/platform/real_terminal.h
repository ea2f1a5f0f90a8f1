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
// this terminal's. Returns body's result, or the EndOfRun code, or 1 after an
// uncaught exception (whose message goes to stderr once the terminal is restored).
int runInTerminal(const std::function<int(Console&, const TerminalInfo&)>& body);

// Replaces this process by another program (no shell in between), handing the
// terminal over as it stands: the screen is not cleared and the modes are not
// reset, so nothing flashes and keys typed meanwhile stay queued for the new
// program. Returns only on failure, by throwing DosError.
void execHandOver(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace formsmith
