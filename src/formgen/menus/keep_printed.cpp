/*
 * Stores the forms of a form job under their employer and Form Type, stamped with the local time
 * and the kind of job, and turns a failed write into a beep and a title.
 */
#include "formgen/menus/keep_printed.h"

#include <string>

#include "formgen/store/printed_forms.h"
#include "platform/machine_info.h"
#include "platform/window_title.h"

namespace formsmith {

void keepPrintedForms(Session& session, const PrintOutcome& outcome) {
  const bool formJob = outcome.job == PrintJobKind::kFormRun || outcome.job == PrintJobKind::kSingleForm;
  // A preview spends no stationery: nothing went out to correct later.
  if (!formJob || outcome.recipients.empty() || session.printer.port.isPreview()) return;
  const PrintedBy by{localTimeText(), outcome.job == PrintJobKind::kFormRun ? "form run" : "single form"};
  try {
    recordPrintedForms(session.store, outcome.employer, outcome.formType, outcome.recipients, by);
  } catch (const DosError& e) {
    // The error must end here: runForms also calls this while handling PrintJobFailed, and a
    // DosError escaping would replace that failure.
    session.screen.console.beep();
    session.screen.console.setTitleUntilKey(
        "FORMGEN - the forms printed were not kept for corrections: " + plainReason(e),
        dataDriveTitle("FORMGEN", session.settings.dataDriveLetter(), session.drives));
  }
}

}  // namespace formsmith
