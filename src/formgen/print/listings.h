#pragma once
// The employer listing and the employee/recipient listings: plain-text reports at
// fixed print columns, without the Horizontal Offset.
#include "formgen/print/print_outcome.h"
#include "formgen/state/session.h"

namespace formsmith {

// Every employer with city and federal identification number, ended by the byte
// 12; its forms are the employer lines.
PrintOutcome employerListingJob(const PrintContext& context);

// The recipients of every employer or of the Current Employer, 56 to a page, each
// employer ended by the Form Feed Code; its forms are the recipient lines.
PrintOutcome recipientListingJob(const PrintContext& context, bool allEmployers);

}  // namespace formsmith
