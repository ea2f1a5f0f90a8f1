#include "launch/launch_app.h"

#include <string>

#include "launch/launch_frame.h"
#include "launch/title_screen.h"
#include "platform/dos_error.h"
#include "tui/legend.h"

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

const KeyTable<LaunchContext, Launcher::Step>& Launcher::menuKeys() {
  // clang-format off
  static const KeyTable<LaunchContext, Step> table = {
      {{3, 3}, "<1> FORMSMITH", keysOf({"1"}), nullptr, goTo<Step::kStartFormgen, LaunchContext>},
      // The menu line erased; title bar and frame stay.
      {{3, 19}, "<2> SYSTEM SPECIFICATIONS", keysOf({"2"}), nullptr,
       [](LaunchContext& ctx, const keys::KeyText&) -> std::optional<Step> {
         setNormalColours(ctx.video(), ctx.settings);
         ctx.video().printAt(3, 3, std::string(52, ' '));
         return Step::kSpecsFromFooter;
       }},
      {kUnshown, {}, anyKey(), nullptr, [](LaunchContext& ctx, const keys::KeyText&) -> std::optional<Step> {
         ctx.recovery = Recovery::kRedraw;
         return Step::kSpecsFromTitleBar;
       }},
  };
  // clang-format on
  return table;
}

Launcher::Step Launcher::menu() {
  VideoMemory& v = ctx_.video();
  titleBar(v, ctx_.settings);
  drawFrame(v);
  drawFooter(v);
  // The menu line shows in the colours the footer leaves.
  drawLegendRow(v, 3, legendItems(menuKeys()), {colours::kLaunchFooter, colours::kLaunchFooter}, LegendFill::kBetween);
  return runKeyLoop(menuKeys(), ctx_, [this] { return ctx_.console.waitKey(); });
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
