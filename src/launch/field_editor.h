#pragma once
// The Launcher Field Editor: one text in a bar of full blocks, overtype or insert,
// with a blinking cursor drawn into the bar itself.
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "settings/shared_settings.h"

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
  static constexpr uint8_t kOvertypeGlyph = 177, kInsertGlyph = 22;

  LauncherFieldEditor(Console& console, SharedSettings& settings)
      : console_(console), settings_(settings) {}

  // Edits text in a field of the given width whose bar starts at the cursor.
  // Printable keys found in refused beep and are ignored.
  FieldEdit edit(std::string text, int width, std::string_view refused = {});

  bool insertMode() const { return insert_; }
  int blinkCounter() const { return blink_; }

 private:
  void blinkStep();
  std::optional<keys::KeyText> pollKey();
  // Acts on a key that does not end the edit; true when the last position was typed.
  bool act(const keys::KeyText& key, std::string_view refused);
  void showText();
  void finish();

  Console& console_;
  SharedSettings& settings_;
  bool insert_ = false;
  int blink_ = 0;
  // The edit under way.
  std::string text_;
  int width_ = 1;
  int row_ = 1;
  int textCol_ = 1;
  int pos_ = 1;
};

}  // namespace formsmith::launch
