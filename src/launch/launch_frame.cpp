#include "launch/launch_frame.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace formsmith::launch {

static_assert(std::string_view(kVendorLine).size() == 78, "the footer's vendor line fills 78 columns");

namespace {
constexpr int kLastInnerColumn = 79;

constexpr uint8_t kDoubleTopLeft = 201, kDoubleTopRight = 187, kDoubleBottomLeft = 200,
                  kDoubleBottomRight = 188, kDoubleHorizontal = 205, kDoubleVertical = 186;
constexpr char kSingleTopLeft = '\xDA', kSingleTopRight = '\xBF', kSingleBottomLeft = '\xC0',
               kSingleBottomRight = '\xD9', kSingleHorizontal = '\xC4', kSingleVertical = '\xB3';

int offsetOf(int row, int col) { return (row - 1) * 160 + (col - 1) * 2; }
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

void drawFrame(VideoMemory& v) {
  v.poke(offsetOf(2, 1), kDoubleTopLeft);
  v.poke(offsetOf(2, 80), kDoubleTopRight);
  v.poke(offsetOf(21, 1), kDoubleBottomLeft);
  v.poke(offsetOf(21, 80), kDoubleBottomRight);
  for (int col = 2; col <= 79; ++col) {
    v.poke(offsetOf(2, col), kDoubleHorizontal);
    v.poke(offsetOf(21, col), kDoubleHorizontal);
  }
  for (int row = 3; row <= 20; ++row) {
    v.poke(offsetOf(row, 1), kDoubleVertical);
    v.poke(offsetOf(row, 80), kDoubleVertical);
  }
}

void drawFooter(VideoMemory& v) {
  v.setColours(0, 7);
  std::string rule(78, kSingleHorizontal);
  v.printAt(23, 1, kSingleTopLeft + rule + kSingleTopRight);
  v.printAt(24, 1, kSingleVertical + std::string(kVendorLine) + kSingleVertical);
  v.printAt(25, 1, kSingleBottomLeft + rule + kSingleBottomRight);
}

void clearWorkArea(VideoMemory& v, const SharedSettings& s) {
  setReverseColours(v, s);
  v.printAt(1, 63, std::string(16, ' '));
  setNormalColours(v, s);
  for (int row = 3; row <= 20; ++row) v.printAt(row, 2, std::string(78, ' '));
}

}  // namespace formsmith::launch
