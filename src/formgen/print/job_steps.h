#pragma once
// Steps every print job shares: its outcome kept as it prints, the failure that
// carries it, and the records read again at the end.
#include <utility>

#include "formgen/print/print_outcome.h"
#include "formgen/print/printer_control.h"
#include "formgen/state/session.h"

namespace formsmith {

// One more of the job's forms printed, from record `record`.
inline void countForm(PrintOutcome& outcome, int record) {
  ++outcome.formsPrinted;
  outcome.lastRecord = record;
}

// How a job that returned ended: stopped by Esc, nothing of its forms printed,
// or complete; with its pages and bytes.
PrintOutcome ended(PrintOutcome outcome, const PrintJob& job);

// Runs a job's body with its job and outcome. A DosError out of it is thrown on
// as PrintJobFailed, with the outcome as far as the job got.
template <class Body>
PrintOutcome runJob(PrintOutcome outcome, PrintJob& job, Body&& body) {
  try {
    std::forward<Body>(body)(outcome);
  } catch (const DosError& e) {
    job.count(outcome);
    outcome.end = PrintEnd::kPrinterFailure;
    outcome.errorNumber = e.number;
    throw PrintJobFailed(e, std::move(outcome));
  }
  return ended(std::move(outcome), job);
}

// After a job that opened other employers' index files: the Current Employer's
// record and its Recipient Index File again. The Current Recipient is a record
// number the screens read when they show it, so it stays as it is.
void refreshEmployerAndIndex(const PrintContext& context);

}  // namespace formsmith
