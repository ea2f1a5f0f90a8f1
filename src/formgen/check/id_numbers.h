#pragma once
// The shapes of identification numbers and the numbers never issued: a social
// security number ddd-dd-dddd (or nine digits), an employer identification number
// dd-ddddddd.
#include <optional>
#include <string>
#include <string_view>

namespace formsmith {

// The nine digits of a social security number written ddd-dd-dddd or as nine
// digits; nothing for any other text.
std::optional<std::string> ssnDigits(std::string_view id);
// The nine digits of an employer identification number written dd-ddddddd.
std::optional<std::string> einDigits(std::string_view id);

// Why the social security number of these nine digits is never issued ("area
// 000", "area 666", "area 900-999", "group 00", "serial 0000"); empty when it may be.
std::string ssnNeverIssued(std::string_view digits);
// The same for an employer identification number: "prefix 00", or empty.
std::string einNeverIssued(std::string_view digits);

}  // namespace formsmith
