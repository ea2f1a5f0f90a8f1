#pragma once
// Texts both programs show.
#include <string_view>

namespace formsmith {

// The Mode Indicator of the field editors.
inline constexpr std::string_view kInsertModeText = " INSERT MODE  ";
inline constexpr std::string_view kOvertypeModeText = " OVERTYPE MODE ";

}  // namespace formsmith
