#pragma once
// A pseudo-terminal for tests of the real terminal backend: the program side is
// `slave`, and everything written to it is collected from the master side by a
// reader thread (so a large repaint never blocks on a full pty buffer).
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace formsmith::testing {

class Pty {
 public:
  explicit Pty(int rows = 25, int cols = 80) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
    reader_ = std::thread([this] { readLoop(); });
  }
  ~Pty() {
    stop_ = true;
    reader_.join();
    ::close(master);
    if (slave >= 0) ::close(slave);
  }

  void resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master, TIOCSWINSZ, &ws);
  }

  // Types bytes at the keyboard.
  void type(const std::string& bytes) {
    if (::write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("write to pty");
  }

  // Everything the program side wrote since the last call, once the output has
  // gone quiet.
  std::string output() {
    using namespace std::chrono_literals;
    std::unique_lock lock(mutex_);
    size_t seen = buffer_.size();
    for (;;) {
      cv_.wait_for(lock, 60ms);
      if (buffer_.size() == seen) break;
      seen = buffer_.size();
    }
    std::string out;
    out.swap(buffer_);
    return out;
  }

  int master = -1;
  int slave = -1;

 private:
  void readLoop() {
    char buf[4096];
    while (!stop_) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      std::lock_guard lock(mutex_);
      buffer_.append(buf, static_cast<size_t>(n));
      cv_.notify_all();
    }
  }

  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable cv_;
  std::string buffer_;
};

}  // namespace formsmith::testing
