#pragma once
// Fixed-width number texts of the transmittals and summaries, from whole cents.
#include <cstdint>
#include <string>

namespace formsmith {

// The total text of a transmittal: empty for 0; otherwise the sum completed to
// two decimals (".50" below 1, "-" kept for a negative sum), right-aligned in 13
// characters. A text that does not fit is printed in full after "%", never cut.
std::string transmittalTotalText(int64_t cents);

// The picture of width characters with two decimals ("##########.##" is 13):
// right-aligned, at least one digit before the point, "-" before a negative
// value; too wide, it is printed in full after "%".
std::string amountPicture(int64_t cents, int width);

// The picture "####" and its kin: a whole number right-aligned in width
// characters, or in full after "%" when too wide.
std::string countPicture(long value, int width);

}  // namespace formsmith
