/*
 * Reads the local clock and picks colour or monochrome from the environment and the terminal's
 * colour count; biosDisplayBytes encodes such a choice so that detectColourDisplay reads the same
 * one back.
 */
#include "platform/machine_info.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace formsmith {

Date today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0: 91 and 0 give 1991 and 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string localTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &t);
  return text;
}

bool colourDisplayWanted(int terminalColours) {
  if (const char* d = std::getenv("FORMSMITH_DISPLAY")) {
    if (std::strcmp(d, "mono") == 0) return false;
    if (std::strcmp(d, "color") == 0 || std::strcmp(d, "colour") == 0) return true;
  }
  // Comes after FORMSMITH_DISPLAY, so "color" wins over NO_COLOR; an unrecognised value falls
  // through to here.
  if (!colourSequencesAllowed()) return false;
  return terminalColours >= 8;
}

bool colourSequencesAllowed() {
  const char* n = std::getenv("NO_COLOR");
  return !(n && *n);
}

BiosDisplayBytes biosDisplayBytes(bool colour) {
  // EGA byte 60h: EGA present, bit 3 clear = colour monitor. Monochrome: no EGA
  // information, equipment bits 4-5 = 30h (80x25 monochrome adapter).
  return colour ? BiosDisplayBytes{0x60, 0x20} : BiosDisplayBytes{0x00, 0x30};
}

int detectColourDisplay(const BiosDisplayBytes& b) {
  // A zero byte has bit 3 clear too, so it is ruled out first and the equipment bits decide.
  if (b.egaInformation != 0 && (b.egaInformation & 0x08) == 0) return 1;
  switch (b.equipment & 0x30) {
    case 0x20:
    case 0x10: return 1;
    default: return 0;
  }
}

}  // namespace formsmith
