#pragma once
// The machine a program talks to: the screen, the keyboard and the speaker.
// Backends (a real terminal, or headless for tests) plug in underneath.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/video_memory.h"

namespace formsmith {

// Shows the video memory somewhere.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // Brings the visible screen up to date with the video memory.
  virtual void present(const VideoMemory& video) = 0;
  virtual void bell() {}
  // The window's title, where the terminal has one.
  virtual void setTitle(const std::string& title) {}
};

// Delivers key texts.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key, waiting at most timeoutMs (negative: wait for ever); nothing
  // when the time ran out. Waiting blocks; it never spins.
  virtual std::optional<keys::KeyText> poll(int timeoutMs) = 0;
  // A look that does not wait and may miss a key typed in the last millisecond
  // (the next look finds it): a print job looks once per record.
  virtual std::optional<keys::KeyText> glance() { return poll(0); }
};

// Thrown by the program's key wait when the run must end at once (a signal, or a
// test script that has run out of keys). Caught only at the top of main.
struct EndOfRun {
  int exitCode = 0;
};

struct SoundEvent {
  enum Kind { kBeep, kTone } kind;
  int hertz = 0;
  double ticks = 0;
  bool operator==(const SoundEvent&) const = default;
};

class Speaker {
 public:
  explicit Speaker(Terminal* bellOut = nullptr, bool audible = true) : out_(bellOut), audible_(audible) {}
  void beep();
  // A tone of the given frequency for a number of clock ticks (1/18.2 s). Only the
  // Limit Tone is long enough to be worth a bell; short clicks are events only.
  void tone(int hertz, double ticks);
  const std::vector<SoundEvent>& events() const { return events_; }
  void clearEvents() { events_.clear(); }
  void setAudible(bool on) { audible_ = on; }

 private:
  Terminal* out_;
  bool audible_;
  std::vector<SoundEvent> events_;
};

class Console {
 public:
  Console(Terminal& terminal, Keyboard& keyboard, Speaker& speaker)
      : terminal_(terminal), keyboard_(keyboard), speaker_(speaker) {}

  VideoMemory& video() { return video_; }
  const VideoMemory& video() const { return video_; }
  Speaker& speaker() { return speaker_; }

  // Shows the screen, then waits for the next key.
  keys::KeyText waitKey();
  // Shows the screen, then waits up to timeoutMs for a key.
  std::optional<keys::KeyText> pollKey(int timeoutMs);
  // Reads and discards every key already waiting.
  void drainKeyboard();
  void beep() { speaker_.beep(); }
  void tone(int hertz, double ticks) { speaker_.tone(hertz, ticks); }
  void present() {
    terminal_.present(video_);
    presented_ = video_.changes();
  }
  void setTitle(const std::string& title) {
    titleAfterKey_.reset();
    terminal_.setTitle(title);
  }
  // A title that stands until the next key arrives, then `after` again (how a
  // job ended, read while the operator looks away); a setTitle before the key
  // replaces both.
  void setTitleUntilKey(const std::string& title, std::string after) {
    terminal_.setTitle(title);
    titleAfterKey_ = std::move(after);
  }

 private:
  std::optional<std::string> titleAfterKey_;
  VideoMemory video_;
  uint64_t presented_ = ~uint64_t{0};  // the changes count last shown
  Terminal& terminal_;
  Keyboard& keyboard_;
  Speaker& speaker_;
};

// The Move Click and the Limit Tone of the list screens.
inline void moveClick(Console& c) { c.tone(325, 0.4); }
inline void limitTone(Console& c) {
  c.drainKeyboard();
  c.tone(700, 2);
}

}  // namespace formsmith
