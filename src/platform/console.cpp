#include "platform/console.h"

#include <utility>

namespace formsmith {

void Speaker::beep() {
  events_.push_back({SoundEvent::kBeep, 0, 0});
  if (audible_ && out_) out_->bell();
}

void Speaker::tone(int hertz, double ticks) {
  events_.push_back({SoundEvent::kTone, hertz, ticks});
  if (audible_ && out_ && ticks >= 1) out_->bell();
}

keys::KeyText Console::waitKey() {
  for (;;) {
    if (auto k = pollKey(-1)) return *k;
  }
}

std::optional<keys::KeyText> Console::pollKey(int timeoutMs) {
  // A look at the keyboard that does not wait (once per record of a print job)
  // brings the terminal up to date only when the screen has changed since.
  if (timeoutMs != 0 || video_.changes() != presented_) {
    terminal_.present(video_);
    presented_ = video_.changes();
  }
  std::optional<keys::KeyText> key = timeoutMs == 0 ? keyboard_.glance() : keyboard_.poll(timeoutMs);
  if (key && titleAfterKey_) setTitle(std::exchange(titleAfterKey_, std::nullopt).value());
  return key;
}

void Console::drainKeyboard() {
  while (keyboard_.poll(0)) {}
}

}  // namespace formsmith
