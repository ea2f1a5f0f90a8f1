#pragma once
// The transmittal forms: the W-3 for the W-2 or W-2P forms of the Current
// Employer and the 1096 for its 1099 and 1098 forms, with their totals.
//
// A transmittal's totals are those of its statements, or it is not printed: Esc
// during the pass that adds them up prints nothing of that transmittal (and the
// W-3 leaves the control number as it was).
#include "formgen/print/form_marks.h"
#include "formgen/print/form_run.h"
#include "formgen/print/print_outcome.h"
#include "formgen/state/session.h"

namespace formsmith {

// The W-3 of Form Type 1 (W-2) or 2 (W-2P) over a range of the Current
// Employer's recipients, and the control number advanced after it (one that
// cannot advance is named in the outcome, for the menu to tell).
PrintOutcome w3Job(const PrintContext& context, int formType, PrintRange range);
// A 1096 for each chosen Form Type that has recipients in the range; a stop by
// Esc keeps those printed before it.
PrintOutcome job1096(const PrintContext& context, PrintRange range, const FormMarks& chosen);

}  // namespace formsmith
