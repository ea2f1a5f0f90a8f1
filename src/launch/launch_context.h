#pragma once
// What the LAUNCH screens share for the whole run: the console, the Shared
// Settings, the armed recovery and the field editor (whose mode and blink carry
// over from one edit to the next).
#include <filesystem>
#include <utility>

#include "launch/field_editor.h"
#include "platform/console.h"
#include "platform/video_memory.h"
#include "settings/shared_settings.h"

namespace formsmith::launch {

// Exactly one recovery is armed at a time; it decides what a failure does.
enum class Recovery {
  kLoadFailure,  // defaults, then System Specifications from the start
  kRedraw,       // System Specifications from the start, settings unchanged
};

struct LaunchContext {
  LaunchContext(Console& c, std::filesystem::path genDatPath)
      : console(c), genDat(std::move(genDatPath)), editor(c, settings) {}

  VideoMemory& video() { return console.video(); }
  bool colourDisplay() const { return settings.colorDisplay == 1; }

  Console& console;
  std::filesystem::path genDat;
  SharedSettings settings;
  Recovery recovery = Recovery::kLoadFailure;
  LauncherFieldEditor editor;
};

}  // namespace formsmith::launch
