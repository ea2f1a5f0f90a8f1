#pragma once
// Texts read as numbers by their leading number ("12ab" is 12, "ab" is 0); both
// programs read amounts and typed numbers this one way.
#include <string_view>

namespace formsmith {

// Leading blanks skipped, then a signed decimal number with an optional point;
// blanks inside the number are skipped; anything else ends it. 0 when there is none.
double leadingNumber(std::string_view text);

}  // namespace formsmith
