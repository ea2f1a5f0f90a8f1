#include "formgen/manage/maintenance.h"

#include <optional>

#include "formgen/manage/employer_screen.h"
#include "formgen/store/sorted_file.h"
#include "formgen/error_handler.h"
#include "formgen/ui/frames.h"
#include "settings/colour_roles.h"

namespace formsmith {

namespace {

bool confirm(Formgen& g, int col, const char* prompt) {
  g.console.beep();
  setColours(g.video, colours::kConfirmPrompt);
  g.video.printAt(25, col, prompt);
  g.reverseColours();
  const keys::KeyText key = g.console.waitKey();
  return key == "Y" || key == "y";
}

}  // namespace

bool deleteEmployer(Formgen& g) {
  const bool yes = confirm(g, 22, " DELETE EMPLOYER Y/N? ");
  if (yes) {
    const int n = g.settings.employerCount;
    Transaction tx = g.store.begin();
    removeRecord(tx, g.store.employers(), g.currentEmployer, n);
    g.settings.employerCount = static_cast<int16_t>(n - 1);
    g.store.stageEmployerCount(tx);
    try {
      tx.commit();
    } catch (...) {
      // Not on the disk: the count stays as the disk has it.
      if (!tx.committed()) g.settings.employerCount = static_cast<int16_t>(n);
      throw;
    }
    if (g.currentEmployer > g.settings.employerCount) g.currentEmployer = g.settings.employerCount;
  }
  showEmployerStatusLine(g);
  if (yes) g.refreshEmployer();
  return yes;
}

bool deleteRecipient(Formgen& g, void (*restoreStatusLine)(Formgen&)) {
  const bool yes = confirm(g, 28, " DELETE EMPLOYEE/RECIPIENT Y/N? ");
  if (yes) {
    RecordFile* index = g.store.recipientIndex();
    if (!index) throw DosError(dos::kFileNotFound, "no Recipient Index File open");
    const int n = g.workingRecipientCount;
    Transaction tx = g.store.begin();
    removeRecord(tx, *index, g.currentRecipient, n);
    Record employer = tx.read(g.store.employers(), g.currentEmployer);
    employer.setInteger(employer::kRecipientCount, static_cast<int16_t>(n - 1));
    tx.write(g.store.employers(), g.currentEmployer, employer);
    tx.commit();
    g.workingRecipientCount = n - 1;
    g.employer = employer;
    g.employerInHand = g.currentEmployer;
  }
  if (restoreStatusLine) restoreStatusLine(g);
  return yes;
}

namespace {

struct Unsaved {
  std::optional<DosError> count, settings;
};

Unsaved saveBoth(Formgen& g) {
  g.store.closeAll();
  // GEN.DAT is written even when EMPDAT.90 cannot be: offsets changed in this
  // run still reach the next one.
  Unsaved unsaved;
  try {
    g.store.writeEmployerCount();
  } catch (const DosError& e) {
    unsaved.count = e;
  }
  try {
    saveSettings(kGenDatName, g.settings);
  } catch (const DosError& e) {
    unsaved.settings = e;
  }
  return unsaved;
}

}  // namespace

void saveCountAndSettings(Formgen& g) {
  const Unsaved unsaved = saveBoth(g);
  if (unsaved.count) throw *unsaved.count;
  if (unsaved.settings) throw *unsaved.settings;
}

void changeDataDisk(Formgen& g) {
  saveCountAndSettings(g);
  reopenDataDisk(g);
}

void reopenDataDisk(Formgen& g) {
  g.store.releaseDisk();
  g.shownEmployerId.clear();  // nothing of the old disk stays shown
  mainFrame(g.video, g.settings);
  dataDiskPrompt(g);
  openRecordFilesWithPrompt(g);
}

void quit(Formgen& g) {
  // A full or read-only disk must not keep the operator in: every operation
  // already wrote its count with its records; the settings are what is lost.
  const Unsaved unsaved = saveBoth(g);
  if (unsaved.settings)
    showQuitFailure(g, unsaved.settings->number, false);
  else if (unsaved.count)
    showQuitFailure(g, unsaved.count->number, true);
  if (!(g.settings.programDriveLetter() == 'C' || g.settings.dataDriveLetter() == 'B')) {
    mainFrame(g.video, g.settings);
    g.video.printAt(3, 2, "INSERT SYSTEM DISK IN DRIVE A");
    g.video.printAt(4, 2, kWhenReady);
    g.console.waitKey();
  }
  g.normalColours();
  g.video.clear();
  g.console.present();
}

}  // namespace formsmith
