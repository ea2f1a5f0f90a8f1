#pragma once
// A keyboard whose keys can carry an action of the test, run just before the key
// is delivered (the operator putting a disk in, say), and a console around it.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/headless.h"

namespace formsmith::testing {

// Plays keys, running an action of the test's before a given key is delivered
// (the operator putting a disk in, say).
class ActingKeyboard : public Keyboard {
 public:
  void push(keys::KeyText k, std::function<void()> before = {}) {
    script_.push_back({std::move(k), std::move(before)});
  }
  std::optional<keys::KeyText> poll(int timeoutMs) override {
    if (timeoutMs == 0) return std::nullopt;
    if (next_ >= script_.size()) throw EndOfRun{0};
    auto& [key, before] = script_[next_++];
    if (before) before();
    return key;
  }
  void type(const std::string& text) {
    for (char c : text) push(std::string(1, c));
  }
  size_t delivered() const { return next_; }

 private:
  std::vector<std::pair<keys::KeyText, std::function<void()>>> script_;
  size_t next_ = 0;
};

struct ActingRun {
  HeadlessTerminal terminal;
  ActingKeyboard keyboard;
  Speaker speaker{&terminal};
  Console console{terminal, keyboard, speaker};
  int beeps() const {
    int n = 0;
    for (auto& e : speaker.events()) n += e.kind == SoundEvent::kBeep;
    return n;
  }
};

}  // namespace formsmith::testing
