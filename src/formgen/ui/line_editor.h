#pragma once
// The single-field editor all keyboard entry of FORMGEN goes through: a text
// editor and an amount editor that share the insert/overtype mode, the software
// cursor and the Mode Indicator. One instance lives for the whole run, so each
// kind of field starts in the mode the operator last left that kind in.
#include <chrono>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/keys.h"
#include "settings/shared_settings.h"

namespace formsmith {

struct EditResult {
  std::string text;
  keys::KeyText endKey;
};

class LineEditor {
 public:
  using EditResult = formsmith::EditResult;
  enum class IndicatorPosition { kNormal, kEntry };

  // The colours are read from the settings at every call: they can change.
  LineEditor(Console& console, const SharedSettings& settings);

  // Edits a text of up to length characters in place; the field starts at the
  // video cursor. Ends on Enter, Up, Down, Esc, F1, and on PgUp or PgDn when the
  // screen was opened with F2. Returns the text as edited, without padding.
  EditResult editText(std::string text, int length, const keys::KeyText& lastCommandKey);
  // Edits an amount right-justified in a field of length characters (10 or 12)
  // with the point and two decimals fixed; the field starts at the video cursor.
  // Ends on Enter, Up, Down, Esc or F1. Returns the text right-justified to length.
  EditResult editAmount(std::string text, int length);

  void showModeIndicator();
  void setModeIndicatorPosition(IndicatorPosition position) { indicatorPosition_ = position; }

 private:
  enum class Mode { kInsert, kOvertype };
  enum class Phase { kShape, kContent };

  void beginField(Mode mode);
  EditResult finishField(std::string text, int length, const keys::KeyText& endKey, Mode& memory);
  // Writes the text in the field colours and the empty rest of the bar.
  void drawField(const std::string& text, int length);
  void blinkStep(const std::string& text);
  // One Blink Step and one wait for a key, no longer than the rest of the blink
  // phase; a wait that runs out moves the blink on to its next phase.
  std::optional<keys::KeyText> pollKey(const std::string& text);
  void setBlinkCounter(int value);
  // Every move of the Edit Cursor shows the cursor shape at once at its new place.
  void moveCursor(int position);

  Console& console_;
  const SharedSettings& settings_;

  Mode mode_ = Mode::kOvertype;
  Mode textModeMemory_ = Mode::kOvertype;
  Mode amountModeMemory_ = Mode::kInsert;
  int editCursor_ = 1;
  // The Blink Counter's phases: the cell's own content, then the cursor shape;
  // the two counts below the content leave the cell as it is.
  static constexpr int kFirstContentCount = 2, kLastContentCount = 75;
  static constexpr int kFirstShapeCount = kLastContentCount + 1, kLastBlinkCount = 150;
  // 76..150 cursor shape, 2..75 the cell's own content, 0 and 1 leave the cell as
  // it is. 75 at start-up so the first field shows its cursor shape at once.
  int blinkCounter_ = kLastContentCount;
  bool autoAdvance_ = false;
  IndicatorPosition indicatorPosition_ = IndicatorPosition::kNormal;

  bool haveField_ = false;
  int fieldRow_ = 1;
  int fieldCol_ = 1;

  std::optional<std::chrono::steady_clock::time_point> phaseEnd_;
  Phase phase_ = Phase::kShape;
};

}  // namespace formsmith
