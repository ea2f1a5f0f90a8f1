#pragma once
// Everything that exists once per run of FORMGEN, owned in one place and handed
// to the screens by reference.
#include <cstdint>
#include <optional>
#include <string>

#include "formgen/selection.h"
#include "formgen/store/box_totals.h"
#include "formgen/store/record_store.h"
#include "formgen/ui/line_editor.h"
#include "formgen/ui/screen.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/machine_info.h"
#include "platform/printer_port.h"
#include "settings/colour_roles.h"
#include "settings/printer_codes.h"
#include "settings/shared_settings.h"

namespace formsmith {

// What the dispatch loop runs next. A screen never calls the screen it returns
// to; it names it here.
enum class Next {
  kEmployerScreen,          // Show Employer Screen, full redraw
  kEmployerInformation,     // add or edit, by the Last Command Key
  kRecipientScreen,         // Show Recipient Screen
  kReturnToRecipientScreen, // the same, keeping the open index file and count
  kFormEntryNew,
  kFormEntryEdit,
  kChangeDataDisk,
  kQuit,
};
// What a key of a screen's loop leads to: the next step, or nothing to stay in
// the loop.
using Step = std::optional<Next>;

// The devices a run of FORMGEN is handed: the screen with keyboard and speaker,
// the drives, the printer port and the clock. Tests hand in a recording printer
// and a fixed date.
struct Machine {
  Console& console;
  const Drives& drives;
  PrinterPort& printer;
  const Clock& clock;
};

struct Session {
  Session(const Machine& m, SharedSettings& s)
      : screen{m.console, m.console.video(), s}, settings(s), drives(m.drives), printer(m.printer),
        clock(m.clock), store(m.drives, s), editor(m.console, s) {}

  Screen screen;
  SharedSettings& settings;
  const Drives& drives;
  PrinterPort& printer;
  const Clock& clock;
  RecordStore store;
  LineEditor editor;

  Selection selection;
  keys::KeyText lastCommandKey;
  int otherPrintingOrigin = 0;  // 1: OTHER PRINTING opened from the recipient screen

  // The Current Employer's record as last read (the record in hand), and which
  // record number that is.
  Record employer{169};
  int employerInHand = 0;

  // Print-job state the error handler clears.
  struct PrintJobState {
    bool abortFlag = false;
    int printedCount = 0;
    bool pageStartedFlag = false;
    bool singleFormFlag = false;
    int condensedW2Choice = 0;
    int formsSinceSubtotal = 0;
    bool run1096 = false;
    bool summaryRun = false;
    bool summaryMarks[9] = {};  // the Form Selection of the 1096 and the summaries
    bool isSelected(int formType) const { return formType >= 1 && formType <= 9 && summaryMarks[formType - 1]; }
    BoxTotals boxTotals;
  } printJob;

  // The condensed and cancel code lists, parsed once at start-up.
  PrinterCodeList condensedCodes;
  PrinterCodeList cancelCondensedCodes;

  // The action of a key a screen refuses: a beep, and the loop goes on.
  static Step refuseKey(Session& session, const keys::KeyText&) {
    session.screen.console.beep();
    return std::nullopt;
  }

  // Refresh employer: the Current Employer's record again, unless there is none.
  void refreshEmployer() {
    if (selection.employers.current() == 0) return;
    employer = store.readEmployer(selection.employers.current());
    employerInHand = selection.employers.current();
  }
};

}  // namespace formsmith
