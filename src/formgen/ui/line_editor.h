#pragma once
// The single-field editor all keyboard entry of FORMGEN goes through: a text
// editor and an amount editor that share the insert/overtype mode, the blinking
// cursor and the Mode Indicator. One instance lives for the whole run, so each
// kind of field starts in the mode the operator last left that kind in. Each
// editor is a table of small commands over the field's text and cursor
// (tui/edit_line.h).
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/keys.h"
#include "settings/shared_settings.h"
#include "tui/blink.h"
#include "tui/edit_line.h"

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
  struct TextEdit;
  struct AmountEdit;
  enum class Mode { kInsert, kOvertype };

  bool insert() const { return mode_ == Mode::kInsert; }
  void beginField(Mode mode);
  void toggleMode();
  // Every move of the cursor shows its shape at once at the new place.
  void moveCursor(EditLine& line, int position);
  std::optional<keys::KeyText> pollKey(const EditLine& line);
  void blinkStep(const EditLine& line);
  void drawField(const EditLine& line);
  EditResult finishField(const EditLine& line, const keys::KeyText& endKey, Mode& memory);

  Console& console_;
  const SharedSettings& settings_;

  Mode mode_ = Mode::kOvertype;
  Mode textModeMemory_ = Mode::kOvertype;
  Mode amountModeMemory_ = Mode::kInsert;
  Blink blink_;
  IndicatorPosition indicatorPosition_ = IndicatorPosition::kNormal;
  // The field in hand, where the Mode Indicator puts the cursor back.
  bool haveField_ = false;
  EditBar bar_;
};

}  // namespace formsmith
