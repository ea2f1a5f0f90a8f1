#pragma once
// The employer listing and the employee/recipient listings: plain-text reports at
// fixed print columns, without the Horizontal Offset.
#include "formgen/print/job_steps.h"

namespace formsmith {

// PRINT menu F3: every employer with city and federal identification number,
// ended by the byte 12.
void printEmployerListing(Formgen& g);

// OTHER PRINTING menu F2: the recipients of every employer ("1") or of the
// Current Employer ("2"), 56 to a page, each employer ended by the Form Feed Code.
void printRecipientListing(Formgen& g);

}  // namespace formsmith
