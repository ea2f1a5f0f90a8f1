#pragma once
// Code page 437, the PC character set: every byte has a glyph, the control codes
// included, so no byte of a record file ever reaches a terminal as a control.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formsmith::cp437 {

char32_t glyph(uint8_t code);
// The byte for a typed character, if the character set has one.
std::optional<uint8_t> fromUnicode(char32_t c);
std::string toUtf8(std::string_view bytes);
// Screen texts are written in the source as UTF-8 and turned into bytes here.
std::string fromUtf8(std::string_view utf8);

}  // namespace formsmith::cp437
