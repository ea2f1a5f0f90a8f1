#include "launch/launch_app.h"

#include <string>

#include "launch/launch_frame.h"
#include "launch/title_screen.h"
#include "platform/dos_error.h"

namespace formsmith::launch {

Launcher::Launcher(Console& console, LaunchSetup setup)
    : setup_(std::move(setup)), ctx_(console, setup_.genDat), specs_(ctx_) {}

void Launcher::startUp() {
  SharedSettings& s = ctx_.settings;
  s.fieldTextColor = 0;
  ctx_.video().clear();
  s.colorDisplay = static_cast<int16_t>(detectColourDisplay(setup_.bios));
  s.foregroundColor = 7;
  s.backgroundColor = 1;
  showTitleScreen(ctx_);
}

int Launcher::run() {
  startUp();
  SharedSettings& s = ctx_.settings;
  ctx_.recovery = Recovery::kLoadFailure;
  Step next = Step::kMenu;
  // A monochrome display keeps the stored colours: it draws them as white on
  // black (settings/colour_roles.h), and F1 writes them back as they were.
  if (!loadSettings(ctx_.genDat, s)) {
    applyDefaults(s);
    next = Step::kSpecsFromTitleBar;
  }

  for (;;) {
    try {
      switch (next) {
        case Step::kMenu: next = menu(); break;
        case Step::kSpecsFromTitleBar:
          specs_.run(SpecsEntry::kFromTitleBar);
          next = Step::kStartFormgen;
          break;
        case Step::kSpecsFromFooter:
          specs_.run(SpecsEntry::kFromFooter);
          next = Step::kStartFormgen;
          break;
        case Step::kStartFormgen: startFormgen(); return 0;
      }
    } catch (const DosError&) {
      // GEN.DAT could not be written or FORMGEN could not be started.
      if (ctx_.recovery == Recovery::kLoadFailure) applyDefaults(s);
      specs_.restartAtFirstField();
      next = Step::kSpecsFromTitleBar;
    }
  }
}

Launcher::Step Launcher::menu() {
  VideoMemory& v = ctx_.video();
  titleBar(v, ctx_.settings);
  drawFrame(v);
  drawFooter(v);
  v.printAt(3, 3, "<1> FORMSMITH   <2> SYSTEM SPECIFICATIONS");
  keys::KeyText key = ctx_.console.waitKey();
  if (key == "1") return Step::kStartFormgen;
  if (key == "2") {
    setNormalColours(v, ctx_.settings);
    v.printAt(3, 3, std::string(52, ' '));
    return Step::kSpecsFromFooter;
  }
  ctx_.recovery = Recovery::kRedraw;
  return Step::kSpecsFromTitleBar;
}

void Launcher::startFormgen() {
  clearWorkArea(ctx_.video(), ctx_.settings);
  // The new program takes the terminal over as it stands, so it must show the
  // cleared work area first.
  ctx_.console.present();
  setup_.startProgram(setup_.programDir / kFormgenProgram,
                      {std::string(kSettingsOption) + formatHandOver(ctx_.settings)});
}

}  // namespace formsmith::launch
