/*
 * Paints the opening screen into video memory and holds it until Enter. The block letters are kept
 * as UTF-8 source text, turned into CP437 once at first use, then printed row by row over a
 * cleared, framed screen.
 */
#include "launch/title_screen.h"

#include "launch/launch_frame.h"
#include "platform/cp437.h"
#include "settings/colour_roles.h"

namespace formsmith::launch {

namespace {
// FORM fills rows 3 to 7 and SMITH rows 9 to 11, leaving row 8 between them. With its shades a
// FORM line is 72 cells wide, so from column 5 it ends at column 76.
constexpr int kFormRow = 3, kFormCol = 5, kSmithRow = 9, kSmithCol = 12;

// The lower three lines of FORM trail off in shades, like sparks off an anvil.
constexpr const char* kFormUtf8[5] = {
    "██████████████     ▄██████████▄     █████████████▄    ████▄    ▄████",
    "███▀▀▀▀▀▀▀▀▀▀▀    ███▀      ▀███    ███        ███    ███▀██▄▄██▀███",
    "███▄▄▄▄▄▄▄▄       ███        ███    ███▄▄▄▄▄▄▄▄██▀    ███  ▀██▀  ███ ▓▒░",
    "███▀▀▀▀▀▀▀▀       ███▄      ▄███    ███▀▀▀▀▀▀██▄      ███        ███ ▓▒░",
    "███                ▀██████████▀     ███       ▀███    ███        ███ ▓▒░",
};
constexpr const char* kSmithUtf8[3] = {
    "▄█▀▀▀▀▀▀▀▀  ██▄      ▄██  ▀██▀  ▀▀▀▀██▀▀▀▀  ██      ██",
    "▀█▄▄▄▄▄▄▄▄  ██▀█▄  ▄█▀██   ██       ██      ██▄▄▄▄▄▄██",
    "▄▄▄▄▄▄▄▄▄█  ██  ▀██▀  ██  ▄██▄      ██      ██      ██",
};

// N comes from the array itself, so the result has exactly one string per source line.
template <size_t N>
std::array<std::string, N> toCp437(const char* const (&lines)[N]) {
  std::array<std::string, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = cp437::fromUtf8(lines[i]);
  return out;
}
}  // namespace

const std::array<std::string, 5>& titleFormLines() {
  static const std::array<std::string, 5> lines = toCp437(kFormUtf8);
  return lines;
}

const std::array<std::string, 3>& titleSmithLines() {
  static const std::array<std::string, 3> lines = toCp437(kSmithUtf8);
  return lines;
}

void showTitleScreen(LaunchContext& ctx) {
  VideoMemory& v = ctx.video();
  setColours(v, colours::kTitleFrame);
  v.clear();
  drawFrame(v);
  setColours(v, colours::kTitleForm);
  for (int i = 0; i < 5; ++i) v.printAt(kFormRow + i, kFormCol, titleFormLines()[i]);
  setColours(v, colours::kTitleSmith);
  for (int i = 0; i < 3; ++i) v.printAt(kSmithRow + i, kSmithCol, titleSmithLines()[i]);
  // waitKey presents the video memory before it blocks, so the drawing above needs no present of
  // its own.
  while (ctx.console.waitKey() != keys::kEnter) {}
}

}  // namespace formsmith::launch
