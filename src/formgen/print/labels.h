#pragma once
// Address labels on continuous label stock, six printed lines each: employers,
// the recipients of every employer, or those of the Current Employer.
#include "formgen/print/job_steps.h"

namespace formsmith {

// OTHER PRINTING menu F3.
void printLabels(Formgen& g);

}  // namespace formsmith
