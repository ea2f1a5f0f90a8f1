/*
 * Holds what parsePrinterCodes returns, or the DosError it throws, against a count of the pieces
 * between the dots.
 */
#include <algorithm>

#include "fuzz_support.h"
#include "platform/dos_error.h"
#include "settings/printer_codes.h"

namespace formsmith::fuzz {

void printerCodes(const uint8_t* data, size_t size) {
  const std::string text = bytesOf(data, size);
  const size_t pieces = static_cast<size_t>(std::count(text.begin(), text.end(), '.')) + 1;
  try {
    const std::string codes = parsePrinterCodes(text);
    FUZZ_CHECK(codes.size() == pieces);
    FUZZ_CHECK(codes.size() <= kPrinterCodeRoom);
  } catch (const DosError& e) {
    // Too many pieces must be reported as such even when one is also out of range.
    FUZZ_CHECK(e.number == (pieces > kPrinterCodeRoom ? kTooManyPrinterCodes : kPrinterCodeOutOfRange));
  }
}

}  // namespace formsmith::fuzz
