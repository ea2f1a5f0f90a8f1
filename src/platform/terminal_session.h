#pragma once
// One run on the real terminal: everything set up in order, and every step taken
// back in the reverse order when the session ends, however it ends.
#include <termios.h>

#include <optional>

#include "platform/console.h"
#include "platform/crash_restore.h"
#include "platform/ncurses_screen.h"
#include "platform/restore_stack.h"
#include "platform/signal_watch.h"
#include "platform/tty_keyboard.h"
#include "platform/window_size.h"

struct screen;

namespace formsmith {

class TerminalSession : public TerminalControl {
 public:
  // Throws std::runtime_error when there is no usable terminal, having taken back
  // whatever it had set up.
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Console& console() { return *console_; }
  int colours() const { return screen_->terminalColours(); }

  // Before another program takes the terminal over: the screen shown as it
  // stands, and the shell's modes left for that program to put back.
  void prepareHandOver();
  // The other program could not be started: this run carries on.
  void cancelHandOver();

  void suspend() override;
  void repaint() override;

 private:
  void openTerminal();
  void startCurses();
  void setUpTitle();

  int inFd_ = -1, outFd_ = -1;
  termios shellModes_{};
  ::screen* curses_ = nullptr;
  bool titleSaved_ = false;
  std::optional<SignalWatch> signals_;
  std::optional<NcursesScreen> screen_;
  std::optional<Speaker> speaker_;
  std::optional<TtyKeyboard> keyboard_;
  std::optional<Console> console_;
  std::optional<CrashRestore> crash_;
  // Last, so that it unwinds first, while everything it refers to still exists.
  RestoreStack restore_;
};

}  // namespace formsmith
