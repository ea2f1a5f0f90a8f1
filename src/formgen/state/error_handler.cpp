#include "formgen/state/error_handler.h"

#include "formgen/store/file_names.h"
#include "platform/cp437.h"
#include "settings/colour_roles.h"
#include "settings/screen_texts.h"

namespace formsmith {

namespace {

constexpr int kMessageWidth = 49;  // the message area on rows 24 and 25
constexpr int kPromptWidth = 78;   // rows 3 and 4 inside the frame

const char* const kRetryOrLeave = " Press <ENTER> to Try Again, <ESC> to Leave! ";
const char* const kNotFinished = " LAST CHANGE NOT FINISHED";
const char* const kCheckLastChange = " CHECK LAST CHANGE! Press <ENTER> to Continue! ";

std::string fitted(std::string_view text, size_t width) { return std::string(text.substr(0, width)); }

// Enter gives true, Esc false; every other key is read and ignored.
bool enterOrEsc(Console& console) {
  for (;;) {
    const keys::KeyText key = console.waitKey();
    if (key == keys::kEnter) return true;
    if (key == keys::kEsc) return false;
  }
}

void waitForEnter(Console& console) {
  while (console.waitKey() != keys::kEnter) {}
}

// Two lines on rows 24 and 25 over the cleared message area, with a beep.
void showMessage(const Screen& screen, std::string_view line1, std::string_view line2) {
  VideoMemory& v = screen.video;
  screen.reverseColours();
  v.printAt(24, 2, std::string(kMessageWidth, ' '));
  v.printAt(25, 2, std::string(kMessageWidth, ' '));
  screen.normalColours();
  v.locate(24, 2);
  screen.console.beep();
  v.print(fitted(line1, kMessageWidth));
  v.printAt(25, 2, fitted(line2, kMessageWidth));
}

// Two lines on rows 3 and 4, where the Data Disk Prompt stands, with a beep.
void showPrompt(const Screen& screen, std::string_view line1, std::string_view line2) {
  screen.normalColours();
  screen.console.beep();
  screen.video.printAt(3, 2, std::string(kPromptWidth, ' '));
  screen.video.printAt(4, 2, std::string(kPromptWidth, ' '));
  screen.video.printAt(3, 2, fitted(line1, kPromptWidth));
  screen.video.printAt(4, 2, fitted(line2, kPromptWidth));
}

std::string notFinishedMessage(int number, char drive) { return errorMessage(number, drive) + kNotFinished; }

// The same on the message rows, which are narrower: a message too long to be
// followed by the words on its row shares them with the row below.
void showNotFinished(const Screen& screen, int number) {
  const std::string message = notFinishedMessage(number, screen.settings.dataDriveLetter());
  if (message.size() <= static_cast<size_t>(kMessageWidth)) return showMessage(screen, message, kRetryOrLeave);
  showMessage(screen, errorMessage(number, screen.settings.dataDriveLetter()) + " LAST CHANGE",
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

void showMessageUntilEnter(const Screen& screen, std::string_view message) {
  showMessage(screen, message, " Press <ENTER> to Continue! ");
  waitForEnter(screen.console);
}

void normalHandler(Session& session, int errorNumber) {
  showMessageUntilEnter(session.screen, errorMessage(errorNumber, session.settings.dataDriveLetter()));
  // The failed operation was either wholly done or not at all on the disk; take
  // the Employer Count from there so an abandoned addition is not left counted.
  // A done one whose journal cannot be replayed yet holds everything up: each
  // Enter tries again, Esc leaves it for the next start to finish.
  for (;;) {
    try {
      session.store.resync();
      break;
    } catch (const JournalPending& e) {
      showNotFinished(session.screen, e.number);
      if (!enterOrEsc(session.screen.console)) throw OperatorLeft{};
    }
  }
  if (std::string kept = session.store.takeKeptJournal(); !kept.empty()) {
    showMessage(session.screen, keptJournalMessage(kept), kCheckLastChange);
    waitForEnter(session.screen.console);
  }
  session.selection.employers.keepWithin(session.settings.employerCount);
}

void showQuitFailure(const Screen& screen, int errorNumber, bool settingsSaved) {
  const char drive = screen.settings.dataDriveLetter();
  showMessage(screen, settingsSaved ? errorMessage(errorNumber, drive) : settingsNotSavedMessage(errorNumber, drive),
              " EMPLOYER COUNT IS ON THE DISK. Press <ENTER>! ");
  waitForEnter(screen.console);
}

void dataDiskPrompt(const Screen& screen, Selection& selection) {
  selection.forgetRecipients();
  screen.normalColours();
  screen.console.beep();
  screen.video.printAt(3, 2, placeDataDiskText(screen.settings.dataDriveLetter()));
  screen.video.printAt(4, 2, kWhenReady);
  screen.console.waitKey();
}

namespace {

// A missing EMPDAT.90 counts no employers.
void readEmployerCountOrNone(RecordStore& store, SharedSettings& settings) {
  try {
    store.readEmployerCount();
  } catch (const DosError& e) {
    if (e.number != dos::kFileNotFound) throw;
    settings.employerCount = 0;
  }
}

// EMPDAT.90 written only when it does not already hold the count.
void writeEmployerCountUnlessThere(RecordStore& store) {
  if (store.countOnDisk()) return;
  try {
    store.writeEmployerCount();
  } catch (const DosError& e) {
    // A disk that cannot be written is opened for looking; its saves
    // report why through the normal handler.
    if (e.number != dos::kPermissionDenied && e.number != dos::kDiskFull) throw;
  }
}

// Whether a journal that failed its check was set aside, said on rows 3 and 4.
bool showKeptJournal(const Screen& screen, RecordStore& store) {
  const std::string kept = store.takeKeptJournal();
  if (kept.empty()) return false;
  showPrompt(screen, keptJournalMessage(kept), kCheckLastChange);
  waitForEnter(screen.console);
  return true;
}

void showInitializing(const Screen& screen, bool prompted) {
  screen.normalColours();
  // A prompt of this sequence is longer than the Data Disk Prompt: none of
  // it may stand beside "INITIALIZING...".
  const auto blank = std::string(prompted ? kPromptWidth : 30, ' ');
  screen.video.printAt(3, 2, blank);
  screen.video.printAt(4, 2, blank);
  setColours(screen.video, colours::blinkingOnBackground(12, screen.settings));
  screen.video.printAt(3, 2, "INITIALIZING...");
  screen.normalColours();
}

// The opening sequence once through; `prompted` is set when it puts a prompt
// of its own on rows 3 and 4.
void openOnce(Session& session, bool& prompted) {
  session.store.closeAll();
  session.store.lockDisk();
  session.store.recover();
  readEmployerCountOrNone(session.store, session.settings);
  writeEmployerCountUnlessThere(session.store);
  session.selection.employers.select(session.settings.employerCount);
  if (showKeptJournal(session.screen, session.store)) prompted = true;
  showInitializing(session.screen, prompted);
  session.store.openRecordFiles();
}

// Why the disk cannot be opened now, on rows 3 and 4: Enter tries again, Esc
// leaves.
void tryAgainOrLeave(const Screen& screen, std::string_view why) {
  showPrompt(screen, why, kRetryOrLeave);
  if (!enterOrEsc(screen.console)) throw OperatorLeft{};
}

}  // namespace

void openRecordFilesWithPrompt(Session& session) {
  bool prompted = false;  // rows 3 and 4 hold one of this sequence's own prompts
  for (;;) {
    try {
      openOnce(session, prompted);
      return;
    } catch (const DiskInUse& e) {
      tryAgainOrLeave(session.screen, diskInUseMessage(e.directory));
      prompted = true;
    } catch (const JournalPending& e) {
      tryAgainOrLeave(session.screen, notFinishedMessage(e.number, session.settings.dataDriveLetter()));
      prompted = true;
    } catch (const DosError&) {
      dataDiskPrompt(session.screen, session.selection);
    }
  }
}

}  // namespace formsmith
