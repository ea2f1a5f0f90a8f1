#pragma once
// The screen with its keyboard and speaker, and the colour pairs the settings
// give it: what a drawing, a message or a prompt is handed.
#include "platform/console.h"
#include "platform/video_memory.h"
#include "settings/colour_roles.h"
#include "settings/shared_settings.h"

namespace formsmith {

struct Screen {
  Console& console;
  VideoMemory& video;
  const SharedSettings& settings;

  void normalColours() const { setNormalColours(video, settings); }
  void reverseColours() const { setReverseColours(video, settings); }
  void fieldColours() const { setFieldColours(video, settings); }
};

}  // namespace formsmith
