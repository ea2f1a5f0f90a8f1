/*
 * Reads the employer record before opening the index from it; employer 0 does nothing.
 */
#include "formgen/print/job_steps.h"

namespace formsmith {

void refreshEmployerAndIndex(const PrintContext& context) {
  if (context.currentEmployer == 0) return;
  context.refreshEmployer();
  context.store.openRecipientIndex(context.employer.record);
}

}  // namespace formsmith
