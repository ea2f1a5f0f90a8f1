// LAUNCH: the program the operator starts; it ends by starting FORMGEN.
#include <filesystem>
#include <system_error>

#include "launch/launch_app.h"
#include "platform/real_terminal.h"

namespace {

// FORMGEN lies next to LAUNCH's own executable, wherever the operator runs it from.
std::filesystem::path ownDirectory(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace formsmith;
  std::filesystem::path programDir = ownDirectory(argc > 0 ? argv[0] : "launch");
  return runInTerminal([&](Console& console, const TerminalInfo& info) {
    launch::LaunchSetup setup;
    setup.bios = biosDisplayBytes(colourDisplayWanted(info.colours));
    setup.programDir = programDir;
    setup.startProgram = [](const std::filesystem::path& program, const std::vector<std::string>& args) {
      execHandOver(program, args);
    };
    return launch::Launcher(console, std::move(setup)).run();
  });
}
