#include "formgen/ui/line_editor.h"

#include <algorithm>
#include <stdexcept>

#include "formgen/store/record_layouts.h"
#include "settings/colour_roles.h"
#include "settings/screen_texts.h"

namespace formsmith {

namespace {

using namespace std::chrono_literals;
using keys::KeyText;

constexpr char kInsertShape = '\x16';     // ▬
constexpr char kOvertypeShape = '\xB1';   // ▒
constexpr char kEmptyCell = '\xDB';       // █, in the bar colours
constexpr std::string_view kOvertypeIndicator = kOvertypeModeText;
constexpr std::string_view kInsertIndicator = kInsertModeText;

constexpr auto kBlinkPhase = 400ms;
// A phase that ran out while keys were being handled still waits this long, so
// the loop never spins on a zero time-out.
constexpr int kShortestWaitMs = 20;

bool endsEveryEdit(const KeyText& k) {
  return k == keys::kEnter || k == keys::kUp || k == keys::kDown || k == keys::kEsc || k == keys::kF1;
}

bool isDigit(const KeyText& k) { return k.size() == 1 && k[0] >= '0' && k[0] <= '9'; }

}  // namespace

LineEditor::LineEditor(Console& console, const SharedSettings& settings)
    : console_(console), settings_(settings) {}

void LineEditor::showModeIndicator() {
  VideoMemory& video = console_.video();
  int row = video.cursorRow(), col = video.cursorCol();
  if (haveField_) {
    row = fieldRow_;
    col = fieldCol_;
  }
  setFieldColours(video, settings_);
  if (indicatorPosition_ == IndicatorPosition::kNormal) {
    video.locate(1, 65);
  } else {
    video.locate(25, 64);
  }
  video.print(mode_ == Mode::kOvertype ? kOvertypeIndicator : kInsertIndicator);
  video.locate(row, col);
}

void LineEditor::beginField(Mode mode) {
  mode_ = mode;
  fieldRow_ = console_.video().cursorRow();
  fieldCol_ = console_.video().cursorCol();
  haveField_ = true;
  autoAdvance_ = false;
}

void LineEditor::drawField(const std::string& text, int length) {
  VideoMemory& video = console_.video();
  video.locate(fieldRow_, fieldCol_);
  setFieldColours(video, settings_);
  video.print(text);
  setBarColours(video, settings_);
  for (int i = static_cast<int>(text.size()); i < length; ++i) video.print(std::string_view(&kEmptyCell, 1));
}

EditResult LineEditor::finishField(std::string text, int length, const KeyText& endKey, Mode& memory) {
  VideoMemory& video = console_.video();
  video.locate(fieldRow_, fieldCol_);
  setFieldColours(video, settings_);
  video.print(text);
  video.print(std::string(static_cast<size_t>(std::max(0, length - static_cast<int>(text.size()))), ' '));
  memory = mode_;
  setNormalColours(video, settings_);
  return {std::move(text), endKey};
}

void LineEditor::setBlinkCounter(int value) {
  blinkCounter_ = value;
  phaseEnd_.reset();
}

void LineEditor::moveCursor(int position) {
  editCursor_ = position;
  setBlinkCounter(kFirstShapeCount);
}

void LineEditor::blinkStep(const std::string& text) {
  VideoMemory& video = console_.video();
  ++blinkCounter_;
  if (blinkCounter_ > kLastBlinkCount) {
    blinkCounter_ = 0;
    return;
  }
  if (blinkCounter_ < kFirstContentCount) return;
  video.locate(fieldRow_, fieldCol_ + editCursor_ - 1);
  if (blinkCounter_ > kLastContentCount) {
    setFieldColours(video, settings_);
    char shape = mode_ == Mode::kInsert ? kInsertShape : kOvertypeShape;
    video.print(std::string_view(&shape, 1));
  } else if (editCursor_ <= static_cast<int>(text.size())) {
    setFieldColours(video, settings_);
    video.print(std::string_view(&text[editCursor_ - 1], 1));
  } else {
    setBarColours(video, settings_);
    video.print(std::string_view(&kEmptyCell, 1));
  }
  setFieldColours(video, settings_);
}

std::optional<KeyText> LineEditor::pollKey(const std::string& text) {
  blinkStep(text);
  // The nothing-shown counts 0 and 1 follow the shape phase and keep its time.
  Phase phase = (blinkCounter_ >= kFirstContentCount && blinkCounter_ <= kLastContentCount) ? Phase::kContent : Phase::kShape;
  auto now = std::chrono::steady_clock::now();
  if (!phaseEnd_ || phase != phase_) {
    phase_ = phase;
    phaseEnd_ = now + kBlinkPhase;
  }
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*phaseEnd_ - now).count();
  int waitMs = std::max<int>(kShortestWaitMs, static_cast<int>(left));
  std::optional<KeyText> key = console_.pollKey(waitMs);
  if (!key) {
    // The phase is over: the next Blink Step starts the other one.
    setBlinkCounter(phase == Phase::kContent ? kLastContentCount : kFirstContentCount - 1);
  }
  return key;
}

EditResult LineEditor::editText(std::string text, int length, const KeyText& lastCommandKey) {
  if (length < 1) throw std::invalid_argument("text field length");
  // A text longer than its field would be drawn over the screen beyond it.
  if (static_cast<int>(text.size()) > length) text.resize(static_cast<size_t>(length));

  beginField(textModeMemory_);
  editCursor_ = 1;
  showModeIndicator();
  drawField(text, length);

  // Paging through the records is only offered on screens opened to edit (F2).
  auto endsHere = [&lastCommandKey](const KeyText& k) {
    return endsEveryEdit(k) || ((k == keys::kPgUp || k == keys::kPgDn) && lastCommandKey == keys::kF2);
  };

  for (;;) {
    std::optional<KeyText> polled = pollKey(text);
    if (!polled) continue;
    KeyText key = *polled;
    // A key replaced by another is examined again from the top.
    for (;;) {
      if (endsHere(key)) break;
      int textLength = static_cast<int>(text.size());
      if (key == keys::kRight) {
        moveCursor(editCursor_ + 1);
        if (editCursor_ > length) {
          editCursor_ = length;
          key = keys::kDown;
          continue;
        }
        if (editCursor_ > textLength + 1) {
          --editCursor_;
          key = keys::kDown;
          continue;
        }
      } else if (key == keys::kEnd) {
        moveCursor(textLength <= editCursor_ ? 1 : std::min(textLength + 1, length));
      } else if (key == keys::kLeft) {
        moveCursor(editCursor_ - 1);
        if (editCursor_ < 1) {
          editCursor_ = 1;
          key = keys::kUp;
          continue;
        }
      } else if (key == keys::kIns) {
        mode_ = mode_ == Mode::kInsert ? Mode::kOvertype : Mode::kInsert;
        showModeIndicator();
      } else if (key == keys::kDel) {
        if (editCursor_ <= textLength) text.erase(static_cast<size_t>(editCursor_ - 1), 1);
      } else if (key == keys::kBackspace) {
        if (!text.empty()) {
          if (editCursor_ == 1) {
            key = keys::kDel;
            continue;
          }
          text.erase(static_cast<size_t>(editCursor_ - 2), 1);
          moveCursor(std::max(1, editCursor_ - 1));
        }
      } else if (keys::isPrintable(key)) {
        bool placed = false;
        if (mode_ == Mode::kInsert) {
          if (textLength < length) {
            text.insert(static_cast<size_t>(editCursor_ - 1), key);
            placed = true;
          }
        } else {
          if (editCursor_ <= textLength) {
            text[static_cast<size_t>(editCursor_ - 1)] = key[0];
          } else {
            text += key;
          }
          placed = true;
        }
        if (placed) {
          moveCursor(editCursor_ + 1);
          if (editCursor_ > length) {
            editCursor_ = length;
            autoAdvance_ = true;
          }
        }
      }
      drawField(text, length);
      if (autoAdvance_) {
        autoAdvance_ = false;
        key = keys::kEnter;
        blinkStep(text);
        continue;
      }
      break;
    }
    if (endsHere(key)) {
      setBlinkCounter(75);
      return finishField(std::move(text), length, key, textModeMemory_);
    }
  }
}

EditResult LineEditor::editAmount(std::string text, int length) {
  if (length < 4) throw std::invalid_argument("amount field length");
  const int units = length - 3, point = length - 2, firstDecimal = length - 1;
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
  editCursor_ = units;
  drawField(text, length);

  auto at = [&text](int position) { return text[static_cast<size_t>(position - 1)]; };

  for (;;) {
    if (editCursor_ == point) editCursor_ = firstDecimal;
    // The decimals are always typed over; the cursor shape shows it.
    if (mode_ == Mode::kOvertype && editCursor_ > units) mode_ = Mode::kInsert;

    std::optional<KeyText> polled = pollKey(text);
    if (!polled) continue;
    KeyText key = *polled;

    if (endsEveryEdit(key)) {
      setBlinkCounter(kFirstShapeCount);
      return finishField(std::move(text), length, key, amountModeMemory_);
    }
    if (key == ".") {
      if (editCursor_ == units) moveCursor(firstDecimal);
      drawField(text, length);
      continue;
    }
    bool minusAccepted =
        key == "-" &&
        (editCursor_ == 1 || (editCursor_ < firstDecimal && at(editCursor_ - 1) == ' ' && at(editCursor_) != '-'));
    // Nothing may go in front of a minus sign: "5-12.00" or "--12.00" would show
    // one amount and be read as another (5, or 0).
    bool leftOfMinus = text.find('-', static_cast<size_t>(editCursor_)) != std::string::npos;
    if (keys::isPrintable(key) && ((!isDigit(key) && !minusAccepted) || leftOfMinus)) {
      console_.beep();
      continue;
    }

    if (key == keys::kRight) {
      moveCursor(editCursor_ + 1);
      if (editCursor_ > length) {
        editCursor_ = length;
        key = keys::kDown;
      }
    } else if (key == keys::kLeft || key == keys::kBackspace) {
      if (at(editCursor_) == ' ') {
        key = keys::kUp;
      } else {
        moveCursor(editCursor_ - 1);
        if (editCursor_ == point) editCursor_ = units;
        if (editCursor_ < 1) {
          editCursor_ = 1;
          key = keys::kUp;
        }
      }
    } else if (key == keys::kIns) {
      if (editCursor_ <= point) {
        mode_ = mode_ == Mode::kInsert ? Mode::kOvertype : Mode::kInsert;
        showModeIndicator();
      }
    } else if (key == keys::kDel) {
      if (editCursor_ <= point) {
        text.erase(static_cast<size_t>(editCursor_ - 1), 1);
        text.insert(0, 1, ' ');
        if (text == std::string(static_cast<size_t>(units), ' ') + ".00") {
          text = std::string(static_cast<size_t>(units - 1), ' ') + "0.00";
        }
      }
    } else if (keys::isPrintable(key)) {
      if (mode_ == Mode::kInsert && editCursor_ < point) {
        // A zero amount loses its zero to the first digit typed on the units.
        if (text.find('-') == std::string::npos && leadingNumber(text) < 1 && editCursor_ == units) {
          text = std::string(static_cast<size_t>(units), ' ') + text.substr(fieldSize - 3);
        }
        // Shifted in from the right, as on a calculator; a full integer part
        // drops its leftmost character.
        text = text.substr(1, static_cast<size_t>(editCursor_ - 1)) + key + text.substr(static_cast<size_t>(editCursor_));
      } else {
        text[static_cast<size_t>(editCursor_ - 1)] = key[0];
        moveCursor(editCursor_ + 1);
        if (editCursor_ > length) {
          editCursor_ = length;
          autoAdvance_ = true;
        }
      }
    }

    if (key == keys::kUp || key == keys::kDown) {
      setBlinkCounter(kFirstShapeCount);
      return finishField(std::move(text), length, key, amountModeMemory_);
    }
    drawField(text, length);
    if (autoAdvance_) {
      autoAdvance_ = false;
      blinkStep(text);
      setBlinkCounter(kFirstShapeCount);
      return finishField(std::move(text), length, keys::kEnter, amountModeMemory_);
    }
  }
}

}  // namespace formsmith
