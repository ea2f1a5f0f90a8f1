#pragma once
// A console without a terminal: the cells stay in memory and the keys come from a
// script. Used by the tests and by --script runs.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/video_memory.h"

namespace formsmith {

class HeadlessTerminal : public Terminal {
 public:
  void present(const VideoMemory&) override { ++presents; }
  void bell() override { ++bells; }
  void setTitle(const std::string& title) override { titles.push_back(title); }
  int presents = 0;
  int bells = 0;
  std::vector<std::string> titles;  // every title set, in order
};

// Plays key texts in order. An empty entry stands for one poll on which no key is
// waiting (a pause, so that time-outs can be tested). When the script is used up the
// run ends with EndOfRun. Drain Keyboard does not discard scripted keys: a script
// models keys typed one after another, each after the screen has caught up.
class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard() = default;
  explicit ScriptedKeyboard(std::deque<keys::KeyText> script) : script_(std::move(script)) {}
  void push(const keys::KeyText& k) { script_.push_back(k); }
  void pushText(const std::string& typed) {
    for (char ch : typed) script_.push_back(std::string(1, ch));
  }
  std::optional<keys::KeyText> poll(int timeoutMs) override;
  bool empty() const { return script_.empty(); }
  size_t remaining() const { return script_.size(); }

 private:
  std::deque<keys::KeyText> script_;
};

// Everything a headless test needs, wired together.
struct HeadlessConsole {
  HeadlessTerminal terminal;
  ScriptedKeyboard keyboard;
  Speaker speaker{&terminal, true};
  Console console{terminal, keyboard, speaker};
};

}  // namespace formsmith
