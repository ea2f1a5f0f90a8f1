#pragma once
// The blinking cursor of an edit bar. A count goes up by one at every look at the
// keyboard; from the first content count to the last the cursor's cell shows the
// character under the cursor, above that up to the last count the mode's cursor
// shape, and at 0 and 1, after the shape, nothing new. Each phase also lasts a
// time: a look at the keyboard waits no longer than the rest of the phase, and a
// wait that runs out moves the count on to the next phase, so an idle field
// blinks at a steady rate while its program sleeps in the kernel.
#include <chrono>
#include <optional>

namespace formsmith {

struct BlinkCycle {
  int lastContentCount;
  int lastCount;
  // Where the count stands before the first step of the run.
  int startCount;
  // Whether the counts 0 and 1 are waited through as a phase of their own, or
  // end the shape phase and keep its time.
  bool blankPhase;
  // How long a phase lasts: phaseTime, or when that is zero, countTime for each
  // count the phase has left when it begins.
  std::chrono::milliseconds phaseTime;
  std::chrono::milliseconds countTime;
  // A phase that ran out while keys were being handled still waits this long,
  // so the loop never spins on a zero time-out.
  std::chrono::milliseconds shortestWait;
};

class Blink {
 public:
  static constexpr int kFirstContentCount = 2;
  enum class Show { kNothing, kContent, kShape };

  explicit Blink(const BlinkCycle& cycle) : cycle_(cycle), count_(cycle.startCount) {}

  // One count on: what the cursor's cell is to show now.
  Show step();
  // How long the look at the keyboard after a step may wait, in milliseconds.
  int waitMs();
  // The wait ran out: the next step begins the next phase.
  void waitedOut() { set(lastCountOf(phaseOf(count_))); }
  // The next step shows the cursor shape: an edit ended, and the next field
  // shows its cursor at once.
  void shapeNext() { set(cycle_.lastContentCount); }
  // The cursor moved: its shape shows at once at the new place, for a whole phase.
  void shapeNow() { set(cycle_.lastContentCount + 1); }
  int count() const { return count_; }

 private:
  enum class Phase { kBlank, kContent, kShape };
  Phase phaseOf(int count) const;
  int lastCountOf(Phase phase) const;
  std::chrono::steady_clock::duration timeOf(Phase phase) const;
  void set(int count) {
    count_ = count;
    phaseEnd_.reset();
  }

  BlinkCycle cycle_;
  int count_;
  Phase phase_ = Phase::kShape;
  std::optional<std::chrono::steady_clock::time_point> phaseEnd_;
};

}  // namespace formsmith
