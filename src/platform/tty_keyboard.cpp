#include "platform/tty_keyboard.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <system_error>

namespace formsmith {

namespace {

const keys::KeyText kCtrlC = "\x03", kCtrlL = "\x0c", kCtrlZ = "\x1a";

// Milliseconds until a time point, rounded up so a wait never ends just short
// of it and turns into a spin.
int msUntil(std::chrono::steady_clock::time_point t, std::chrono::steady_clock::time_point now) {
  if (t <= now) return 0;
  auto us = std::chrono::duration_cast<std::chrono::microseconds>(t - now).count();
  return static_cast<int>(std::min<long long>((us + 999) / 1000, 1 << 30));
}

}  // namespace

TtyKeyboard::TtyKeyboard(int ttyFd, KeySequences sequences, SignalWatch& signals, WindowSizeListener& window,
                         Speaker& speaker)
    : fd_(ttyFd), decoder_(std::move(sequences)), signals_(signals), window_(window), speaker_(speaker) {}

std::optional<keys::KeyText> TtyKeyboard::poll(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  bool idle = false;
  for (;;) {
    checkSignals();
    if (auto k = takeKey()) return k;
    auto now = Clock::now();
    if (decoder_.pending() && now >= escDeadline_) {
      decoder_.timeout();
      continue;
    }
    if (idle && timeoutMs >= 0 && now >= deadline) return std::nullopt;
    int wait = timeoutMs < 0 ? -1 : msUntil(deadline, now);
    if (decoder_.pending()) {
      int esc = msUntil(escDeadline_, now);
      wait = wait < 0 ? esc : std::min(wait, esc);
    }
    idle = !waitForInput(wait);
  }
}

std::optional<keys::KeyText> TtyKeyboard::glance() {
  if (!decoder_.pending()) {
    checkSignals();
    if (auto k = takeKey()) return k;
    if (Clock::now() - lastEmptyGlance_ < std::chrono::milliseconds(1)) return std::nullopt;
  }
  auto k = poll(0);
  // A lone Esc read by this glance waits here for the rest of a sequence: left
  // to a later glance, the Esc key typed before a print job's Pause Check would
  // be seen only a form later.
  if (!k && decoder_.pending()) k = poll(KeyDecoder::kEscDelayMs);
  if (!k) lastEmptyGlance_ = Clock::now();
  return k;
}

void TtyKeyboard::checkSignals() {
  if (int sig = signals_.endSignal()) throw EndOfRun{128 + sig};
  if (signals_.takeResize()) readWindowSize();
  if (signals_.takeSuspend()) suspend();
  if (signals_.takeContinued() && control_) control_->repaint();
}

void TtyKeyboard::suspend() {
  if (!control_) return;
  control_->suspend();
  // The continue that woke us is answered already by the suspend's repaint.
  signals_.takeContinued();
}

std::optional<keys::KeyText> TtyKeyboard::takeKey() {
  while (auto d = decoder_.next()) {
    // In raw mode Ctrl-C is a byte, not a signal; it ends the run all the same.
    if (d->kind == DecodedKey::kKey && d->key == kCtrlC) throw EndOfRun{128 + SIGINT};
    if (d->kind == DecodedKey::kKey && d->key == kCtrlZ) {
      suspend();
      continue;
    }
    if (d->kind == DecodedKey::kKey && d->key == kCtrlL) {
      if (control_) control_->repaint();
      continue;
    }
    // Typed while the screen cannot be seen: not meant for it.
    if (!window_.windowLargeEnough()) continue;
    if (d->kind == DecodedKey::kRefused) {
      speaker_.beep();
      continue;
    }
    return d->key;
  }
  return std::nullopt;
}

bool TtyKeyboard::waitForInput(int waitMs) {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}};
  int n = ::poll(fds, 2, waitMs);
  if (n < 0) {
    if (errno == EINTR) return true;
    throw std::system_error(errno, std::generic_category(), "poll");
  }
  if (n == 0) return false;
  if (fds[1].revents & POLLIN) signals_.clearWake();
  if (fds[0].revents & POLLNVAL) throw EndOfRun{128 + SIGHUP};
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    unsigned char b;
    ssize_t r = ::read(fd_, &b, 1);
    if (r == 1) {
      decoder_.feed(b);
      escDeadline_ = Clock::now() + std::chrono::milliseconds(KeyDecoder::kEscDelayMs);
    } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal is gone: end as its hang-up signal would.
      throw EndOfRun{128 + SIGHUP};
    }
  }
  return true;
}

void TtyKeyboard::readWindowSize() {
  winsize ws{};
  if (::ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) window_.windowResized(ws.ws_row, ws.ws_col);
}

}  // namespace formsmith
