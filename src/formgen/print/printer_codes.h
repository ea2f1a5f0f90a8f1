#pragma once
// The two condensed-printing code texts of the settings ("27.15", "27.18.128")
// turned into the bytes sent to the printer.
#include <cstdint>
#include <string_view>
#include <vector>

namespace formsmith {

// A code list holds at most this many bytes.
inline constexpr int kMostPrinterCodes = 11;
// The run-time error a code text that cannot be sent raises ("illegal function
// call"): shown by the normal handler as "ERROR:  5 ".
inline constexpr int kBadPrinterCode = 5;

// Splits at every "."; each piece is a decimal number (no digits reads 0), so an
// empty text is the one byte 0. A piece outside 0..255, or more pieces than a list
// holds, throws DosError(kBadPrinterCode): never a wrapped or a cut list.
std::vector<uint8_t> parsePrinterCodes(std::string_view text);

// A code text parsed at start-up. A text that cannot be sent is kept as its error,
// raised when the codes are sent (by then the normal handler is in place).
struct PrinterCodeList {
  std::vector<uint8_t> bytes;
  int errorNumber = 0;
};
PrinterCodeList parsePrinterCodeList(std::string_view text);

}  // namespace formsmith
