#include "platform/crash_restore.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace formsmith {

namespace {

constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

int gFd = -1;
termios gModes{};
std::string gReset;
struct sigaction gPrevious[std::size(kFatal)];
// A stack overflow leaves no stack for the handler to run on.
alignas(16) char gAltStack[64 * 1024];

void onFatal(int sig) {
  if (gFd >= 0) {
    [[maybe_unused]] auto n = ::write(gFd, gReset.data(), gReset.size());
    ::tcsetattr(gFd, TCSANOW, &gModes);
  }
  // SA_RESETHAND put the default action back: this ends the process as the
  // signal would have.
  ::raise(sig);
}

}  // namespace

CrashRestore::CrashRestore(int ttyFd, const termios& modes, std::string resetBytes) {
  gFd = ttyFd;
  gModes = modes;
  gReset = std::move(resetBytes);
  stack_t ss{};
  ss.ss_sp = gAltStack;
  ss.ss_size = sizeof gAltStack;
  ::sigaltstack(&ss, nullptr);
  struct sigaction sa {};
  sa.sa_handler = onFatal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND | SA_ONSTACK | SA_NODEFER;
  for (size_t i = 0; i < std::size(kFatal); ++i) ::sigaction(kFatal[i], &sa, &gPrevious[i]);
}

CrashRestore::~CrashRestore() {
  for (size_t i = 0; i < std::size(kFatal); ++i) ::sigaction(kFatal[i], &gPrevious[i], nullptr);
  gFd = -1;
  stack_t off{};
  off.ss_flags = SS_DISABLE;
  ::sigaltstack(&off, nullptr);
}

}  // namespace formsmith
