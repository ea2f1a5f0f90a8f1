#pragma once
// Numbers typed into LAUNCH's fields are read as the value of their leading
// number, so "12ab" is 12.
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/number_text.h"

namespace formsmith::launch {

using formsmith::leadingNumber;

// The number rule of the settings fields: the leading number rounded to the nearest
// integer, held within 16 bits.
int16_t numberRule(std::string_view text);

// A numeric member as offered for editing: decimal, no leading blank, "-" kept.
std::string numberText(int value);

}  // namespace formsmith::launch
