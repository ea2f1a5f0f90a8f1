#pragma once
// The one block of configuration both programs hold, and its GEN.DAT form.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace formsmith {

struct SharedSettings {
  int16_t colorDisplay = 0;
  int16_t employerCount = 0;
  int16_t foregroundColor = 0;
  int16_t backgroundColor = 0;
  int16_t fieldTextColor = 0;
  int16_t horizontalOffset = 0;
  int16_t verticalOffset = 0;
  int16_t laserVerticalOffset = 0;
  int16_t formFeedCode = 0;
  std::string cancelCondensedCodes;
  std::string condensedCodes;
  std::string dataDrive;
  std::string programDrive;
  std::string laserFlag;

  bool operator==(const SharedSettings&) const = default;

  char dataDriveLetter() const { return dataDrive.empty() ? 'A' : dataDrive[0]; }
  char programDriveLetter() const { return programDrive.empty() ? 'A' : programDrive[0]; }
};

inline constexpr const char* kGenDatName = "GEN.DAT";
// The longest text a setting holds; longer ones are cut to it when read from GEN.DAT
// or from the hand-over.
inline constexpr size_t kSettingsTextLimit = 20;

// A number as the programs print one: a blank or "-" in the sign position, the
// digits, one blank (" 12 ", "-3 ").
std::string printedNumber(long value);

// The GEN.DAT line, carriage return and line feed included.
std::string formatGenDat(const SharedSettings& s);
// Reads the twelve stored items into s; false (s unchanged) when the text does not
// hold all twelve. Texts are cut to kSettingsTextLimit characters; a number that
// does not round into 16 bits makes the line unreadable.
bool parseGenDat(const std::string& text, SharedSettings& s);

// Load Settings: false when GEN.DAT is missing, short or unreadable.
bool loadSettings(const std::filesystem::path& genDat, SharedSettings& s);
// Save Settings: throws DosError when it cannot be written, or is read-only (70).
void saveSettings(const std::filesystem::path& genDat, const SharedSettings& s);
// Apply Defaults.
void applyDefaults(SharedSettings& s);
// Field Text Color rule.
void applyFieldTextColorRule(SharedSettings& s);

// The hand-over form: the fourteen members in order, separated by commas, numbers
// in plain decimal, texts verbatim (they never hold a comma).
std::string formatHandOver(const SharedSettings& s);
std::optional<SharedSettings> parseHandOver(const std::string& text);

}  // namespace formsmith
