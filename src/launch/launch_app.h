#pragma once
// LAUNCH from start to the hand-over: display detection, title screen, GEN.DAT,
// the menu, System Specifications, and starting FORMGEN.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launch/launch_context.h"
#include "launch/system_specs.h"
#include "platform/console.h"
#include "platform/machine_info.h"
#include "settings/shared_settings.h"
#include "tui/key_table.h"

namespace formsmith::launch {

// Starts a program in place of this one; returns only in tests. Throws DosError
// when the program cannot be started.
using StartProgram = std::function<void(const std::filesystem::path& program, const std::vector<std::string>& args)>;

struct LaunchSetup {
  BiosDisplayBytes bios = biosDisplayBytes(true);
  std::filesystem::path genDat = kGenDatName;
  std::filesystem::path programDir;  // where the formgen program lies
  StartProgram startProgram;
};

inline constexpr const char* kFormgenProgram = "formgen";
inline constexpr const char* kSettingsOption = "--settings=";

class Launcher {
 public:
  Launcher(Console& console, LaunchSetup setup);

  // Runs until FORMGEN has been started (in a real run it does not return then).
  int run();

  const SharedSettings& settings() const { return ctx_.settings; }
  Recovery recovery() const { return ctx_.recovery; }
  int currentField() const { return specs_.currentField(); }

 private:
  enum class Step { kMenu, kSpecsFromTitleBar, kSpecsFromFooter, kStartFormgen };
  void startUp();
  Step menu();
  // The menu's keys: every key leads on, "1" and "2" as the menu line says.
  static const KeyTable<LaunchContext, Step>& menuKeys();
  void startFormgen();

  LaunchSetup setup_;
  LaunchContext ctx_;
  SystemSpecs specs_;
};

}  // namespace formsmith::launch
