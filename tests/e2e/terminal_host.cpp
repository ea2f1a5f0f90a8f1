// The program that tests/e2e/terminal_test.sh drives in tmux: a small screen on
// the real terminal that shows the keys it receives. Exits with the run's code;
// FORMSMITH_HOST_RESULT, when set, names a file that receives it too, written
// only when runInTerminal returned, so that the script can tell a handled signal
// from a death by it (the shell reports 128 + the signal for both).
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/real_terminal.h"

namespace formsmith {
namespace {

void drawHost(Console& console, const TerminalInfo& info, bool secondRun, const std::string& lastKey,
              const std::string& status) {
  VideoMemory& v = console.video();
  v.setColours(7, 0);
  v.clear();
  v.setColours(15, 1);
  v.locate(1, 1);
  v.print(secondRun ? " FORMSMITH TERMINAL TEST - SECOND RUN" : " FORMSMITH TERMINAL TEST");
  v.padTo(81);
  v.setColours(7, 0);
  std::string controls;
  for (int b = 1; b < 32; ++b) controls.push_back(static_cast<char>(b));
  controls.push_back('\x7f');
  v.printAt(3, 2, controls);
  v.printAt(4, 2, cp437::fromUtf8("╔══╗ │é│ ░▒▓█"));
  v.setColours(14 + 16, 4);
  v.printAt(5, 2, "BLINKING YELLOW ON RED");
  v.setColours(7, 0);
  v.printAt(7, 2, "Colours: " + std::to_string(info.colours));
  v.printAt(8, 2, "Beeps: " + std::to_string(console.speaker().events().size()));
  v.printAt(10, 2, "Last key: ");
  v.print(keys::isExtended(lastKey) || lastKey.size() != 1 || !keys::isPrintable(lastKey) ? keys::describe(lastKey)
                                                                                          : lastKey);
  v.printAt(12, 2, status);
  v.setColours(0, 7);
  v.locate(25, 1);
  v.print(" q quit  x hand over  m missing program  b beep  e fail");
  v.padTo(81);
}

int hostBody(Console& console, const TerminalInfo& info) {
  bool secondRun = std::getenv("FORMSMITH_HOST_SECOND") != nullptr;
  std::string lastKey = "(none)", status;
  if (const char* pidFile = std::getenv("FORMSMITH_HOST_PID")) std::ofstream(pidFile) << getpid();
  for (;;) {
    drawHost(console, info, secondRun, lastKey, status);
    keys::KeyText k = console.waitKey();
    lastKey = k;
    if (k == "q") return 7;
    if (k == "b") console.beep();
    if (k == "e") throw std::runtime_error("The host stopped on purpose.");
    if (k == "m") {
      try {
        execHandOver("/nonexistent/formsmith-program", {});
      } catch (const DosError& e) {
        status = "Error " + std::to_string(e.number);
      }
    }
    if (k == "x") {
      // The same program again, in the same process, on the terminal as it stands.
      ::setenv("FORMSMITH_HOST_SECOND", "1", 1);
      execHandOver("/proc/self/exe", {});
    }
  }
}

}  // namespace
}  // namespace formsmith

int main() {
  int code = formsmith::runInTerminal(formsmith::hostBody);
  if (const char* resultFile = std::getenv("FORMSMITH_HOST_RESULT")) std::ofstream(resultFile) << code << '\n';
  return code;
}
