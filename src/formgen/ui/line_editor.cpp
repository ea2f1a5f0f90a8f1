#include "formgen/ui/line_editor.h"

#include <algorithm>
#include <stdexcept>

#include "formgen/store/record_layouts.h"
#include "settings/colour_roles.h"
#include "settings/number_text.h"
#include "settings/screen_texts.h"
#include "tui/key_table.h"

namespace formsmith {

namespace {

using namespace std::chrono_literals;
using keys::KeyText;

// The cell's own content from count 2 to 75, the cursor shape from 76 to 150,
// each for 400 ms; the two counts after the shape keep its time. 75 at start-up,
// so the first field shows its cursor shape at once.
constexpr BlinkCycle kBlinkCycle{75, 150, 75, false, 400ms, 0ms, 20ms};

// Where the Mode Indicator stands: on row 1, or on the form entry screen's
// status line.
constexpr LegendPlace kNormalIndicator{1, 65}, kEntryIndicator{25, 64};

bool endsEveryEdit(const KeyText& k) {
  return k == keys::kEnter || k == keys::kUp || k == keys::kDown || k == keys::kEsc || k == keys::kF1;
}

bool isDigit(const KeyText& k) { return k.size() == 1 && k[0] >= '0' && k[0] <= '9'; }

}  // namespace

// ---------------------------------------------------------------------------
// The text editor's commands

struct LineEditor::TextEdit {
  LineEditor& editor;
  EditLine line;
  // Paging through the records is only offered on screens opened to edit (F2).
  bool pages;

  void beforeKey() {}
  std::optional<KeyText> poll() { return editor.pollKey(line); }
  bool ends(const KeyText& k) const { return endsEveryEdit(k) || (pages && (k == keys::kPgUp || k == keys::kPgDn)); }
  void draw() { editor.drawField(line); }
  void blinkStep() { editor.blinkStep(line); }
  EditResult finish(const KeyText& endKey) {
    editor.blink_.shapeNext();
    return editor.finishField(line, endKey, editor.textModeMemory_);
  }

  // Right past the text, or past the field, ends the edit with Down.
  static std::optional<EditStep> right(TextEdit& e, const KeyText&) {
    const int to = e.line.cursor + 1;
    if (to > e.line.width || to > e.line.length() + 1) return endWith(keys::kDown);
    e.editor.moveCursor(e.line, to);
    return redisplay();
  }
  // End goes one past the text (within the field), and from there back to the start.
  static std::optional<EditStep> end(TextEdit& e, const KeyText&) {
    const EditLine& l = e.line;
    e.editor.moveCursor(e.line, l.length() <= l.cursor ? 1 : std::min(l.length() + 1, l.width));
    return redisplay();
  }
  static std::optional<EditStep> left(TextEdit& e, const KeyText&) {
    if (e.line.cursor == 1) return endWith(keys::kUp);
    e.editor.moveCursor(e.line, e.line.cursor - 1);
    return redisplay();
  }
  static std::optional<EditStep> toggleMode(TextEdit& e, const KeyText&) {
    e.editor.toggleMode();
    return redisplay();
  }
  static std::optional<EditStep> backspace(TextEdit& e, const KeyText&) {
    if (e.line.backspace()) e.editor.blink_.shapeNow();
    return redisplay();
  }
  // A full field in insert mode ignores the key without a sound; typing on the
  // last cell leaves the field.
  static std::optional<EditStep> type(TextEdit& e, const KeyText& key) {
    const EditLine::Typed typed = e.line.type(key[0], e.editor.insert());
    if (typed == EditLine::Typed::kRefused) return redisplay();
    e.editor.blink_.shapeNow();
    return typed == EditLine::Typed::kFilled ? EditStep{EditStep::kAdvance} : redisplay();
  }

  static const KeyTable<TextEdit, EditStep>& commands() {
    static const KeyTable<TextEdit, EditStep> table = {
        unshown(keysOf({keys::kRight}), right),
        unshown(keysOf({keys::kEnd}), end),
        unshown(keysOf({keys::kLeft}), left),
        unshown(keysOf({keys::kIns}), toggleMode),
        unshown(keysOf({keys::kDel}), deleteUnderCursor<TextEdit>),
        unshown(keysOf({keys::kBackspace}), backspace),
        unshown(printableKeys(), type),
    };
    return table;
  }
};

// ---------------------------------------------------------------------------
// The amount editor's commands: the units digit at length - 3, the point at
// length - 2, the two decimals after it.

struct LineEditor::AmountEdit {
  LineEditor& editor;
  EditLine line;

  int units() const { return line.width - 3; }
  int point() const { return line.width - 2; }
  int firstDecimal() const { return line.width - 1; }

  void beforeKey() {
    if (line.cursor == point()) line.cursor = firstDecimal();
    // The decimals are always typed over; the cursor shape shows it.
    if (!editor.insert() && line.cursor > units()) editor.mode_ = Mode::kInsert;
  }
  std::optional<KeyText> poll() { return editor.pollKey(line); }
  static bool ends(const KeyText& k) { return endsEveryEdit(k); }
  void draw() { editor.drawField(line); }
  void blinkStep() { editor.blinkStep(line); }
  EditResult finish(const KeyText& endKey) {
    editor.blink_.shapeNow();
    return editor.finishField(line, endKey, editor.amountModeMemory_);
  }

  // Only digits, and a minus sign where an amount can begin: never one that
  // would stand in front of another minus sign ("5-12.00" or "--12.00" would
  // show one amount and be read as another, 5 or 0).
  bool refuses(const KeyText& key) const {
    const int c = line.cursor;
    const bool minusAccepted =
        key == "-" && (c == 1 || (c < firstDecimal() && line.at(c - 1) == ' ' && line.at(c) != '-'));
    const bool leftOfMinus = line.text.find('-', static_cast<size_t>(c)) != std::string::npos;
    return (!isDigit(key) && !minusAccepted) || leftOfMinus;
  }

  static std::optional<EditStep> decimals(AmountEdit& e, const KeyText&) {
    if (e.line.cursor == e.units()) e.editor.moveCursor(e.line, e.firstDecimal());
    return redisplay();
  }
  static std::optional<EditStep> right(AmountEdit& e, const KeyText&) {
    if (e.line.cursor == e.line.width) return endWith(keys::kDown);
    e.editor.moveCursor(e.line, e.line.cursor + 1);
    return redisplay();
  }
  // Left and Backspace: onto the blanks in front of the amount ends the edit
  // with Up; the point is stepped over.
  static std::optional<EditStep> left(AmountEdit& e, const KeyText&) {
    if (e.line.at(e.line.cursor) == ' ' || e.line.cursor == 1) return endWith(keys::kUp);
    e.editor.moveCursor(e.line, e.line.cursor - 1);
    if (e.line.cursor == e.point()) e.line.cursor = e.units();
    return redisplay();
  }
  static std::optional<EditStep> toggleMode(AmountEdit& e, const KeyText&) {
    if (e.line.cursor <= e.point()) e.editor.toggleMode();
    return redisplay();
  }
  // The character under the cursor goes and the integer part closes up from the
  // left, keeping the amount's length; nothing left of the point is a zero.
  static std::optional<EditStep> del(AmountEdit& e, const KeyText&) {
    if (e.line.cursor > e.point()) return redisplay();
    std::string& text = e.line.text;
    text.erase(static_cast<size_t>(e.line.cursor - 1), 1);
    text.insert(0, 1, ' ');
    const size_t units = static_cast<size_t>(e.units());
    if (text == std::string(units, ' ') + ".00") text = std::string(units - 1, ' ') + "0.00";
    return redisplay();
  }
  static std::optional<EditStep> type(AmountEdit& e, const KeyText& key) {
    if (e.refuses(key)) {
      e.editor.console_.beep();
      return EditStep{EditStep::kQuiet};
    }
    if (e.editor.insert() && e.line.cursor < e.point()) {
      e.shiftIn(key[0]);
      return redisplay();
    }
    e.line.text[static_cast<size_t>(e.line.cursor - 1)] = key[0];
    if (e.line.cursor == e.line.width) {
      e.editor.blink_.shapeNow();
      return EditStep{EditStep::kAdvance};
    }
    e.editor.moveCursor(e.line, e.line.cursor + 1);
    return redisplay();
  }
  // Shifted in from the right, as on a calculator: a full integer part drops its
  // leftmost character. A zero amount loses its zero to the first digit typed
  // on the units.
  void shiftIn(char c) {
    std::string& text = line.text;
    const size_t cursor = static_cast<size_t>(line.cursor);
    if (text.find('-') == std::string::npos && leadingNumber(text) < 1 && line.cursor == units())
      text = std::string(static_cast<size_t>(units()), ' ') + text.substr(text.size() - 3);
    text = text.substr(1, cursor - 1) + c + text.substr(cursor);
  }

  static const KeyTable<AmountEdit, EditStep>& commands() {
    // clang-format off
    static const KeyTable<AmountEdit, EditStep> table = {
        unshown(keysOf({"."}), decimals),
        unshown(printableKeys(), type),
        unshown(keysOf({keys::kRight}), right),
        unshown(keysOf({keys::kLeft, keys::kBackspace}), left),
        unshown(keysOf({keys::kIns}), toggleMode),
        unshown(keysOf({keys::kDel}), del),
    };
    // clang-format on
    return table;
  }
};

// ---------------------------------------------------------------------------

LineEditor::LineEditor(Console& console, const SharedSettings& settings)
    : console_(console), settings_(settings), blink_(kBlinkCycle) {}

void LineEditor::showModeIndicator() {
  VideoMemory& video = console_.video();
  int row = video.cursorRow(), col = video.cursorCol();
  if (haveField_) {
    row = bar_.row;
    col = bar_.col;
  }
  setFieldColours(video, settings_);
  const LegendPlace at = indicatorPosition_ == IndicatorPosition::kNormal ? kNormalIndicator : kEntryIndicator;
  video.printAt(at.row, at.col, insert() ? kInsertModeText : kOvertypeModeText);
  video.locate(row, col);
}

void LineEditor::beginField(Mode mode) {
  mode_ = mode;
  bar_ = {console_.video().cursorRow(), console_.video().cursorCol()};
  haveField_ = true;
}

void LineEditor::toggleMode() {
  mode_ = insert() ? Mode::kOvertype : Mode::kInsert;
  showModeIndicator();
}

void LineEditor::moveCursor(EditLine& line, int position) {
  line.cursor = position;
  blink_.shapeNow();
}

std::optional<KeyText> LineEditor::pollKey(const EditLine& line) {
  return bar_.poll(console_, settings_, blink_, line, insert());
}

void LineEditor::blinkStep(const EditLine& line) {
  bar_.showCursor(console_.video(), settings_, line, blink_.step(), insert());
}

void LineEditor::drawField(const EditLine& line) { bar_.draw(console_.video(), settings_, line); }

EditResult LineEditor::finishField(const EditLine& line, const KeyText& endKey, Mode& memory) {
  bar_.finish(console_.video(), settings_, line);
  memory = mode_;
  return {line.text, endKey};
}

EditResult LineEditor::editText(std::string text, int length, const KeyText& lastCommandKey) {
  if (length < 1) throw std::invalid_argument("text field length");
  // A text longer than its field would be drawn over the screen beyond it.
  if (static_cast<int>(text.size()) > length) text.resize(static_cast<size_t>(length));

  beginField(textModeMemory_);
  TextEdit edit{*this, {std::move(text), length, 1}, lastCommandKey == keys::kF2};
  showModeIndicator();
  drawField(edit.line);
  return runEditLoop(edit);
}

EditResult LineEditor::editAmount(std::string text, int length) {
  if (length < 4) throw std::invalid_argument("amount field length");
  const size_t fieldSize = static_cast<size_t>(length);
  if (leadingNumber(text) == 0) {
    text = "0.00";
  } else if (text.size() > fieldSize) {
    // Too long for the field: the padding around the number goes first, then, as
    // when the integer part overflows, the leftmost characters.
    text = trimField(text);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    if (text.size() > fieldSize) text.erase(0, text.size() - fieldSize);
  }
  if (text.size() < fieldSize) text.insert(0, fieldSize - text.size(), ' ');

  beginField(amountModeMemory_);
  showModeIndicator();
  AmountEdit edit{*this, {std::move(text), length, length - 3}};
  drawField(edit.line);
  return runEditLoop(edit);
}

}  // namespace formsmith
