#pragma once
// The PDF put in place whole: written under a fresh temporary name beside the
// target, then renamed over it, so a reader never sees half a file.
#include <string>
#include <string_view>

namespace formsmith::prnview {

// Throws std::runtime_error naming the path and the reason.
void replaceFile(const std::string& path, std::string_view content);

}  // namespace formsmith::prnview
