#include "launch/field_editor.h"

#include <algorithm>
#include <chrono>

#include "platform/cp437.h"
#include "settings/colour_roles.h"
#include "settings/screen_texts.h"
#include "tui/edit_line.h"

namespace formsmith::launch {

namespace {

using keys::KeyText;
using namespace std::chrono_literals;

constexpr char kFullBlock = cp437::byte(cp437::glyphs::kFullBlock);
constexpr int kBarLimitColumn = 79;  // the frame stands in column 80
// The Mode Indicator, among row 1's notes.
constexpr int kIndicatorRow = 1, kIndicatorColumn = 65;

// The character under the cursor from count 2 to 100, the cursor glyph from 101
// to 200, nothing at 0 and 1; each count lasts kBlinkStepMs.
constexpr BlinkCycle kBlinkCycle{100,
                                 200,
                                 0,
                                 true,
                                 0ms,
                                 std::chrono::milliseconds(LauncherFieldEditor::kBlinkStepMs),
                                 std::chrono::milliseconds(LauncherFieldEditor::kBlinkStepMs)};

bool isExitKey(const KeyText& k) {
  return k == keys::kEnter || k == keys::kUp || k == keys::kDown || k == keys::kEsc || k == keys::kF1 ||
         k == keys::kF2 || k == keys::kF3;
}

bool outsideColours(int colour) { return colour < 0 || colour > 15; }

// The check covers colours below 0 as well: GEN.DAT may hold them, and no screen
// can be drawn in them.
void keepColoursDrawable(SharedSettings& s) {
  if (s.colorDisplay != 1) return;
  if (outsideColours(s.backgroundColor)) {
    s.backgroundColor = 1;
    s.foregroundColor = 7;
  }
  if (outsideColours(s.foregroundColor)) {
    s.foregroundColor = 7;
    s.backgroundColor = 1;
  }
}

}  // namespace

struct LauncherFieldEditor::Edit {
  LauncherFieldEditor& editor;
  EditLine line;
  EditBar bar;
  std::string_view refused;

  void beforeKey() {}
  std::optional<KeyText> poll() {
    return bar.poll(editor.console_, editor.settings_, editor.blink_, line, editor.insert_);
  }
  static bool ends(const KeyText& k) { return isExitKey(k); }
  void draw() { bar.draw(editor.console_.video(), editor.settings_, line); }
  void blinkStep() {}
  FieldEdit finish(const KeyText& key) {
    editor.blink_.shapeNext();
    keepColoursDrawable(editor.settings_);
    bar.finish(editor.console_.video(), editor.settings_, line);
    return {line.text, key};
  }

  static std::optional<EditStep> right(Edit& e, const KeyText&) {
    e.line.cursor = std::min({e.line.cursor + 1, e.line.width, e.line.length() + 1});
    e.editor.blink_.shapeNow();
    return redisplay();
  }
  static std::optional<EditStep> left(Edit& e, const KeyText&) {
    e.line.cursor = std::max(e.line.cursor - 1, 1);
    e.editor.blink_.shapeNow();
    return redisplay();
  }
  static std::optional<EditStep> toggleMode(Edit& e, const KeyText&) {
    e.editor.insert_ = !e.editor.insert_;
    VideoMemory& v = e.editor.console_.video();
    setColours(v, colours::kLaunchNotice);
    v.printAt(kIndicatorRow, kIndicatorColumn, e.editor.insert_ ? kInsertModeText : kOvertypeModeText);
    return redisplay();
  }
  static std::optional<EditStep> backspace(Edit& e, const KeyText&) {
    e.line.backspace();
    return redisplay();
  }
  // A field is left when its last position is typed.
  static std::optional<EditStep> type(Edit& e, const KeyText& key) {
    if (e.refused.find(key[0]) != std::string_view::npos) {
      e.editor.console_.beep();
      return redisplay();
    }
    if (e.line.type(key[0], e.editor.insert_) == EditLine::Typed::kFilled) return endWith(keys::kEnter);
    return redisplay();
  }

  static const KeyTable<Edit, EditStep>& commands() {
    // clang-format off
    static const KeyTable<Edit, EditStep> table = {
        unshown(keysOf({keys::kRight}), right),
        unshown(keysOf({keys::kLeft}), left),
        unshown(keysOf({keys::kIns}), toggleMode),
        unshown(keysOf({keys::kDel}), deleteUnderCursor<Edit>),
        unshown(keysOf({keys::kBackspace}), backspace),
        unshown(printableKeys(), type),
    };
    // clang-format on
    return table;
  }
};

LauncherFieldEditor::LauncherFieldEditor(Console& console, SharedSettings& settings)
    : console_(console), settings_(settings), blink_(kBlinkCycle) {}

FieldEdit LauncherFieldEditor::edit(std::string text, int width, std::string_view refused) {
  VideoMemory& v = console_.video();
  const int row = v.cursorRow(), barCol = v.cursorCol();
  // A stored value longer than its field (a wide offset set in FORMGEN, a GEN.DAT
  // made by hand) widens the field for this edit rather than being cut, as far as
  // the frame leaves room.
  const int room = std::max(1, kBarLimitColumn - barCol - 1);
  width = std::min(std::max(width, static_cast<int>(text.size())), room);
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<size_t>(width));

  // The bar stands one block wider than the field on either side.
  setColours(v, colours::launchBarEdge(settings_));
  v.printAt(row, barCol, std::string(static_cast<size_t>(width + 2), kFullBlock));
  setFieldColours(v, settings_);
  v.printAt(row, barCol + 1, text);

  Edit e{*this, {std::move(text), width, 1}, {row, barCol + 1}, refused};
  return runEditLoop(e);
}

}  // namespace formsmith::launch
