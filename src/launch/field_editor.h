#pragma once
// The Launcher Field Editor: one text in a bar of full blocks, overtype or insert,
// with a blinking cursor drawn into the bar itself. A table of small commands over
// the field's text and cursor (tui/edit_line.h), as FORMGEN's editors are.
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/keys.h"
#include "settings/shared_settings.h"
#include "tui/blink.h"

namespace formsmith::launch {

struct FieldEdit {
  std::string text;
  keys::KeyText key;  // the key that ended the edit
};

class LauncherFieldEditor {
 public:
  // The blink counter runs 0..200; one count lasts this long, so the cursor glyph
  // and the character under it each show for about half a second.
  static constexpr int kBlinkStepMs = 5;

  LauncherFieldEditor(Console& console, SharedSettings& settings);

  // Edits text in a field of the given width whose bar starts at the cursor.
  // Printable keys found in refused beep and are ignored.
  FieldEdit edit(std::string text, int width, std::string_view refused = {});

  bool insertMode() const { return insert_; }
  int blinkCounter() const { return blink_.count(); }

 private:
  struct Edit;

  Console& console_;
  SharedSettings& settings_;
  bool insert_ = false;
  Blink blink_;
};

}  // namespace formsmith::launch
