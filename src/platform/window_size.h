#pragma once
// The terminal window's size, as the keyboard reports it and the screen uses it.
#include "platform/video_memory.h"

namespace formsmith {

inline bool windowLargeEnough(int rows, int cols) {
  return rows >= VideoMemory::kRows && cols >= VideoMemory::kCols;
}

// Told by the keyboard when the window changes size. While the window is too
// small the keyboard discards what is typed.
class WindowSizeListener {
 public:
  virtual ~WindowSizeListener() = default;
  virtual void windowResized(int rows, int cols) = 0;
  virtual bool windowLargeEnough() const = 0;
};

}  // namespace formsmith
