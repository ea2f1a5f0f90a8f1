/*
 * Keeps the count behind the blinking cursor and the deadline of the phase that count lies in.
 * step() moves the count on and says what to show. waitMs() then measures the phase reached, so it
 * comes after the step. The deadline stays through later looks until the phase changes or set()
 * clears it.
 */
#include "tui/blink.h"

#include <algorithm>

namespace formsmith {

Blink::Show Blink::step() {
  if (++count_ > cycle_.lastCount) {
    count_ = 0;
    return Show::kNothing;
  }
  if (count_ < kFirstContentCount) return Show::kNothing;
  return count_ > cycle_.lastContentCount ? Show::kShape : Show::kContent;
}

Blink::Phase Blink::phaseOf(int count) const {
  if (count >= kFirstContentCount && count <= cycle_.lastContentCount) return Phase::kContent;
  if (count < kFirstContentCount && cycle_.blankPhase) return Phase::kBlank;
  return Phase::kShape;
}

int Blink::lastCountOf(Phase phase) const {
  if (phase == Phase::kContent) return cycle_.lastContentCount;
  // Without a blank phase the shape phase runs on through the wrap to count 1, so waiting it out
  // makes the next step 2, the first content count.
  if (phase == Phase::kShape && cycle_.blankPhase) return cycle_.lastCount;
  return kFirstContentCount - 1;
}

std::chrono::steady_clock::duration Blink::timeOf(Phase phase) const {
  if (cycle_.phaseTime.count() > 0) return cycle_.phaseTime;
  return cycle_.countTime * (lastCountOf(phase) + 1 - count_);
}

int Blink::waitMs() {
  const auto now = std::chrono::steady_clock::now();
  const Phase phase = phaseOf(count_);
  if (!phaseEnd_ || phase != phase_) {
    phase_ = phase;
    phaseEnd_ = now + timeOf(phase);
  }
  // Rounded up, so a remainder of 0.4 ms waits 1 ms instead of becoming a zero time-out.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*phaseEnd_ - now);
  return static_cast<int>(std::max(cycle_.shortestWait, left).count());
}

}  // namespace formsmith
