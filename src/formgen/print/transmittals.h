#pragma once
// The transmittal forms: the W-3 for the W-2 or W-2P forms of the Current
// Employer and the 1096 for its 1099 and 1098 forms, with their totals.
#include "formgen/print/form_run.h"
#include "formgen/state/session.h"

namespace formsmith {

// The W-3 of Form Type 1 (W-2) or 2 (W-2P) over a range of the Current
// Employer's recipients, and the control number advanced after it.
void w3Job(const PrintContext& context, int formType, PrintRange range);
// A 1096 for each Form Type the print-job state holds chosen that has recipients in the
// range.
void job1096(const PrintContext& context, PrintRange range);

}  // namespace formsmith
