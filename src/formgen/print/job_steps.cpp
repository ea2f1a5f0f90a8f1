#include "formgen/print/job_steps.h"

namespace formsmith {

void printLine(PrintJob& job, std::span<const LineItem> items, int shift) {
  for (const LineItem& item : items) job.printAt(item.column + shift, item.text);
  job.endLine();
}

void refreshEmployerAndIndex(Formgen& g) {
  if (g.currentEmployer == 0) return;
  g.refreshEmployer();
  g.store.openRecipientIndex(g.employer);
}

}  // namespace formsmith
