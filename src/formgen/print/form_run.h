#pragma once
// The Form Run: the forms of one Form Type over a range of Recipient Index
// records of the Current Employer.
#include "formgen/state/session.h"

namespace formsmith {

// A range of Recipient Index records, first to last.
struct PrintRange {
  int first, last;
};

// How a Form Run ended, for the menu that started it to draw its rows again.
enum class RunEnd {
  kNoRecipients,  // the Current Employer has none: nothing printed, no beep yet
  kPrinted,       // the run went through its range (a beep if nothing was of its type)
};
// Prints records first..last of the Current Employer's Recipient Index File that
// carry the Form Type (records outside 1..Recipient Count are never read), with
// the Condensed W-2 Choice of the print-job state, which is 0 again after it.
RunEnd formRun(const PrintContext& context, int formType, int first, int last);

}  // namespace formsmith
