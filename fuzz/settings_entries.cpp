// GEN.DAT and the hand-over: whatever is read must be short enough to write back
// and to hand over, and must read back the same.
#include "fuzz_support.h"
#include "settings/shared_settings.h"

namespace formsmith::fuzz {

namespace {

void checkTexts(const SharedSettings& s) {
  for (const std::string* t :
       {&s.cancelCondensedCodes, &s.condensedCodes, &s.dataDrive, &s.programDrive, &s.laserFlag}) {
    FUZZ_CHECK(t->size() <= kSettingsTextLimit);
    FUZZ_CHECK(t->find(',') == std::string::npos);
  }
}

// What FORMGEN receives crosses back unchanged.
void checkHandOverRoundTrip(const SharedSettings& s) {
  std::string block = formatHandOver(s);
  auto back = parseHandOver(block);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(*back == s);
}

}  // namespace

void genDat(const uint8_t* data, size_t size) {
  const std::string text = bytesOf(data, size);
  SharedSettings s;
  s.colorDisplay = 1;
  applyDefaults(s);
  const SharedSettings before = s;
  if (!parseGenDat(text, s)) {
    FUZZ_CHECK(s == before);
    return;
  }
  checkTexts(s);
  // A zero byte cannot stand in a command line: LAUNCH could not start FORMGEN.
  for (const std::string* t : {&s.cancelCondensedCodes, &s.condensedCodes, &s.dataDrive, &s.programDrive, &s.laserFlag})
    FUZZ_CHECK(t->find('\0') == std::string::npos);
  const std::string line = formatGenDat(s);
  FUZZ_CHECK(line.size() <= 7 * 8 + 5 * (kSettingsTextLimit + 1) + 2);
  SharedSettings again = before;
  FUZZ_CHECK(parseGenDat(line, again));
  FUZZ_CHECK(again == s);
  checkHandOverRoundTrip(s);
}

void handOver(const uint8_t* data, size_t size) {
  auto s = parseHandOver(bytesOf(data, size));
  if (!s) return;
  checkTexts(*s);
  checkHandOverRoundTrip(*s);
}

}  // namespace formsmith::fuzz
