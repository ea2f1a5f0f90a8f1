#include "settings/shared_settings.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/dos_error.h"
#include "platform/host_files.h"

namespace formsmith {

std::string basicNumber(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

std::string formatGenDat(const SharedSettings& s) {
  std::string line;
  for (long v : {long(s.foregroundColor), long(s.backgroundColor), long(s.fieldTextColor),
                 long(s.horizontalOffset), long(s.verticalOffset), long(s.laserVerticalOffset),
                 long(s.formFeedCode)})
    line += basicNumber(v);
  line += "," + s.cancelCondensedCodes + "," + s.condensedCodes + "," + s.dataDrive + "," +
          s.programDrive + "," + s.laserFlag + "\r\n";
  return line;
}

namespace {

// Reads the line item by item: numbers skip leading blanks
// and end at a blank, a comma or the end; texts start at their first non-blank and
// end at a comma or the end of the line.
class ItemReader {
 public:
  explicit ItemReader(const std::string& text) {
    size_t end = text.find_first_of("\r\n");
    line_ = text.substr(0, end);
  }
  bool number(int16_t& out) {
    skipBlanks();
    if (pos_ >= line_.size()) return false;
    size_t start = pos_;
    while (pos_ < line_.size() && line_[pos_] != ' ' && line_[pos_] != ',') ++pos_;
    std::string item = line_.substr(start, pos_ - start);
    skipSeparator();
    char* endp = nullptr;
    errno = 0;
    double v = std::strtod(item.c_str(), &endp);
    if (item.empty() || endp != item.c_str() + item.size() || errno != 0 || std::isnan(v) ||
        v < -32768.5 || v > 32767.5)
      return false;
    out = static_cast<int16_t>(std::lround(v));
    return true;
  }
  bool text(std::string& out) {
    skipBlanks();
    if (pos_ > line_.size() || (pos_ == line_.size() && !afterComma_)) return false;
    size_t end = line_.find(',', pos_);
    if (end == std::string::npos) end = line_.size();
    out = line_.substr(pos_, end - pos_);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    pos_ = end;
    afterComma_ = false;
    if (pos_ < line_.size()) {
      ++pos_;
      afterComma_ = true;
    }
    return true;
  }

 private:
  void skipBlanks() {
    while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
  }
  // Blanks and at most one comma after a number are one separator.
  void skipSeparator() {
    skipBlanks();
    afterComma_ = false;
    if (pos_ < line_.size() && line_[pos_] == ',') {
      ++pos_;
      afterComma_ = true;
    }
  }
  std::string line_;
  size_t pos_ = 0;
  bool afterComma_ = false;
};

}  // namespace

bool parseGenDat(const std::string& text, SharedSettings& s) {
  ItemReader r(text);
  SharedSettings t = s;
  if (!(r.number(t.foregroundColor) && r.number(t.backgroundColor) && r.number(t.fieldTextColor) &&
        r.number(t.horizontalOffset) && r.number(t.verticalOffset) &&
        r.number(t.laserVerticalOffset) && r.number(t.formFeedCode)))
    return false;
  if (!(r.text(t.cancelCondensedCodes) && r.text(t.condensedCodes) && r.text(t.dataDrive) &&
        r.text(t.programDrive)))
    return false;
  // The Laser Flag may be empty, the line then ending in its comma; a line cut
  // before that comma is short.
  if (!r.text(t.laserFlag)) return false;
  s = t;
  return true;
}

bool loadSettings(const std::filesystem::path& genDat, SharedSettings& s) {
  try {
    return parseGenDat(hostfs::readAll(genDat), s);
  } catch (const DosError&) {
    return false;
  }
}

void saveSettings(const std::filesystem::path& genDat, const SharedSettings& s) {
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
  for (long v : {long(s.colorDisplay), long(s.employerCount), long(s.foregroundColor),
                 long(s.backgroundColor), long(s.fieldTextColor), long(s.horizontalOffset),
                 long(s.verticalOffset), long(s.laserVerticalOffset), long(s.formFeedCode)})
    out += std::to_string(v) + ",";
  out += s.cancelCondensedCodes + "," + s.condensedCodes + "," + s.dataDrive + "," +
         s.programDrive + "," + s.laserFlag;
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
  int16_t* nums[] = {&s.colorDisplay, &s.employerCount, &s.foregroundColor, &s.backgroundColor,
                     &s.fieldTextColor, &s.horizontalOffset, &s.verticalOffset,
                     &s.laserVerticalOffset, &s.formFeedCode};
  for (int i = 0; i < 9; ++i) {
    const std::string& p = parts[i];
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(p.c_str(), &end, 10);
    if (p.empty() || *end != '\0' || errno != 0 || v < -32768 || v > 32767) return std::nullopt;
    *nums[i] = static_cast<int16_t>(v);
  }
  s.cancelCondensedCodes = parts[9];
  s.condensedCodes = parts[10];
  s.dataDrive = parts[11];
  s.programDrive = parts[12];
  s.laserFlag = parts[13];
  return s;
}

}  // namespace formsmith
