#pragma once
// Editing one field of a screen table: the text or the amount editor by its kind,
// at its row and column, with its length.
#include <string>

#include "formgen/store/field_tables.h"
#include "formgen/ui/line_editor.h"
#include "platform/keys.h"
#include "platform/video_memory.h"

namespace formsmith {

inline EditResult editScreenField(LineEditor& editor, VideoMemory& video, const Field& f, const std::string& text,
                                  const keys::KeyText& lastCommandKey) {
  video.locate(f.row, f.col);
  return f.isAmount() ? editor.editAmount(text, f.length) : editor.editText(text, f.length, lastCommandKey);
}

}  // namespace formsmith
