#include "platform/headless.h"

namespace formsmith {

std::optional<keys::KeyText> ScriptedKeyboard::poll(int timeoutMs) {
  // A zero time-out is Drain Keyboard or a look-ahead: scripted keys are never
  // typed ahead, so there is nothing waiting.
  if (timeoutMs == 0) return std::nullopt;
  if (script_.empty()) throw EndOfRun{0};
  keys::KeyText k = script_.front();
  script_.pop_front();
  if (k.empty()) return std::nullopt;
  return k;
}

}  // namespace formsmith
