#include "formgen/print/job_steps.h"

namespace formsmith {

void printLine(PrintJob& job, std::span<const LineItem> items, int shift) {
  for (const LineItem& item : items) job.printAt(item.column + shift, item.text);
  job.endLine();
}

std::optional<char> askPrintChoice(Formgen& g, StatusRows rows, std::string_view title, std::string_view legend,
                                   std::string_view choices) {
  clearStatusRows(g, rows);
  g.normalColours();
  g.video.printAt(24, 2, title);
  g.reverseColours();
  g.video.printAt(25, 2, legend);
  return waitForChoice(g.console, choices);
}

void refreshEmployerAndIndex(Formgen& g) {
  if (g.currentEmployer == 0) return;
  g.refreshEmployer();
  g.store.openRecipientIndex(g.employer);
}

}  // namespace formsmith
