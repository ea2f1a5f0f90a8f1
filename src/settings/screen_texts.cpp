/*
 * Turns a DOS error number into the message shown, and builds the message for unsaved settings
 * from it.
 */
#include "settings/screen_texts.h"

#include "platform/dos_error.h"
#include "settings/shared_settings.h"

namespace formsmith {

std::string errorMessage(int number, char dataDrive) {
  switch (number) {
    case dos::kDiskFull: return " DISK FULL !";
    case dos::kDeviceFault: return " PRINTER NOT ON! ";
    case dos::kOutOfPaper: return " OUT OF PAPER! ";
    case dos::kDeviceTimeout: return " DEVICE TIMEOUT!";
    case dos::kFileNotFound: return placeDataDiskText(dataDrive);
    case dos::kDiskNotReady: return " DRIVE DOOR OPEN! ";
    // printedNumber adds a blank on both sides, so 5 gives "ERROR:  5 ".
    default: return "ERROR: " + printedNumber(number);
  }
}

// Some messages end in a blank and some do not; cutting it leaves exactly one before SETTINGS.
std::string settingsNotSavedMessage(int number, char dataDrive) {
  std::string message = errorMessage(number, dataDrive);
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message + " SETTINGS NOT SAVED";
}

}  // namespace formsmith
