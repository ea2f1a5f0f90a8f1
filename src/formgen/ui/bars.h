#pragma once
// FORMGEN's bars and legends, row 1 and rows 22 to 25: in the reverse colours, a
// highlighted text among them in the normal colours.
#include <utility>
#include <vector>

#include "platform/video_memory.h"
#include "settings/colour_roles.h"
#include "settings/shared_settings.h"
#include "tui/legend.h"

namespace formsmith {

inline LegendColours barLegendColours(const SharedSettings& s) { return {reverseColours(s), normalColours(s)}; }

// A whole row of the items, every gap and the rest of the row blank.
inline void drawBar(VideoMemory& v, const SharedSettings& s, int row, std::vector<LegendItem> items) {
  drawLegendRow(v, row, std::move(items), barLegendColours(s), LegendFill::kBar);
}

}  // namespace formsmith
