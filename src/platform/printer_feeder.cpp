#include "platform/printer_feeder.h"

#include <signal.h>

#include <utility>

namespace formsmith {

PrinterFeeder::PrinterFeeder(PrinterPort& port) : port_(port) {
  // The feeding thread takes no signal: the program's signal handling (a resize,
  // an interrupt, a stop) belongs to the thread that reads the keyboard, whose
  // waits a signal must cut short. A broken pipe stays pending on this thread
  // and its write fails with EPIPE, as the port expects.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  try {
    thread_ = std::thread([this] { feed(); });
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

PrinterFeeder::~PrinterFeeder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void PrinterFeeder::write(std::string_view bytes) {
  wait();
  {
    std::lock_guard lock(mutex_);
    pending_ = bytes;
    busy_ = true;
  }
  changed_.notify_all();
}

void PrinterFeeder::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void PrinterFeeder::feed() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stopping_; });
    if (!busy_) return;
    const std::string_view bytes = pending_;
    lock.unlock();
    std::exception_ptr failure;
    try {
      port_.write(bytes);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    failure_ = failure;
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace formsmith
