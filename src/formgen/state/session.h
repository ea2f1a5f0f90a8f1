#pragma once
// Everything that exists once per run of FORMGEN, owned in one place: the
// Session, and the parts of it that a screen, a list or a print job is handed
// on its own.
#include <optional>

#include "formgen/state/selection.h"
#include "formgen/store/record_layouts.h"
#include "formgen/store/record_store.h"
#include "formgen/ui/line_editor.h"
#include "formgen/ui/screen.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/keys.h"
#include "platform/machine_info.h"
#include "platform/printer_port.h"
#include "settings/printer_codes.h"
#include "settings/shared_settings.h"

namespace formsmith {

// What the dispatch loop runs next. A screen never calls the screen it returns
// to; it names it here.
enum class Next {
  kEmployerScreen,           // Show Employer Screen, full redraw
  kEmployerInformation,      // add or edit, by the Last Command Key
  kRecipientScreen,          // Show Recipient Screen
  kReturnToRecipientScreen,  // the same, keeping the open index file and count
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

// The Current Employer's record as last read (the record in hand), and the
// record number it was read from.
struct EmployerInHand {
  Record record{kEmployerLayout.length};
  int number = 0;

  // Record `current` read again, unless it is 0 (no employer).
  void refresh(RecordStore& store, int current) {
    if (current == 0) return;
    record = store.readEmployer(current);
    number = current;
  }
  // The record just written at `at`.
  void take(int at, const Record& written) {
    record = written;
    number = at;
  }
};

// The printer as the print jobs drive it: the port with the condensed and cancel
// code lists parsed at start-up, the screen of the Pause Check and the status
// rows, and the drives the window title names. A job's own state is the job's:
// nothing of it outlives the job.
struct Printer {
  PrinterPort& port;
  Screen screen;
  const Drives& drives;
  PrinterCodeList condensedCodes;
  PrinterCodeList cancelCondensedCodes;

  const SharedSettings& settings() const { return screen.settings; }
};

// What a print job is handed: the printer, the record files with the Current
// Employer and its record in hand, and the clock for the date a page shows.
struct PrintContext {
  Printer& printer;
  RecordStore& store;
  EmployerInHand& employer;
  int currentEmployer;
  const Clock& clock;

  const SharedSettings& settings() const { return printer.settings(); }
  // The Current Employer's record read again (Refresh employer).
  void refreshEmployer() const { employer.refresh(store, currentEmployer); }
};

// Where the OTHER PRINTING menu was opened from, and so where its Esc leads.
enum class OtherPrintingOrigin { kPrintMenu, kRecipientScreen };

// The run state: the devices, the settings and the record files, with the
// selection, the record in hand and the printer as parts of their own.
struct Session {
  Session(const Machine& m, SharedSettings& s)
      : screen{m.console, m.console.video(), s},
        settings(s),
        drives(m.drives),
        clock(m.clock),
        store(m.drives, s),
        editor(m.console, s),
        printer{m.printer, screen, m.drives, {}, {}} {}

  Screen screen;
  SharedSettings& settings;
  const Drives& drives;
  const Clock& clock;
  RecordStore store;
  LineEditor editor;
  Selection selection;
  EmployerInHand employer;
  Printer printer;
  keys::KeyText lastCommandKey;
  OtherPrintingOrigin otherPrintingOrigin = OtherPrintingOrigin::kPrintMenu;

  // Refresh employer: the Current Employer's record again, unless there is none.
  void refreshEmployer() { employer.refresh(store, selection.employers.current()); }

  PrintContext printContext() { return {printer, store, employer, selection.employers.current(), clock}; }

  // The action of a key a screen refuses: a beep, and the loop goes on.
  static Step refuseKey(Session& session, const keys::KeyText&) {
    session.screen.console.beep();
    return std::nullopt;
  }
};

}  // namespace formsmith
