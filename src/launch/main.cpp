// LAUNCH: the program the operator starts; it ends by starting FORMGEN.
#include <filesystem>
#include <system_error>

#include "launch/launch_app.h"
#include "platform/command_line.h"
#include "platform/drives.h"
#include "platform/real_terminal.h"
#include "platform/window_title.h"
#include "settings/shared_settings.h"

namespace {

constexpr const char* kVersion = "launch (FORMSMITH) 1.0, tax year 1990";

constexpr const char* kUsage =
    "Usage: launch [OPTION]\n"
    "Starts FORMSMITH, which prepares the 1990 year-end information returns (W-2,\n"
    "W-2P, 1099-MISC, -DIV, -INT, -R, -B, -S and 1098), full screen in an 80x25\n"
    "terminal: the title screen (Enter), a menu, and the System Specifications\n"
    "(drives, printer, colours) kept in GEN.DAT in the current directory. Menu\n"
    "entry 1, or F1 on the System Specifications, starts formgen(1) from the\n"
    "directory this program lies in.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "The environment variables (drives, printer, display, sound, NO_COLOR) are\n"
    "listed by 'formgen --help'. Ctrl-Z suspends, Ctrl-L repaints the screen.\n"
    "See launch(1).\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace formsmith;
  // A value here is the exit status of a run that is already over, as after --help, so the
  // terminal is never taken over.
  if (auto done = parseCommandLine(argc, argv, {"launch", kUsage, kVersion}, {})) return *done;
  // argc can be 0, and argv[0] is then null, so the plain program name stands in. Launcher later
  // looks for formgen in this directory.
  std::filesystem::path programDir = ownDirectory(argc > 0 ? argv[0] : "launch");
  return runInTerminal([&](Console& console, const TerminalInfo& info) {
    // The Data Drive as stored; FORMGEN names the one it is given when it starts.
    SharedSettings stored;
    // This load serves only the window title. Launcher reads GEN.DAT again into its own settings
    // and handles a failed load there; here a failure just means drive A.
    char dataDrive = loadSettings(kGenDatName, stored) ? stored.dataDriveLetter() : 'A';
    console.setTitle(dataDriveTitle("LAUNCH", dataDrive, Drives::fromEnvironment()));
    launch::LaunchSetup setup;
    // Launcher's startUp derives colorDisplay from these bytes, so the choice must be made before
    // run.
    setup.bios = biosDisplayBytes(colourDisplayWanted(info.colours));
    setup.programDir = programDir;
    // A DosError thrown from here is caught in Launcher::run, which goes back to the System
    // Specifications.
    setup.startProgram = [](const std::filesystem::path& program, const std::vector<std::string>& args) {
      execHandOver(program, args);
    };
    return launch::Launcher(console, std::move(setup)).run();
  });
}
