#pragma once
// The last way out: a run killed by a crash, an abort or SIGQUIT still gives the
// terminal back. The handler uses only what is safe in a signal handler (write
// and tcsetattr), then lets the signal take its course.
#include <termios.h>

#include <string>

namespace formsmith {

class CrashRestore {
 public:
  // resetBytes: what puts the screen back (attributes off, cursor shown, keypad
  // and alternate screen left), written before the modes are restored.
  CrashRestore(int ttyFd, const termios& modes, std::string resetBytes);
  ~CrashRestore();
  CrashRestore(const CrashRestore&) = delete;
  CrashRestore& operator=(const CrashRestore&) = delete;
};

}  // namespace formsmith
