/*
 * Turns DOS error numbers into screen messages and brings the program back to a workable state
 * after a failure. During normal running, normalHandler shows the message, waits for Enter, and
 * then realigns the in-memory counts with the store. While the record files are being opened,
 * openRecordFilesWithPrompt instead loops through dataDiskPrompt until a whole attempt succeeds.
 * Both paths change the shared Formgen state.
 */
#include "formgen/ui/error_handler.h"

namespace formsmith {

std::string errorMessage(int number, char dataDrive) {
  switch (number) {
    case dos::kDiskFull: return " DISK FULL !";
    case dos::kDeviceFault: return " PRINTER NOT ON! ";
    case dos::kOutOfPaper: return " OUT OF PAPER! ";
    case dos::kDeviceTimeout: return " DEVICE TIMEOUT!";
    case dos::kFileNotFound: return std::string(" PLACE DATA DISK IN DRIVE ") + dataDrive + " ";
    case dos::kDiskNotReady: return " DRIVE DOOR OPEN! ";
    default: return "ERROR: " + basicNumber(number);
  }
}

void showMessageUntilEnter(Formgen& g, std::string_view message) {
  VideoMemory& v = g.video;
  g.reverseColours();
  v.printAt(24, 2, std::string(49, ' '));
  v.printAt(25, 2, std::string(49, ' '));
  g.normalColours();
  v.locate(24, 2);
  g.console.beep();
  v.print(message);
  v.printAt(25, 2, " Press <ENTER> to Continue! ");
  while (g.console.waitKey() != keys::kEnter) {
  }
}

void normalHandler(Formgen& g, int errorNumber) {
  showMessageUntilEnter(g, errorMessage(errorNumber, g.settings.dataDriveLetter()));
  g.printJob = {};
  // The failed operation was either wholly done or not at all on the disk; take
  // the Employer Count from there so an abandoned addition is not left counted.
  g.store.resync();
  // Must follow resync, which may lower the count: with employer 8 current and 7 counted, 7
  // becomes current.
  if (g.currentEmployer > g.settings.employerCount) g.currentEmployer = g.settings.employerCount;
}

void dataDiskPrompt(Formgen& g) {
  g.currentRecipient = 0;
  g.workingRecipientCount = 0;
  g.normalColours();
  g.console.beep();
  g.video.printAt(3, 2, std::string(" PLACE DATA DISK IN DRIVE ") + g.settings.dataDriveLetter() + " ");
  g.video.printAt(4, 2, " Press <ENTER> When Ready! ");
  g.console.waitKey();
}

void openRecordFilesWithPrompt(Formgen& g) {
  for (;;) {
    try {
      // Each attempt starts over from closed files, since the previous one may have failed at any
      // step below.
      g.store.closeAll();
      g.store.recover();
      try {
        g.store.readEmployerCount();
      } catch (const DosError& e) {
        // Any other error goes on to the outer catch, which prompts and retries.
        if (e.number != dos::kFileNotFound) throw;
        g.settings.employerCount = 0;
      }
      g.store.writeEmployerCount();
      g.currentEmployer = g.settings.employerCount;
      g.normalColours();
      // Thirty blanks cover both prompt lines, 28 and 27 characters long, left by a failed
      // attempt.
      g.video.printAt(3, 2, std::string(30, ' '));
      g.video.printAt(4, 2, std::string(30, ' '));
      g.video.setColours(28, g.settings.backgroundColor);
      g.video.printAt(3, 2, "INITIALIZING...");
      g.normalColours();
      g.store.openRecordFiles();
      return;
    } catch (const DosError&) {
      dataDiskPrompt(g);
    }
  }
}

}  // namespace formsmith
