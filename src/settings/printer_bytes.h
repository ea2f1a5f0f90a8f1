#pragma once
// The printer bytes that mean the same to the program that sends them and to
// the preview that reads them back: the eject, the line end, and the PCL
// sequences the laser forms are placed with.
#include <cstdint>
#include <string>
#include <string_view>

namespace formsmith::printer_bytes {

inline constexpr char kEsc = 27;
inline constexpr char kFormFeed = 12;
inline constexpr std::string_view kLineEnd = "\r\n";

// A PCL sequence: ESC, a prefix byte, a group byte, a value, a command byte.
struct PclCommand {
  char prefix, group, command;

  constexpr bool is(uint8_t p, uint8_t g, uint8_t c) const {
    return p == static_cast<uint8_t>(prefix) && g == static_cast<uint8_t>(group) && c == static_cast<uint8_t>(command);
  }
  // Without the ESC in front: "&l66P".
  std::string text(std::string_view value) const { return std::string{prefix, group} + std::string(value) + command; }
};

inline constexpr PclCommand kPageLength{'&', 'l', 'P'};    // lines to a page
inline constexpr PclCommand kTextLength{'&', 'l', 'F'};    // lines of text on a page
inline constexpr PclCommand kCursorRow{'&', 'a', 'R'};     // the cursor to a row
inline constexpr PclCommand kVerticalDots{'*', 'p', 'Y'};  // the cursor to a dot row (300 to the inch)

}  // namespace formsmith::printer_bytes
