#pragma once
// Undo actions kept like a stack: every mode set on the terminal pushes its undo,
// and unwinding runs them newest first, so a half-finished setup is taken back
// exactly as far as it got.
#include <functional>
#include <utility>
#include <vector>

namespace formsmith {

class RestoreStack {
 public:
  RestoreStack() = default;
  RestoreStack(const RestoreStack&) = delete;
  RestoreStack& operator=(const RestoreStack&) = delete;
  ~RestoreStack() { unwind(); }

  void push(std::function<void()> undo) { undo_.push_back(std::move(undo)); }

  // An undo that throws must not stop the ones below it from running.
  void unwind() noexcept {
    while (!undo_.empty()) {
      auto undo = std::move(undo_.back());
      undo_.pop_back();
      try {
        undo();
      } catch (...) {}
    }
  }

 private:
  std::vector<std::function<void()>> undo_;
};

}  // namespace formsmith
