#pragma once
// The condensed and cancel code lists as FORMGEN holds them from start-up on.
#include <string>
#include <string_view>

#include "settings/printer_codes.h"
#include "platform/dos_error.h"

namespace formsmith {

// A code text parsed at start-up. A text that cannot be sent is kept as its error
// number and raised when the codes are sent, by which time the normal handler is
// in place to show it.
struct PrinterCodeList {
  std::string bytes;
  int errorNumber = 0;
};

inline PrinterCodeList parsePrinterCodeList(std::string_view text) {
  try {
    return {parsePrinterCodes(text), 0};
  } catch (const DosError& e) {
    return {{}, e.number};
  }
}

}  // namespace formsmith
