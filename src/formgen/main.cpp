// FORMGEN: the form generator. Started by LAUNCH with the settings block, or on
// its own (then GEN.DAT in the current directory, or the defaults).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "formgen/exchange/exchange_command.h"
#include "formgen/formgen_app.h"
#include "platform/command_line.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/machine_info.h"
#include "platform/printer_port.h"
#include "platform/real_terminal.h"
#include "platform/window_title.h"
#include "settings/shared_settings.h"

using namespace formsmith;

namespace {

constexpr const char* kVersion = "formgen (FORMSMITH) 1.0, tax year 1990";

// Kept by hand beside the option table in main: an option added, renamed or dropped there needs
// the same change here, since nothing ties the two together.
constexpr const char* kUsage =
    "Usage: formgen [OPTION]...\n"
    "The FORMSMITH form generator: employers, recipients and their 1990 forms,\n"
    "full screen in an 80x25 terminal. Usually started by launch(1).\n"
    "\n"
    "  --settings=BLOCK  the settings block as LAUNCH hands it over: the fourteen\n"
    "                    members separated by commas (Color Display, Employer Count,\n"
    "                    Foreground, Background, Field Text Color, Horizontal,\n"
    "                    Vertical and Laser Vertical Offset, Form Feed Code, Cancel\n"
    "                    Condensed Codes, Condensed Codes, Data Drive, Program Drive,\n"
    "                    Laser Flag). Without it GEN.DAT in the current directory is\n"
    "                    read, or the defaults are used.\n"
    "  --script=FILE     run without a terminal, typing the keys listed in FILE (one\n"
    "                    per line: a key name such as F1, Enter, Esc, Up, PgDn, a\n"
    "                    single character, or \"text to type); the screen is printed\n"
    "                    to standard output when the keys run out\n"
    "  --export DIR      write employers.csv and recipients-<FORM>.csv into DIR\n"
    "  --import FILE     add the employers or recipients of such a CSV file\n"
    "  -h, --help        show this text and exit\n"
    "  -V, --version     show the version and exit\n"
    "\n"
    "Environment:\n"
    "  FORMSMITH_DRIVE_A .. FORMSMITH_DRIVE_D\n"
    "                    the directory each drive letter stands for (default: the\n"
    "                    current directory); a directory that does not exist is a\n"
    "                    drive with no disk in it\n"
    "  FORMSMITH_PRINTER where print jobs go: unset appends to LPT1.PRN in the current\n"
    "                    directory; \"|command\" pipes each job to a command (for\n"
    "                    example \"|lp -s -o raw\"); anything else is a file or device\n"
    "                    to append to; a command's output goes to PRINTER.LOG\n"
    "  FORMSMITH_PRINTER_TIMEOUT\n"
    "                    seconds a printer command or device may stop taking a job\n"
    "                    before it fails with DEVICE TIMEOUT (default 30)\n"
    "  FORMSMITH_DISPLAY mono or color: the kind of display (default: colour when the\n"
    "                    terminal has 8 or more colours)\n"
    "  FORMSMITH_SOUND   off silences the beeps (they ring the terminal bell)\n"
    "  NO_COLOR          when set and not empty: monochrome display, and no colour\n"
    "                    sequences at all (bold, reverse, underline and blink only)\n"
    "\n"
    "GEN.DAT in the current directory keeps the settings; the data files are on the\n"
    "Data Drive. Ctrl-Z suspends, Ctrl-L repaints the screen. See formgen(1).\n";

// A key script: names one per line, or a line starting with " typed as text.
bool loadScript(const std::string& path, ScriptedKeyboard& kb) {
  // The whole script is queued before the run starts. The first unknown key name stops the
  // reading, and the keys queued up to then stay in `kb`, so a caller that gets false must not go
  // on to run with it. An empty file is a valid script of no keys.
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // getline leaves the carriage return of a CR LF file on the line: "F1\r" would match no key
    // name, and a blank line would not count as empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '"') {
      // Only the first quote is dropped and no closing one is looked for: "Ann types Ann, while a
      // line of two quotes types one quote character.
      kb.pushText(line.substr(1));
    } else if (auto k = keys::fromName(line)) {
      kb.push(*k);
    } else {
      std::cerr << "formgen: unknown key in script: " << line << "\n";
      return false;
    }
  }
  return true;
}

// The display kind goes in before GEN.DAT is tried, so it is already there for loadSettings and
// applyDefaults alike. The employer count starts at zero whatever the file held.
SharedSettings standaloneSettings(bool colour) {
  SharedSettings s;
  s.colorDisplay = static_cast<int16_t>(detectColourDisplay(biosDisplayBytes(colour)));
  if (!loadSettings(kGenDatName, s)) applyDefaults(s);
  s.employerCount = 0;
  return s;
}

}  // namespace

// Options are parsed first, then one of three ways is taken: export or import, which needs neither
// printer nor terminal, a scripted run on a headless console, or the full screen. A handed-over
// settings block takes precedence over GEN.DAT in all three.
int main(int argc, char** argv) {
  std::optional<SharedSettings> handed;
  std::string script, exportDir, importFile;
  // Options are "--name=VALUE"; "--export DIR" and "--import FILE" are taken too.
  std::vector<std::string> joined;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // "--export out" becomes "--export=out", and `++i` steps over the word used. That word is
    // taken even when it starts with a dash. As the last argument the option stays bare, and the
    // parser deals with the absent value.
    joined.push_back((a == "--export" || a == "--import") && i + 1 < argc ? a + "=" + argv[++i] : a);
  }
  std::vector<char*> args = {argv[0]};
  // `args` points into the strings of `joined`, so `joined` must be complete before this loop and
  // left unchanged until the parsing is over: growing it could move the strings.
  for (std::string& a : joined) args.push_back(a.data());
  // An empty path is refused because main later reads an empty `exportDir` or `importFile` as
  // "option not given".
  auto path = [](std::string& into, std::string_view v, std::string* error) {
    into = v;
    if (into.empty()) *error = "option '--export' or '--import' needs a path";
    return !into.empty();
  };
  const std::vector<CommandLineOption> options = {
      {"settings", true,
       [&](std::string_view v, std::string* error) {
         // A block that does not parse ends in an error and does not fall back to GEN.DAT, so the
         // program never runs on settings other than those handed over.
         handed = parseHandOver(std::string(v));
         if (!handed) *error = "the settings block is not in the form LAUNCH writes";
         return handed.has_value();
       }},
      {"script", true,
       [&](std::string_view v, std::string* error) {
         script = v;
         if (script.empty()) *error = "option '--script' needs a file name";
         return !script.empty();
       }},
      {"export", true, [&](std::string_view v, std::string* error) { return path(exportDir, v, error); }},
      {"import", true, [&](std::string_view v, std::string* error) { return path(importFile, v, error); }},
  };
  // A value here is the exit status of a run that is already over; without one the program goes
  // on.
  if (auto done = parseCommandLine(static_cast<int>(args.size()), args.data(), {"formgen", kUsage, kVersion}, options))
    return *done;
  Drives drives = Drives::fromEnvironment();

  if (!exportDir.empty() && !importFile.empty()) {
    std::cerr << "formgen: --export and --import run one at a time\n";
    return 2;
  }
  if (!exportDir.empty() || !importFile.empty()) {
    SharedSettings s = handed ? *handed : standaloneSettings(false);
    return exportDir.empty() ? importCommand(drives, s, importFile, std::cout, std::cerr)
                             : exportCommand(drives, s, exportDir, std::cout, std::cerr);
  }

  std::unique_ptr<PrinterPort> printer = printerFromEnvironment();
  const SystemClock clock;

  if (!script.empty()) {
    HeadlessConsole hc;
    if (!loadScript(script, hc.keyboard)) {
      std::cerr << "formgen: cannot read the script " << script << "\n";
      return 2;
    }
    // There is no terminal to ask for its colours, so a scripted run counts as a colour display
    // unless a settings block was handed over.
    SharedSettings s = handed ? *handed : standaloneSettings(true);
    int rc = 0;
    try {
      rc = runFormgen({hc.console, drives, *printer, clock}, s);
    } catch (const EndOfRun& e) {
      rc = e.exitCode;
    }
    // Screen rows count from 1. The text is held in code page 437 and turned into UTF-8 for
    // standard output.
    for (int r = 1; r <= VideoMemory::kRows; ++r)
      std::cout << cp437::toUtf8(hc.console.video().rowText(r)) << "\n";
    return rc;
  }

  // The settings are made inside the callback because the number of colours is known only once the
  // terminal is open. The title comes after them, as it needs their Data Drive letter.
  return runInTerminal([&](Console& console, const TerminalInfo& info) {
    SharedSettings s = handed ? *handed : standaloneSettings(colourDisplayWanted(info.colours));
    console.setTitle(dataDriveTitle("FORMGEN", s.dataDriveLetter(), drives));
    return runFormgen({console, drives, *printer, clock}, s);
  });
}
