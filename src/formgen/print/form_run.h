#pragma once
// The Form Run: the forms of one Form Type over a range of Recipient Index
// records of the Current Employer.
#include "formgen/print/print_outcome.h"
#include "formgen/state/session.h"

namespace formsmith {

// A range of Recipient Index records, first to last.
struct PrintRange {
  int first, last;
};

// What the menu chose besides the range.
struct FormRunMode {
  bool condensedW2 = false;  // the Condensed W-2 Choice: a W-2 in One-Per-Page Mode
  bool singleForm = false;   // OTHER PRINTING F1: the Current Recipient's form
};

// Prints records first..last of the Current Employer's Recipient Index File that
// carry the Form Type (records outside 1..Recipient Count are never read).
// Nothing to print when the employer has no recipients or none of the range is
// of the Form Type.
PrintOutcome formRun(const PrintContext& context, int formType, int first, int last, FormRunMode mode = {});

}  // namespace formsmith
