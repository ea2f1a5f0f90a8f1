#pragma once
// The two condensed-printing code texts of the settings ("27.15") as the bytes
// the printer is sent.
#include <cstddef>
#include <string>
#include <string_view>

namespace formsmith {

// Room in each code list.
inline constexpr size_t kPrinterCodeRoom = 11;
// The numbers a code text that cannot be sent is refused with: a piece outside
// 0..255 (illegal function call), more pieces than the list has room for
// (subscript out of range).
inline constexpr int kPrinterCodeOutOfRange = 5;
inline constexpr int kTooManyPrinterCodes = 9;

// Parse Printer Codes: the text split at every "."; each piece, left to right, is
// a decimal code (a piece without digits is 0), so an empty text is the one code
// 0. Returns the codes as bytes. Throws DosError kPrinterCodeOutOfRange or
// kTooManyPrinterCodes rather than wrap a code or overrun the list.
std::string parsePrinterCodes(std::string_view text);

// A code text parsed at start-up. A text that cannot be sent is kept as its error
// number and raised when the codes are sent, by which time the normal handler is
// in place to show it.
struct PrinterCodeList {
  std::string bytes;
  int errorNumber = 0;
};
PrinterCodeList parsePrinterCodeList(std::string_view text);

}  // namespace formsmith
