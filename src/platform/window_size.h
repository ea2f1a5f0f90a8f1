#pragma once
// The terminal window's size, as the keyboard reports it and the screen uses it.
#include "platform/video_memory.h"

namespace formsmith {

inline bool windowLargeEnough(int rows, int cols) { return rows >= VideoMemory::kRows && cols >= VideoMemory::kCols; }

// Told by the keyboard when the window changes size. While the window is too
// small the keyboard discards what is typed.
class WindowSizeListener {
 public:
  virtual ~WindowSizeListener() = default;
  virtual void windowResized(int rows, int cols) = 0;
  virtual bool windowLargeEnough() const = 0;
};

// What the keyboard asks of the terminal when the user stops the program (Ctrl-Z
// or SIGTSTP), or when the screen must be sent again (Ctrl-L, or SIGCONT after
// someone else stopped the program).
class TerminalControl {
 public:
  virtual ~TerminalControl() = default;
  // Gives the terminal back to the shell, stops the job, and returns once it is
  // continued, with the terminal taken back and the whole screen repainted.
  virtual void suspend() = 0;
  // Sends every cell again, whatever the terminal shows now.
  virtual void repaint() = 0;
};

}  // namespace formsmith
