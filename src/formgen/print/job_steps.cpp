#include "formgen/print/job_steps.h"

namespace formsmith {

void refreshEmployerAndIndex(Formgen& g) {
  if (g.currentEmployer == 0) return;
  g.refreshEmployer();
  g.store.openRecipientIndex(g.employer);
}

}  // namespace formsmith
