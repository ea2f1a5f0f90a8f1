// FORMGEN: the form generator. Started by LAUNCH with the settings block, or on
// its own (then GEN.DAT in the current directory, or the defaults).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "formgen/exchange/exchange_command.h"
#include "formgen/formgen_app.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/machine_info.h"
#include "platform/printer_port.h"
#include "platform/real_terminal.h"
#include "settings/shared_settings.h"

using namespace formsmith;

namespace {

constexpr const char* kVersion = "FORMGEN 1.0 (tax year 1990)";

void usage(std::ostream& out) {
  out << "Usage: formgen [--settings=BLOCK] [--script=FILE]\n"
         "The FORMSMITH form generator: employers, recipients and their 1990 forms.\n\n"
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
         "  --help, --version\n\n"
         "Drives A-D are the directories in FORMSMITH_DRIVE_A..D (default: the current\n"
         "directory).\n";
}

// A key script: names one per line, or a line starting with " typed as text.
bool loadScript(const std::string& path, ScriptedKeyboard& kb) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '"') {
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

SharedSettings standaloneSettings(bool colour) {
  SharedSettings s;
  s.colorDisplay = static_cast<int16_t>(detectColourDisplay(biosDisplayBytes(colour)));
  if (!loadSettings(kGenDatName, s)) applyDefaults(s);
  if (s.colorDisplay == 0) {
    s.foregroundColor = 7;
    s.backgroundColor = 0;
    s.fieldTextColor = 0;
  }
  s.employerCount = 0;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<SharedSettings> handed;
  std::string script, exportDir, importFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      usage(std::cout);
      return 0;
    } else if (a == "--version") {
      std::cout << kVersion << "\n";
      return 0;
    } else if (a.rfind("--settings=", 0) == 0) {
      handed = parseHandOver(a.substr(11));
      if (!handed) {
        std::cerr << "formgen: the settings block is not in the form LAUNCH writes\n";
        return 2;
      }
    } else if (a.rfind("--script=", 0) == 0) {
      script = a.substr(9);
    } else if ((a == "--export" || a == "--import") && i + 1 < argc) {
      (a == "--export" ? exportDir : importFile) = argv[++i];
    } else {
      std::cerr << "formgen: unknown argument " << a << "\n";
      usage(std::cerr);
      return 2;
    }
  }
  Drives drives = Drives::fromEnvironment();
  std::unique_ptr<PrinterPort> printer = printerFromEnvironment();
  const SystemClock clock;

  if (!exportDir.empty() && !importFile.empty()) {
    std::cerr << "formgen: --export and --import run one at a time\n";
    return 2;
  }
  if (!exportDir.empty() || !importFile.empty()) {
    SharedSettings s = handed ? *handed : standaloneSettings(false);
    return exportDir.empty() ? importCommand(drives, s, importFile, std::cout, std::cerr)
                             : exportCommand(drives, s, exportDir, std::cout, std::cerr);
  }

  if (!script.empty()) {
    HeadlessConsole hc;
    if (!loadScript(script, hc.keyboard)) {
      std::cerr << "formgen: cannot read the script " << script << "\n";
      return 2;
    }
    SharedSettings s = handed ? *handed : standaloneSettings(true);
    int rc = 0;
    try {
      rc = runFormgen({hc.console, drives, *printer, clock}, s);
    } catch (const EndOfRun& e) {
      rc = e.exitCode;
    }
    for (int r = 1; r <= VideoMemory::kRows; ++r)
      std::cout << cp437::toUtf8(hc.console.video().rowText(r)) << "\n";
    return rc;
  }

  return runInTerminal([&](Console& console, const TerminalInfo& info) {
    SharedSettings s = handed ? *handed : standaloneSettings(colourDisplayWanted(info.colours));
    return runFormgen({console, drives, *printer, clock}, s);
  });
}
