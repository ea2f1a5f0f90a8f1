#include "settings/shared_settings.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/dos_error.h"
#include "platform/host_files.h"

namespace formsmith {

std::string printedNumber(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

std::string formatGenDat(const SharedSettings& s) {
  std::string line;
  for (long v : {long(s.foregroundColor), long(s.backgroundColor), long(s.fieldTextColor), long(s.horizontalOffset),
                 long(s.verticalOffset), long(s.laserVerticalOffset), long(s.formFeedCode)})
    line += printedNumber(v);
  line += "," + s.cancelCondensedCodes + "," + s.condensedCodes + "," + s.dataDrive + "," + s.programDrive + "," +
          s.laserFlag + "\r\n";
  return line;
}

namespace {

// Reads the line item by item: numbers skip leading blanks
// and end at a blank, a comma or the end; texts start at their first non-blank and
// end at a comma or the end of the line. The line ends at a carriage return, a line
// feed or a zero byte (a zero byte could not cross to FORMGEN on its command line).
// It is read as a stream and every text is cut to its 20 characters on the way, so
// a huge or endless GEN.DAT costs no memory and nothing oversized reaches printing,
// GEN.DAT or the hand-over.
class ItemReader {
 public:
  explicit ItemReader(std::istream& in) : in_(in) {}
  bool number(int16_t& out) {
    skipBlanks();
    if (atLineEnd()) return false;
    std::string item;
    bool tooLong = false;
    while (!atLineEnd() && in_.peek() != ' ' && in_.peek() != ',') {
      char c = static_cast<char>(in_.get());
      if (item.size() < kNumberLimit)
        item.push_back(c);
      else
        tooLong = true;
    }
    skipSeparator();
    char* endp = nullptr;
    errno = 0;
    double v = std::strtod(item.c_str(), &endp);
    if (tooLong || item.empty() || endp != item.c_str() + item.size() || errno != 0 || !std::isfinite(v)) return false;
    // Rounded first, then held to 16 bits: 32767.5 rounds to 32768, which does not fit.
    v = std::round(v);
    if (v < -32768 || v > 32767) return false;
    out = static_cast<int16_t>(v);
    return true;
  }
  bool text(std::string& out) {
    skipBlanks();
    if (atLineEnd() && !afterComma_) return false;
    out.clear();
    while (!atLineEnd() && in_.peek() != ',') {
      char c = static_cast<char>(in_.get());
      if (out.size() < kSettingsTextLimit) out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    afterComma_ = false;
    if (!atLineEnd()) {
      in_.get();
      afterComma_ = true;
    }
    return true;
  }

 private:
  // Longer than any way of writing a 16-bit number that anyone would use.
  static constexpr size_t kNumberLimit = 64;
  bool atLineEnd() {
    int c = in_.peek();
    return c == std::char_traits<char>::eof() || c == '\r' || c == '\n' || c == '\0';
  }
  void skipBlanks() {
    while (in_.peek() == ' ') in_.get();
  }
  // Blanks and at most one comma after a number are one separator.
  void skipSeparator() {
    skipBlanks();
    afterComma_ = false;
    if (in_.peek() == ',') {
      in_.get();
      afterComma_ = true;
    }
  }
  std::istream& in_;
  bool afterComma_ = false;
};

bool readGenDat(std::istream& in, SharedSettings& s) {
  ItemReader r(in);
  SharedSettings t = s;
  if (!(r.number(t.foregroundColor) && r.number(t.backgroundColor) && r.number(t.fieldTextColor) &&
        r.number(t.horizontalOffset) && r.number(t.verticalOffset) && r.number(t.laserVerticalOffset) &&
        r.number(t.formFeedCode)))
    return false;
  if (!(r.text(t.cancelCondensedCodes) && r.text(t.condensedCodes) && r.text(t.dataDrive) && r.text(t.programDrive)))
    return false;
  // The Laser Flag may be empty, the line then ending in its comma; a line cut
  // before that comma is short.
  if (!r.text(t.laserFlag)) return false;
  // A read error part way is as bad as a short line.
  if (in.bad()) return false;
  s = t;
  return true;
}

}  // namespace

bool parseGenDat(const std::string& text, SharedSettings& s) {
  std::istringstream in(text);
  return readGenDat(in, s);
}

bool loadSettings(const std::filesystem::path& genDat, SharedSettings& s) {
  std::ifstream in(genDat, std::ios::binary);
  return in.is_open() && readGenDat(in, s);
}

void saveSettings(const std::filesystem::path& genDat, const SharedSettings& s) {
  // The new line replaces the file by a rename, which a file's own mode does not
  // stop: a GEN.DAT made read-only is refused here, as a write into it would be.
  struct stat st {};
  if (::stat(genDat.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0)
    throw DosError(dos::kPermissionDenied, genDat.string() + " is read-only");
  hostfs::replace(genDat, formatGenDat(s));
}

void applyDefaults(SharedSettings& s) {
  s.foregroundColor = 7;
  s.backgroundColor = s.colorDisplay == 1 ? 1 : 0;
  s.formFeedCode = 12;
  s.horizontalOffset = 0;
  s.dataDrive = "A";
  s.programDrive = "A";
  s.condensedCodes = "27.15";
  s.cancelCondensedCodes = "27.18.128";
}

void applyFieldTextColorRule(SharedSettings& s) {
  s.fieldTextColor = (s.foregroundColor == 7 || s.foregroundColor == 15) ? 0 : 7;
  if (s.backgroundColor == 0) s.fieldTextColor = 0;
}

std::string formatHandOver(const SharedSettings& s) {
  std::string out;
  for (long v : {long(s.colorDisplay), long(s.employerCount), long(s.foregroundColor), long(s.backgroundColor),
                 long(s.fieldTextColor), long(s.horizontalOffset), long(s.verticalOffset), long(s.laserVerticalOffset),
                 long(s.formFeedCode)})
    out += std::to_string(v) + ",";
  out += s.cancelCondensedCodes + "," + s.condensedCodes + "," + s.dataDrive + "," + s.programDrive + "," + s.laserFlag;
  return out;
}

std::optional<SharedSettings> parseHandOver(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 14) return std::nullopt;
  SharedSettings s;
  // clang-format off
  int16_t* nums[] = {&s.colorDisplay, &s.employerCount, &s.foregroundColor, &s.backgroundColor,
                     &s.fieldTextColor, &s.horizontalOffset, &s.verticalOffset,
                     &s.laserVerticalOffset, &s.formFeedCode};
  // clang-format on
  for (int i = 0; i < 9; ++i) {
    const std::string& p = parts[i];
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(p.c_str(), &end, 10);
    if (p.empty() || *end != '\0' || errno != 0 || v < -32768 || v > 32767) return std::nullopt;
    *nums[i] = static_cast<int16_t>(v);
  }
  std::string* texts[] = {&s.cancelCondensedCodes, &s.condensedCodes, &s.dataDrive, &s.programDrive, &s.laserFlag};
  for (int i = 0; i < 5; ++i) *texts[i] = parts[9 + i].substr(0, kSettingsTextLimit);
  return s;
}

}  // namespace formsmith
