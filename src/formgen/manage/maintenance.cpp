/*
 * Removes employers and recipients, each in one transaction, and writes the employer count and
 * settings back when the data disk changes or the program ends. A deletion asks on row 25, stages
 * the removed record together with the lowered count, and moves the selection only once the commit
 * has succeeded. A disk change runs save, release, prompt and reopen in that order. Quitting uses
 * the same save but shows a failure instead of throwing it.
 */
#include "formgen/manage/maintenance.h"

#include <optional>

#include "formgen/manage/employer_screen.h"
#include "formgen/state/error_handler.h"
#include "formgen/store/sorted_file.h"
#include "formgen/ui/frames.h"
#include "settings/colour_roles.h"

namespace formsmith {

namespace {

// Every key other than Y or y counts as no, Enter and Esc included. The prompt stays on row 25, so
// the caller has to redraw that row.
bool confirm(const Screen& screen, int col, const char* prompt) {
  screen.console.beep();
  setColours(screen.video, colours::kConfirmPrompt);
  screen.video.printAt(25, col, prompt);
  screen.reverseColours();
  const keys::KeyText key = screen.console.waitKey();
  return key == "Y" || key == "y";
}

}  // namespace

bool deleteEmployer(Session& session) {
  const bool yes = confirm(session.screen, 22, " DELETE EMPLOYER Y/N? ");
  if (yes) {
    const int n = session.settings.employerCount;
    Transaction tx = session.store.begin();
    removeRecord(tx, session.store.employers(), session.selection.employers.current(), n);
    // Lowered before staging, because the staging call is handed the transaction but no number:
    // with 5 employers, 4 must already stand in the settings here.
    session.settings.employerCount = static_cast<int16_t>(n - 1);
    session.store.stageEmployerCount(tx);
    try {
      tx.commit();
    } catch (...) {
      // Not on the disk: the count stays as the disk has it.
      if (!tx.committed()) session.settings.employerCount = static_cast<int16_t>(n);
      throw;
    }
    session.selection.employers.keepWithin(session.settings.employerCount);  // none when the last is gone
  }
  showEmployerStatusLine(session.screen);
  // The number of the Current Employer can stay the same while another record now lies under it,
  // so comparing numbers would not show that the held record is stale.
  if (yes) session.refreshEmployer();
  return yes;
}

// Removes the index record and lowers the count in the employer's record; the record in the Form
// File is not touched. A failed commit throws before the selection or the held employer changes,
// so both still match the state before the deletion.
bool deleteRecipient(Session& session, void (*restoreStatusLine)(const Screen&)) {
  const bool yes = confirm(session.screen, 28, " DELETE EMPLOYEE/RECIPIENT Y/N? ");
  if (yes) {
    RecordFile* index = session.store.recipientIndex();
    if (!index) throw DosError(dos::kFileNotFound, "no Recipient Index File open");
    const int n = session.selection.recipientCount();
    Transaction tx = session.store.begin();
    removeRecord(tx, *index, session.selection.recipients.current(), n);
    Record employer = tx.read(session.store.employers(), session.selection.employers.current());
    employer.setInteger(employer::kRecipientCount, static_cast<int16_t>(n - 1));
    tx.write(session.store.employers(), session.selection.employers.current(), employer);
    tx.commit();
    session.selection.recipientRemoved();
    session.employer.take(session.selection.employers.current(), employer);
  }
  // Runs after a refusal as well, since the prompt has overwritten row 25 either way. A null
  // pointer leaves the row to the caller.
  if (restoreStatusLine) restoreStatusLine(session.screen);
  return yes;
}

namespace {

struct Unsaved {
  std::optional<DosError> count, settings;
};

Unsaved saveBoth(RecordStore& store, const SharedSettings& settings) {
  store.closeAll();
  // GEN.DAT is written even when EMPDAT.90 cannot be: offsets changed in this
  // run still reach the next one.
  Unsaved unsaved;
  try {
    store.writeEmployerCount();
  } catch (const DosError& e) {
    unsaved.count = e;
  }
  try {
    saveSettings(kGenDatName, settings);
  } catch (const DosError& e) {
    unsaved.settings = e;
  }
  return unsaved;
}

}  // namespace

// When both writes fail, the count's error is the one thrown and the settings' error is dropped.
void saveCountAndSettings(RecordStore& store, const SharedSettings& settings) {
  const Unsaved unsaved = saveBoth(store, settings);
  if (unsaved.count) throw *unsaved.count;
  if (unsaved.settings) throw *unsaved.settings;
}

// A failed save throws here, before the old disk is released or the prompt for a new one appears.
void changeDataDisk(Session& session) {
  saveCountAndSettings(session.store, session.settings);
  reopenDataDisk(session);
}

void reopenDataDisk(Session& session) {
  session.store.releaseDisk();
  session.selection.shownEmployerId.clear();  // nothing of the old disk stays shown
  mainFrame(session.screen.video, session.settings);
  dataDiskPrompt(session.screen, session.selection);
  openRecordFilesWithPrompt(session);
}

void quit(Session& session) {
  // A full or read-only disk must not keep the operator in: every operation
  // already wrote its count with its records; the settings are what is lost.
  const Unsaved unsaved = saveBoth(session.store, session.settings);
  // At most one failure is shown, and the settings come first because they are the real loss.
  if (unsaved.settings)
    showQuitFailure(session.screen, unsaved.settings->number, false);
  else if (unsaved.count)
    showQuitFailure(session.screen, unsaved.count->number, true);
  // Programs on C or data on B skip the request: program A with data A asks for the system disk,
  // program A with data B does not.
  if (!(session.settings.programDriveLetter() == 'C' || session.settings.dataDriveLetter() == 'B')) {
    mainFrame(session.screen.video, session.settings);
    session.screen.video.printAt(3, 2, "INSERT SYSTEM DISK IN DRIVE A");
    session.screen.video.printAt(4, 2, kWhenReady);
    session.screen.console.waitKey();
  }
  session.screen.normalColours();
  session.screen.video.clear();
  session.screen.console.present();
}

}  // namespace formsmith
