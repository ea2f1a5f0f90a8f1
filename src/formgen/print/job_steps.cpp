#include "formgen/print/job_steps.h"

namespace formsmith {

void refreshEmployerAndIndex(Session& session) {
  if (session.selection.employers.current() == 0) return;
  session.refreshEmployer();
  session.store.openRecipientIndex(session.employer);
}

}  // namespace formsmith
