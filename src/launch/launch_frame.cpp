#include "launch/launch_frame.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "settings/colour_roles.h"

namespace formsmith::launch {

static_assert(std::string_view(kVendorLine).size() == 78, "the footer's vendor line fills 78 columns");

namespace {
// The screen's geometry: the title bar on row 1, the double-line frame around
// the work area, the vendor box below it.
constexpr int kTitleRow = 1;
constexpr int kFrameTop = 2, kFrameBottom = 21, kFrameLeft = 1, kFrameRight = VideoMemory::kCols;
constexpr int kFirstInnerColumn = kFrameLeft + 1, kLastInnerColumn = kFrameRight - 1;
constexpr int kInnerWidth = kLastInnerColumn - kFirstInnerColumn + 1;
constexpr int kFooterTop = 23;
// Row 1's notes (SAVING DATA..., the Mode Indicator) stand in these columns.
constexpr int kNoticeColumn = 63, kNoticeWidth = 16;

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
  v.printAt(kTitleRow, 1, kTitleBarText);
  v.padTo(VideoMemory::kCols + 1);
}

// Character bytes only: the frame takes the colours the screen was cleared with.
void drawFrame(VideoMemory& v) { pokeDoubleFrame(v, kFrameTop, kFrameBottom); }

void drawFooter(VideoMemory& v) {
  setColours(v, colours::kLaunchFooter);
  const std::string rule(kInnerWidth, byte(kSingleHorizontal));
  v.printAt(kFooterTop, 1, byte(kSingleTopLeft) + rule + byte(kSingleTopRight));
  v.printAt(kFooterTop + 1, 1, byte(kSingleVertical) + std::string(kVendorLine) + byte(kSingleVertical));
  v.printAt(kFooterTop + 2, 1, byte(kSingleBottomLeft) + rule + byte(kSingleBottomRight));
}

void clearWorkArea(VideoMemory& v, const SharedSettings& s) {
  setReverseColours(v, s);
  v.printAt(kTitleRow, kNoticeColumn, std::string(kNoticeWidth, ' '));
  setNormalColours(v, s);
  for (int row = kFrameTop + 1; row < kFrameBottom; ++row)
    v.printAt(row, kFirstInnerColumn, std::string(kInnerWidth, ' '));
}

}  // namespace formsmith::launch
