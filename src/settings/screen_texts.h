#pragma once
// Texts both programs show.
#include <string>
#include <string_view>

namespace formsmith {

// The Mode Indicator of the field editors.
inline constexpr std::string_view kInsertModeText = " INSERT MODE  ";
inline constexpr std::string_view kOvertypeModeText = " OVERTYPE MODE ";

// The Data Disk Prompt's first line, also the message of error 53.
inline std::string placeDataDiskText(char dataDrive) {
  return std::string(" PLACE DATA DISK IN DRIVE ") + dataDrive + " ";
}

// The message for a DOS error number.
std::string errorMessage(int number, char dataDrive);
// The same for a GEN.DAT that could not be written: " DISK FULL ! SETTINGS NOT SAVED".
std::string settingsNotSavedMessage(int number, char dataDrive);

}  // namespace formsmith
