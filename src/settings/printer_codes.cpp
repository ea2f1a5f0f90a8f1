/*
 * Splits a code text at its points and turns each piece into one byte, either throwing on a bad
 * text or keeping its error number.
 */
#include "settings/printer_codes.h"

#include <algorithm>

#include "platform/dos_error.h"
#include "settings/number_text.h"

namespace formsmith {

std::string parsePrinterCodes(std::string_view text) {
  // Ten points make eleven pieces, which still fit. Counting first means this error wins over a
  // piece out of range.
  if (static_cast<size_t>(std::count(text.begin(), text.end(), '.')) >= kPrinterCodeRoom)
    throw DosError(kTooManyPrinterCodes, "more than 11 printer codes");
  std::string codes;
  for (size_t start = 0;;) {
    const size_t dot = text.find('.', start);
    const std::string_view piece = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    const double code = leadingNumber(piece);
    if (!(code >= 0 && code <= 255)) throw DosError(kPrinterCodeOutOfRange, "printer code outside 0..255");
    codes.push_back(static_cast<char>(static_cast<unsigned char>(code)));
    if (dot == std::string_view::npos) return codes;
    // After a closing point this is the text's end, so "27." gives the bytes 27 and 0.
    start = dot + 1;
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
