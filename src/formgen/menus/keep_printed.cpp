#include "formgen/menus/keep_printed.h"

#include <string>

#include "formgen/store/printed_forms.h"

namespace formsmith {

void keepPrintedForms(Session& session, const PrintOutcome& outcome) {
  const bool formJob = outcome.job == PrintJobKind::kFormRun || outcome.job == PrintJobKind::kSingleForm;
  if (!formJob || outcome.recipients.empty()) return;
  const PrintedBy by{printedNow(), outcome.job == PrintJobKind::kFormRun ? "form run" : "single form"};
  try {
    recordPrintedForms(session.store, outcome.employer, outcome.formType, outcome.recipients, by);
  } catch (const DosError& e) {
    session.screen.console.beep();
    session.screen.console.setTitle("FORMGEN - the forms printed were not kept for corrections (DOS error " +
                                    std::to_string(e.number) + ")");
  }
}

}  // namespace formsmith
