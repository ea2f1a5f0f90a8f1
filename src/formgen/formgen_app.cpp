#include "formgen/formgen_app.h"

#include "formgen/formgen.h"
#include "formgen/manage/employer_info_screen.h"
#include "formgen/manage/employer_screen.h"
#include "formgen/manage/form_entry_screen.h"
#include "formgen/manage/recipient_screen.h"
#include "formgen/manage/maintenance.h"
#include "formgen/error_handler.h"
#include "formgen/ui/frames.h"

namespace formsmith {

namespace {

void startUp(Formgen& g) {
  g.condensedCodes = parsePrinterCodeList(g.settings.condensedCodes);
  g.cancelCondensedCodes = parsePrinterCodeList(g.settings.cancelCondensedCodes);
  g.normalColours();
  g.video.clear();
  // A diskette data drive is asked for before the first opening.
  if (g.settings.dataDrive <= "B") dataDiskPrompt(g);
  openRecordFilesWithPrompt(g);
}

Next run(Formgen& g, Next next) {
  switch (next) {
    case Next::kEmployerScreen:
      return showEmployerScreen(g);
    case Next::kEmployerInformation:
      return employerInformationScreen(g);
    case Next::kRecipientScreen:
      return showRecipientScreen(g);
    case Next::kReturnToRecipientScreen:
      return returnToRecipientScreen(g);
    case Next::kFormEntryNew:
      return formEntryNewMode(g);
    case Next::kFormEntryEdit:
      return formEntryEditMode(g);
    case Next::kChangeDataDisk:
      changeDataDisk(g);
      return Next::kEmployerScreen;
    case Next::kQuit:
      break;  // the dispatch loop quits before it asks for a step
  }
  return Next::kQuit;
}

// The data directory was swapped under the program: nothing is written to the
// new one from the records in hand; it is opened afresh, as after F8, and a
// save the change stopped is said to be lost.
void diskChanged(Formgen& g, const DiskChanged& e) {
  g.store.closeAll();  // before anything could be written from the records in hand
  reopenDataDisk(g);
  if (!e.notSaved.empty()) showMessageUntilEnter(g, e.notSaved);
}

}  // namespace

int runFormgen(const Machine& machine, SharedSettings& settings) {
  Formgen g(machine, settings);
  try {
    startUp(g);
    Next next = Next::kEmployerScreen;
    for (;;) {
      try {
        g.store.checkDisk();
        if (next == Next::kQuit) {
          quit(g);
          return 0;
        }
        next = run(g, next);
      } catch (const DiskChanged& e) {
        diskChanged(g, e);
        next = Next::kEmployerScreen;
      } catch (const DosError& e) {
        normalHandler(g, e.number);
        next = Next::kEmployerScreen;
      }
    }
  } catch (const OperatorLeft&) {
    g.normalColours();
    g.video.clear();
    g.console.present();
    return kLeftExitCode;
  }
}

}  // namespace formsmith
