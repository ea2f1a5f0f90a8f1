#pragma once
// One task at a time on a second thread, so that work the program would
// otherwise wait on goes on while it does the next thing: a printer (or the disk
// under LPT1.PRN) taking the bytes before, the next records coming off the disk.
// A task's failure comes back at the next call, so whoever started it still
// stops on it, a little later.
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace formsmith {

class BackgroundWorker {
 public:
  BackgroundWorker();
  // Waits for the task in flight (a task must end by itself: a printer's writes
  // end at its time-out) and drops its failure: whoever started it is giving up.
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  // Waits for the task in flight, rethrowing its failure, then starts `task`.
  void start(std::function<void()> task);
  // Waits for the task in flight, rethrowing its failure.
  void wait();
  // Waits for the task in flight and drops its failure.
  void settle();
  // Whether a task is in flight (started and not yet ended).
  bool busy();

 private:
  void work();
  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> task_;
  bool busy_ = false;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // last: it starts once the rest is set up
};

}  // namespace formsmith
