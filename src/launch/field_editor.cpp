#include "launch/field_editor.h"

#include <algorithm>
#include <chrono>

#include "launch/launch_frame.h"
#include "settings/screen_texts.h"

namespace formsmith::launch {

namespace {
constexpr char kFullBlock = '\xDB';
constexpr int kBarLimitColumn = 79;  // the frame stands in column 80

bool isExitKey(const keys::KeyText& k) {
  return k == keys::kEnter || k == keys::kUp || k == keys::kDown || k == keys::kEsc ||
         k == keys::kF1 || k == keys::kF2 || k == keys::kF3;
}

// The count at which the blink next changes what it shows.
int nextPhaseStart(int counter) {
  if (counter < 2) return 2;
  if (counter < 101) return 101;
  return 201;
}

bool outsideColours(int colour) { return colour < 0 || colour > 15; }
}  // namespace

FieldEdit LauncherFieldEditor::edit(std::string text, int width, std::string_view refused) {
  VideoMemory& v = console_.video();
  row_ = v.cursorRow();
  int barCol = v.cursorCol();
  textCol_ = barCol + 1;
  // A stored value longer than its field (a wide offset set in FORMGEN, a GEN.DAT
  // made by hand) widens the field for this edit rather than being cut, as far as
  // the frame leaves room.
  int room = std::max(1, kBarLimitColumn - barCol - 1);
  width_ = std::min(std::max(width, static_cast<int>(text.size())), room);
  if (static_cast<int>(text.size()) > width_) text.resize(width_);
  text_ = std::move(text);
  pos_ = 1;

  setColours(v, {normalColours(settings_).text, 0});
  v.printAt(row_, barCol, std::string(width_ + 2, kFullBlock));
  setFieldColours(v, settings_);
  v.printAt(row_, textCol_, text_);

  for (;;) {
    blinkStep();
    std::optional<keys::KeyText> key = pollKey();
    if (!key) continue;
    if (isExitKey(*key)) {
      finish();
      return {text_, *key};
    }
    if (act(*key, refused)) {
      finish();
      return {text_, keys::kEnter};
    }
    showText();
  }
}

void LauncherFieldEditor::blinkStep() {
  if (++blink_ > 200) blink_ = 0;
  VideoMemory& v = console_.video();
  int col = textCol_ + pos_ - 1;
  if (blink_ >= 101) {
    setFieldColours(v, settings_);
    v.printAt(row_, col, std::string(1, static_cast<char>(insert_ ? kInsertGlyph : kOvertypeGlyph)));
  } else if (blink_ >= 2) {
    if (pos_ <= static_cast<int>(text_.size())) {
      setFieldColours(v, settings_);
      v.printAt(row_, col, std::string(1, text_[pos_ - 1]));
    } else {
      setBarColours(v, settings_);
      v.printAt(row_, col, std::string(1, kFullBlock));
    }
  }
}

// Waits no longer than the blink's next change, so an idle field costs three
// wake-ups a second. Time spent waiting counts as blink steps, but never so many
// that the change itself is skipped.
std::optional<keys::KeyText> LauncherFieldEditor::pollKey() {
  using Clock = std::chrono::steady_clock;
  int steps = nextPhaseStart(blink_) - blink_;
  Clock::time_point start = Clock::now();
  std::optional<keys::KeyText> key = console_.pollKey(steps * kBlinkStepMs);
  if (!key) {
    blink_ += steps - 1;
    return std::nullopt;
  }
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  blink_ += std::min(static_cast<int>(waited.count() / kBlinkStepMs), steps - 1);
  return key;
}

bool LauncherFieldEditor::act(const keys::KeyText& key, std::string_view refused) {
  int length = static_cast<int>(text_.size());
  if (key == keys::kRight) {
    pos_ = std::min({pos_ + 1, width_, length + 1});
    blink_ = 101;
  } else if (key == keys::kLeft) {
    pos_ = std::max(pos_ - 1, 1);
    blink_ = 101;
  } else if (key == keys::kIns) {
    insert_ = !insert_;
    VideoMemory& v = console_.video();
    v.setColours(0, 7);
    v.printAt(1, 65, insert_ ? kInsertModeText : kOvertypeModeText);
  } else if (key == keys::kDel) {
    if (pos_ <= length) text_.erase(pos_ - 1, 1);
  } else if (key == keys::kBackspace) {
    if (length > 0) {
      if (pos_ == 1) {
        text_.erase(0, 1);
      } else {
        text_.erase(pos_ - 2, 1);
        --pos_;
      }
    }
  } else if (keys::isPrintable(key)) {
    if (refused.find(key[0]) != std::string_view::npos) {
      console_.beep();
      return false;
    }
    if (insert_) {
      if (length >= width_) return false;
      text_.insert(text_.begin() + (pos_ - 1), key[0]);
    } else if (pos_ <= length) {
      text_[pos_ - 1] = key[0];
    } else {
      text_.push_back(key[0]);
    }
    if (++pos_ > width_) {
      pos_ = width_;
      return true;
    }
  }
  return false;
}

void LauncherFieldEditor::showText() {
  VideoMemory& v = console_.video();
  setFieldColours(v, settings_);
  v.printAt(row_, textCol_, text_);
  setBarColours(v, settings_);
  v.print(std::string(std::max(0, width_ - static_cast<int>(text_.size())), kFullBlock));
}

void LauncherFieldEditor::finish() {
  blink_ = 100;
  SharedSettings& s = settings_;
  // The check covers colours below 0 as well: GEN.DAT may hold them, and no screen
  // can be drawn in them.
  if (s.colorDisplay == 1) {
    if (outsideColours(s.backgroundColor)) {
      s.backgroundColor = 1;
      s.foregroundColor = 7;
    }
    if (outsideColours(s.foregroundColor)) {
      s.foregroundColor = 7;
      s.backgroundColor = 1;
    }
  }
  VideoMemory& v = console_.video();
  setFieldColours(v, s);
  v.printAt(row_, textCol_, text_);
  v.print(std::string(std::max(0, width_ - static_cast<int>(text_.size())), ' '));
  setNormalColours(v, s);
}

}  // namespace formsmith::launch
