/*
 * Copies the characters of the leading number into a string of their own, blanks left out, for
 * strtod to convert.
 */
#include "settings/number_text.h"

#include <cstdlib>
#include <string>

namespace formsmith {

double leadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number.push_back(text[i++]);
  bool digits = false, point = false;
  // "1 2.5.3" gives 12.5: the blank is passed over and the second point ends the number.
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      number.push_back(c);
      digits = true;
    } else if (c == '.' && !point) {
      number.push_back(c);
      point = true;
    } else if (c != ' ') {
      break;
    }
  }
  return digits ? std::strtod(number.c_str(), nullptr) : 0.0;
}

}  // namespace formsmith
