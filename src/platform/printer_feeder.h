#pragma once
// Feeding a printer port from a second thread, so that a long print job lays out
// its next bytes while the port takes the ones before: a printer (or the disk
// under LPT1.PRN) and the program then work at the same time, as a print spooler
// lets them. One write is in flight at a time; a failure of the port comes back
// at the next call, so a job still stops on it, a buffer later.
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/printer_port.h"

namespace formsmith {

class PrinterFeeder {
 public:
  explicit PrinterFeeder(PrinterPort& port);
  // Waits for the write in flight (never forever: the port's own time-out ends
  // it) and drops its failure: the job is being abandoned.
  ~PrinterFeeder();
  PrinterFeeder(const PrinterFeeder&) = delete;
  PrinterFeeder& operator=(const PrinterFeeder&) = delete;

  // Waits for the write in flight, rethrowing its failure, then starts writing
  // `bytes`, which must stay as they are until the next call.
  void write(std::string_view bytes);
  // Waits for the write in flight, rethrowing its failure.
  void wait();

 private:
  void feed();
  PrinterPort& port_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string_view pending_;
  bool busy_ = false;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // last: it starts once the rest is set up
};

}  // namespace formsmith
