#pragma once
// Address labels on continuous label stock, six printed lines each: employers,
// the recipients of every employer, or those of the Current Employer.
#include "formgen/print/print_outcome.h"
#include "formgen/state/session.h"

namespace formsmith {

enum class LabelChoice { kEmployers, kAllEmployees, kActiveCompany };
// kActiveCompany: for a Current Employer with recipients. Its forms are the
// labels, separators not counted.
PrintOutcome labelJob(const PrintContext& context, LabelChoice choice);

}  // namespace formsmith
