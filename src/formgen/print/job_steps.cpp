/*
 * Classifies how a job that returned has ended, and restores the current employer's record and
 * index.
 */
#include "formgen/print/job_steps.h"

namespace formsmith {

PrintOutcome ended(PrintOutcome outcome, const PrintJob& job) {
  job.count(outcome);
  // Esc is tested first, so a job stopped after 3 forms is not complete.
  if (job.stopped())
    outcome.end = PrintEnd::kStoppedByEsc;
  else if (outcome.formsPrinted == 0)
    outcome.end = PrintEnd::kNothingToPrint;
  else
    outcome.end = PrintEnd::kComplete;
  return outcome;
}

void refreshEmployerAndIndex(const PrintContext& context) {
  if (context.currentEmployer == 0) return;
  context.refreshEmployer();
  // Needs the record refreshed above, which selects the index.
  context.store.openRecipientIndex(context.employer.record);
}

}  // namespace formsmith
