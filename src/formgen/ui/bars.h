#pragma once
// Full-width bars of fixed texts at fixed columns (header, legend and status rows).
#include <initializer_list>
#include <string_view>

#include "platform/video_memory.h"

namespace formsmith {

struct BarItem {
  int col;
  std::string_view text;
};

// Writes the items of one row in the current colours, filling every gap and the
// rest of the row with blanks so the row is one bar.
void writeBar(VideoMemory& v, int row, std::initializer_list<BarItem> items);

}  // namespace formsmith
