#include "formgen/app/formgen_app.h"

#include "formgen/manage/employer_info_screen.h"
#include "formgen/manage/employer_screen.h"
#include "formgen/manage/form_entry_screen.h"
#include "formgen/manage/maintenance.h"
#include "formgen/manage/recipient_screen.h"
#include "formgen/state/error_handler.h"
#include "formgen/state/session.h"
#include "formgen/ui/frames.h"

namespace formsmith {

namespace {

void startUp(Session& session) {
  session.printer.condensedCodes = parsePrinterCodeList(session.settings.condensedCodes);
  session.printer.cancelCondensedCodes = parsePrinterCodeList(session.settings.cancelCondensedCodes);
  session.screen.normalColours();
  session.screen.video.clear();
  // A diskette data drive is asked for before the first opening.
  if (session.settings.dataDrive <= "B") dataDiskPrompt(session.screen, session.selection);
  openRecordFilesWithPrompt(session);
}

Next run(Session& session, Next next) {
  switch (next) {
    case Next::kEmployerScreen: return showEmployerScreen(session);
    case Next::kEmployerInformation: return employerInformationScreen(session);
    case Next::kRecipientScreen: return showRecipientScreen(session);
    case Next::kReturnToRecipientScreen: return returnToRecipientScreen(session);
    case Next::kFormEntryNew: return formEntryNewMode(session);
    case Next::kFormEntryEdit: return formEntryEditMode(session);
    case Next::kChangeDataDisk: changeDataDisk(session); return Next::kEmployerScreen;
    case Next::kQuit: break;  // the dispatch loop quits before it asks for a step
  }
  return Next::kQuit;
}

// The data directory was swapped under the program: nothing is written to the
// new one from the records in hand; it is opened afresh, as after F8, and a
// save the change stopped is said to be lost.
void diskChanged(Session& session, const DiskChanged& e) {
  session.store.closeAll();  // before anything could be written from the records in hand
  reopenDataDisk(session);
  if (!e.notSaved.empty()) showMessageUntilEnter(session.screen, e.notSaved);
}

}  // namespace

int runFormgen(const Machine& machine, SharedSettings& settings) {
  Session session(machine, settings);
  try {
    startUp(session);
    Next next = Next::kEmployerScreen;
    for (;;) {
      try {
        session.store.checkDisk();
        if (next == Next::kQuit) {
          quit(session);
          return 0;
        }
        next = run(session, next);
      } catch (const DiskChanged& e) {
        diskChanged(session, e);
        next = Next::kEmployerScreen;
      } catch (const DosError& e) {
        normalHandler(session, e.number);
        next = Next::kEmployerScreen;
      }
    }
  } catch (const OperatorLeft&) {
    session.screen.normalColours();
    session.screen.video.clear();
    session.screen.console.present();
    return kLeftExitCode;
  }
}

}  // namespace formsmith
