#pragma once
// The summary sheets: per employer, a section per chosen Form Type with one line
// per recipient and the section's totals, on 132-column condensed lines.
#include "formgen/state/session.h"

namespace formsmith {

// The sheets of every employer, or of the Current Employer alone, for the Form
// Types the print-job state holds chosen.
void summaryJob(const PrintContext& context, bool allEmployers);

}  // namespace formsmith
