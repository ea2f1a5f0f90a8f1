/*
 * Turns signals into flags and a pipe byte that ordinary code can wait for. onSignal sets one flag
 * and writes to gPipe, whose read end wakeFd gives out; endSignal and the take methods then tell
 * what happened. Flags, pipe and saved handlers are shared by the whole process, so the
 * constructor refuses a second watch while one is active.
 */
#include "platform/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>

namespace formsmith {

namespace {

constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT};

volatile std::sig_atomic_t gEndSignal = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gSuspend = 0;
volatile std::sig_atomic_t gContinued = 0;
int gPipe[2] = {-1, -1};
bool gActive = false;
struct sigaction gPrevious[sizeof kWatched / sizeof kWatched[0]];

void onSignal(int sig) {
  // The handler may interrupt code that is about to read errno, and write can change it.
  int savedErrno = errno;
  if (sig == SIGWINCH)
    gResized = 1;
  else if (sig == SIGTSTP)
    gSuspend = 1;
  else if (sig == SIGCONT)
    gContinued = 1;
  else if (gEndSignal == 0)
    gEndSignal = sig;
  char b = 0;
  // A full pipe already wakes the wait; nothing to do about a failed write.
  [[maybe_unused]] auto n = ::write(gPipe[1], &b, 1);
  errno = savedErrno;
}

}  // namespace

SignalWatch::SignalWatch() {
  if (gActive) throw std::logic_error("a signal watch is already active");
  if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  gEndSignal = 0;
  gResized = 0;
  gSuspend = 0;
  gContinued = 0;
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read or poll should come back
  for (size_t i = 0; i < std::size(kWatched); ++i) sigaction(kWatched[i], &sa, &gPrevious[i]);
  gActive = true;
}

SignalWatch::~SignalWatch() {
  // Handlers go back before the pipe closes, or a late signal would write to a closed descriptor.
  for (size_t i = 0; i < std::size(kWatched); ++i) sigaction(kWatched[i], &gPrevious[i], nullptr);
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
  gActive = false;
}

int SignalWatch::wakeFd() const { return gPipe[0]; }

// Drain before reading the flags: a signal landing in between then leaves a fresh byte and wakes
// the next wait.
void SignalWatch::clearWake() {
  char buf[64];
  while (::read(gPipe[0], buf, sizeof buf) > 0) {}
}

int SignalWatch::endSignal() const { return gEndSignal; }

namespace {
bool take(volatile std::sig_atomic_t& flag) {
  if (!flag) return false;
  // Cleared before the caller acts, so a signal during that work is reported next time.
  flag = 0;
  return true;
}
}  // namespace

bool SignalWatch::takeResize() { return take(gResized); }
bool SignalWatch::takeSuspend() { return take(gSuspend); }
bool SignalWatch::takeContinued() { return take(gContinued); }

}  // namespace formsmith
