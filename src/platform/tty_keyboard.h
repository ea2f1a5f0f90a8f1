#pragma once
// The keyboard of a real terminal: bytes read from the tty, decoded into key
// texts. Waiting blocks in poll(2) on the tty and the signal pipe, never spins.
#include <chrono>
#include <optional>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/key_sequences.h"
#include "platform/keys.h"
#include "platform/signal_watch.h"
#include "platform/window_size.h"

namespace formsmith {

class TtyKeyboard : public Keyboard {
 public:
  // The fd is read one byte at a time, so nothing beyond the key being decoded
  // leaves the tty's queue (what is left there goes to a program started by
  // execHandOver). Refused characters beep through the speaker.
  TtyKeyboard(int ttyFd, KeySequences sequences, SignalWatch& signals, WindowSizeListener& window, Speaker& speaker);

  // Ctrl-Z and Ctrl-L are no key of any screen: they suspend and repaint through
  // the control, and SIGTSTP and SIGCONT do the same. Without a control they are
  // dropped.
  void setTerminalControl(TerminalControl* control) { control_ = control; }

  // Ends the run by throwing EndOfRun{128 + signal} after SIGINT (or Ctrl-C typed),
  // SIGTERM or SIGHUP, or when the terminal hangs up.
  std::optional<keys::KeyText> poll(int timeoutMs) override;
  // Asks the terminal at most once a millisecond while it has nothing: tens of
  // thousands of looks a print job then cost no system call each.
  std::optional<keys::KeyText> glance() override;

 private:
  using Clock = std::chrono::steady_clock;
  void checkSignals();
  std::optional<keys::KeyText> takeKey();
  // False when the wait ran out with nothing to read and no signal.
  bool waitForInput(int waitMs);
  void readWindowSize();
  void suspend();

  int fd_;
  KeyDecoder decoder_;
  SignalWatch& signals_;
  WindowSizeListener& window_;
  Speaker& speaker_;
  TerminalControl* control_ = nullptr;
  Clock::time_point escDeadline_{};
  Clock::time_point lastEmptyGlance_{};
};

}  // namespace formsmith
