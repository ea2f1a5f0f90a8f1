#pragma once
// The screen on a real terminal, through ncursesw: every cell of the video memory
// drawn as its CP437 glyph in the terminal's nearest colours, sent by one refresh
// that carries only what changed.
#include <array>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/video_memory.h"
#include "platform/window_size.h"

namespace formsmith {

class NcursesScreen : public Terminal, public WindowSizeListener {
 public:
  // On the current ncurses screen, already set up; starts its colours unless told
  // not to (NO_COLOR), and then draws with attributes only.
  explicit NcursesScreen(bool useColours = true);

  void present(const VideoMemory& video) override;
  void bell() override;
  // Sends every cell again from the last presented video memory, the terminal
  // cleared first (after a suspend, or output of another program over ours).
  void repaint();
  // Titles go straight to this descriptor (between refreshes, when ncurses holds
  // nothing unsent); -1, the start, means the terminal has no title.
  void setTitleOutput(int fd) { titleFd_ = fd; }
  void setTitle(const std::string& title) override;

  void windowResized(int rows, int cols) override;
  bool windowLargeEnough() const override;

  // What the terminal can show (0 without colours).
  int terminalColours() const { return colours_; }

  static const std::string kEnlargeRequest;
  // The request broken into lines of at most `width` columns at its blanks.
  static std::vector<std::string> wrapped(const std::string& text, int width);

 private:
  static constexpr int kCells = VideoMemory::kRows * VideoMemory::kCols;
  void draw();
  void drawCell(int index);
  int pairFor(int fg, int bg, int fixedPair);
  void showEnlargeRequest();
  void showCursor(bool on);

  std::array<Cell, kCells> wanted_{};
  std::array<Cell, kCells> drawn_{};
  bool drawnValid_ = false;
  bool requestShown_ = false;
  bool cursorWanted_ = false;
  int cursorRow_ = 1, cursorCol_ = 1;
  int cursorShown_ = -1;  // unknown at first
  int titleFd_ = -1;
  int rows_, cols_;
  int colours_ = 0;
  int palette_ = 0;
  bool fixedPairs_ = false;
  int pairOffset_ = 0;
  std::vector<bool> pairReady_;
};

}  // namespace formsmith
