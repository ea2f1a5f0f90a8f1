#include "formgen/error_handler.h"

#include "platform/cp437.h"
#include "settings/colour_roles.h"

namespace formsmith {

namespace {

constexpr int kMessageWidth = 49;  // the message area on rows 24 and 25
constexpr int kPromptWidth = 78;   // rows 3 and 4 inside the frame

const char* const kRetryOrLeave = " Press <ENTER> to Try Again, <ESC> to Leave! ";
const char* const kNotFinished = " LAST CHANGE NOT FINISHED";
const char* const kCheckLastChange = " CHECK LAST CHANGE! Press <ENTER> to Continue! ";

std::string fitted(std::string_view text, size_t width) {
  return std::string(text.substr(0, width));
}

// Enter gives true, Esc false; every other key is read and ignored.
bool enterOrEsc(Formgen& g) {
  for (;;) {
    const keys::KeyText key = g.console.waitKey();
    if (key == keys::kEnter) return true;
    if (key == keys::kEsc) return false;
  }
}

void waitForEnter(Formgen& g) {
  while (g.console.waitKey() != keys::kEnter) {
  }
}

// Two lines on rows 24 and 25 over the cleared message area, with a beep.
void showMessage(Formgen& g, std::string_view line1, std::string_view line2) {
  VideoMemory& v = g.video;
  g.reverseColours();
  v.printAt(24, 2, std::string(kMessageWidth, ' '));
  v.printAt(25, 2, std::string(kMessageWidth, ' '));
  g.normalColours();
  v.locate(24, 2);
  g.console.beep();
  v.print(fitted(line1, kMessageWidth));
  v.printAt(25, 2, fitted(line2, kMessageWidth));
}

// Two lines on rows 3 and 4, where the Data Disk Prompt stands, with a beep.
void showPrompt(Formgen& g, std::string_view line1, std::string_view line2) {
  g.normalColours();
  g.console.beep();
  g.video.printAt(3, 2, std::string(kPromptWidth, ' '));
  g.video.printAt(4, 2, std::string(kPromptWidth, ' '));
  g.video.printAt(3, 2, fitted(line1, kPromptWidth));
  g.video.printAt(4, 2, fitted(line2, kPromptWidth));
}

std::string notFinishedMessage(Formgen& g, int number) {
  return errorMessage(number, g.settings.dataDriveLetter()) + kNotFinished;
}

// The same on the message rows, which are narrower: a message too long to be
// followed by the words on its row shares them with the row below.
void showNotFinished(Formgen& g, int number) {
  const std::string message = notFinishedMessage(g, number);
  if (message.size() <= static_cast<size_t>(kMessageWidth)) return showMessage(g, message, kRetryOrLeave);
  showMessage(g, errorMessage(number, g.settings.dataDriveLetter()) + " LAST CHANGE",
              " NOT FINISHED: <ENTER> Try Again, <ESC> Leave! ");
}

std::string keptJournalMessage(const std::string& name) {
  // A disk that takes no renames keeps it in place, where it is not obeyed.
  if (name == kJournalName) return std::string(" DAMAGED JOURNAL ") + kJournalName + " NOT USED ";
  return " DAMAGED JOURNAL SET ASIDE AS " + name + " ";
}

}  // namespace

std::string diskInUseMessage(std::string_view directory) {
  const std::string head = " DATA DISK IN USE BY ANOTHER FORMGEN: ";
  // The end of a long path tells it apart best; the screen takes CP437 bytes.
  std::string dir = cp437::fromUtf8(std::string(directory));
  for (char& c : dir)
    if (static_cast<unsigned char>(c) < 32) c = '?';
  const size_t room = kPromptWidth - head.size() - 1;
  if (dir.size() > room) dir = "..." + dir.substr(dir.size() - (room - 3));
  return head + dir + " ";
}

void showMessageUntilEnter(Formgen& g, std::string_view message) {
  showMessage(g, message, " Press <ENTER> to Continue! ");
  waitForEnter(g);
}

void normalHandler(Formgen& g, int errorNumber) {
  showMessageUntilEnter(g, errorMessage(errorNumber, g.settings.dataDriveLetter()));
  g.printJob = {};
  // The failed operation was either wholly done or not at all on the disk; take
  // the Employer Count from there so an abandoned addition is not left counted.
  // A done one whose journal cannot be replayed yet holds everything up: each
  // Enter tries again, Esc leaves it for the next start to finish.
  for (;;) {
    try {
      g.store.resync();
      break;
    } catch (const JournalPending& e) {
      showNotFinished(g, e.number);
      if (!enterOrEsc(g)) throw OperatorLeft{};
    }
  }
  if (std::string kept = g.store.takeKeptJournal(); !kept.empty()) {
    showMessage(g, keptJournalMessage(kept), kCheckLastChange);
    waitForEnter(g);
  }
  if (g.currentEmployer > g.settings.employerCount) g.currentEmployer = g.settings.employerCount;
}

void showQuitFailure(Formgen& g, int errorNumber, bool settingsSaved) {
  const char drive = g.settings.dataDriveLetter();
  showMessage(g, settingsSaved ? errorMessage(errorNumber, drive) : settingsNotSavedMessage(errorNumber, drive),
              " EMPLOYER COUNT IS ON THE DISK. Press <ENTER>! ");
  waitForEnter(g);
}

void dataDiskPrompt(Formgen& g) {
  g.currentRecipient = 0;
  g.workingRecipientCount = 0;
  g.normalColours();
  g.console.beep();
  g.video.printAt(3, 2, placeDataDiskText(g.settings.dataDriveLetter()));
  g.video.printAt(4, 2, kWhenReady);
  g.console.waitKey();
}

namespace {

// A missing EMPDAT.90 counts no employers.
void readEmployerCountOrNone(Formgen& g) {
  try {
    g.store.readEmployerCount();
  } catch (const DosError& e) {
    if (e.number != dos::kFileNotFound) throw;
    g.settings.employerCount = 0;
  }
}

// EMPDAT.90 written only when it does not already hold the count.
void writeEmployerCountUnlessThere(Formgen& g) {
  if (g.store.countOnDisk()) return;
  try {
    g.store.writeEmployerCount();
  } catch (const DosError& e) {
    // A disk that cannot be written is opened for looking; its saves
    // report why through the normal handler.
    if (e.number != dos::kPermissionDenied && e.number != dos::kDiskFull) throw;
  }
}

// Whether a journal that failed its check was set aside, said on rows 3 and 4.
bool showKeptJournal(Formgen& g) {
  const std::string kept = g.store.takeKeptJournal();
  if (kept.empty()) return false;
  showPrompt(g, keptJournalMessage(kept), kCheckLastChange);
  waitForEnter(g);
  return true;
}

void showInitializing(Formgen& g, bool prompted) {
  g.normalColours();
  // A prompt of this sequence is longer than the Data Disk Prompt: none of
  // it may stand beside "INITIALIZING...".
  const auto blank = std::string(prompted ? kPromptWidth : 30, ' ');
  g.video.printAt(3, 2, blank);
  g.video.printAt(4, 2, blank);
  setColours(g.video, colours::blinkingOnBackground(12, g.settings));
  g.video.printAt(3, 2, "INITIALIZING...");
  g.normalColours();
}

// The opening sequence once through; `prompted` is set when it puts a prompt
// of its own on rows 3 and 4.
void openOnce(Formgen& g, bool& prompted) {
  g.store.closeAll();
  g.store.lockDisk();
  g.store.recover();
  readEmployerCountOrNone(g);
  writeEmployerCountUnlessThere(g);
  g.currentEmployer = g.settings.employerCount;
  if (showKeptJournal(g)) prompted = true;
  showInitializing(g, prompted);
  g.store.openRecordFiles();
}

// Why the disk cannot be opened now, on rows 3 and 4: Enter tries again, Esc
// leaves.
void tryAgainOrLeave(Formgen& g, std::string_view why) {
  showPrompt(g, why, kRetryOrLeave);
  if (!enterOrEsc(g)) throw OperatorLeft{};
}

}  // namespace

void openRecordFilesWithPrompt(Formgen& g) {
  bool prompted = false;  // rows 3 and 4 hold one of this sequence's own prompts
  for (;;) {
    try {
      openOnce(g, prompted);
      return;
    } catch (const DiskInUse& e) {
      tryAgainOrLeave(g, diskInUseMessage(e.directory));
      prompted = true;
    } catch (const JournalPending& e) {
      tryAgainOrLeave(g, notFinishedMessage(g, e.number));
      prompted = true;
    } catch (const DosError&) {
      dataDiskPrompt(g);
    }
  }
}

}  // namespace formsmith
