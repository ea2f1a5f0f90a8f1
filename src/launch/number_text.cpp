/*
 * Turns typed text into 16-bit whole numbers, and integers back into text.
 */
#include "launch/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace formsmith::launch {

int16_t numberRule(std::string_view text) {
  // Clamped before the cast, which could not hold more: "40000" gives 32767.
  double v = std::clamp(std::round(leadingNumber(text)), -32768.0, 32767.0);
  return static_cast<int16_t>(v);
}

std::string numberText(int value) { return std::to_string(value); }

}  // namespace formsmith::launch
