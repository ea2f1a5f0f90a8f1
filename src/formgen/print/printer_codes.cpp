/*
 * Turns a dotted code text into printer bytes, either throwing on a text that cannot be sent or,
 * for start-up, keeping the error number in the result.
 */
#include "formgen/print/printer_codes.h"

#include <cmath>

#include "platform/dos_error.h"
#include "settings/number_text.h"

namespace formsmith {

std::vector<uint8_t> parsePrinterCodes(std::string_view text) {
  std::vector<uint8_t> codes;
  for (;;) {
    const size_t dot = text.find('.');
    // Tested before a piece is added, so eleven pieces pass and a twelfth throws.
    if (static_cast<int>(codes.size()) == kMostPrinterCodes)
      throw DosError(kBadPrinterCode, "more printer codes than a list holds");
    const double value = std::round(leadingNumber(text.substr(0, dot)));
    if (value < 0 || value > 255) throw DosError(kBadPrinterCode, "printer code outside 0..255");
    codes.push_back(static_cast<uint8_t>(value));
    // The last piece has no dot after it; "27." therefore gives 27 and then 0.
    if (dot == std::string_view::npos) return codes;
    text.remove_prefix(dot + 1);
  }
}

PrinterCodeList parsePrinterCodeList(std::string_view text) {
  try {
    return {parsePrinterCodes(text), 0};
  } catch (const DosError& e) {
    return {{}, e.number};
  }
}

}  // namespace formsmith
