#include "launch/launch_frame.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace formsmith::launch {

static_assert(std::string_view(kVendorLine).size() == 78, "the footer's vendor line fills 78 columns");

namespace {
constexpr int kLastInnerColumn = 79;

using namespace cp437::glyphs;
using cp437::byte;
}  // namespace

void printInFrame(VideoMemory& v, int row, int col, const std::string& text) {
  int room = std::max(0, kLastInnerColumn - col + 1);
  v.printAt(row, col, std::string_view(text).substr(0, room));
}

void titleBar(VideoMemory& v, const SharedSettings& s) {
  setNormalColours(v, s);
  v.clear();
  setReverseColours(v, s);
  v.printAt(1, 1, kTitleBarText);
  v.padTo(VideoMemory::kCols + 1);
}

void drawFrame(VideoMemory& v) { pokeDoubleFrame(v, 2, 21); }

void drawFooter(VideoMemory& v) {
  v.setColours(0, 7);
  std::string rule(78, byte(kSingleHorizontal));
  v.printAt(23, 1, byte(kSingleTopLeft) + rule + byte(kSingleTopRight));
  v.printAt(24, 1, byte(kSingleVertical) + std::string(kVendorLine) + byte(kSingleVertical));
  v.printAt(25, 1, byte(kSingleBottomLeft) + rule + byte(kSingleBottomRight));
}

void clearWorkArea(VideoMemory& v, const SharedSettings& s) {
  setReverseColours(v, s);
  v.printAt(1, 63, std::string(16, ' '));
  setNormalColours(v, s);
  for (int row = 3; row <= 20; ++row) v.printAt(row, 2, std::string(78, ' '));
}

}  // namespace formsmith::launch
