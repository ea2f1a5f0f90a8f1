#pragma once
// The summary sheets: per employer, a section per chosen Form Type with one line
// per recipient and the section's totals, on 132-column condensed lines.
#include "formgen/print/form_marks.h"
#include "formgen/print/print_outcome.h"
#include "formgen/state/session.h"

namespace formsmith {

// The sheets of every employer, or of the Current Employer alone, for the chosen
// Form Types; its forms are the recipient lines. A stop by Esc keeps what was
// printed before it, and every sheet still gets its eject.
PrintOutcome summaryJob(const PrintContext& context, bool allEmployers, const FormMarks& chosen);

}  // namespace formsmith
