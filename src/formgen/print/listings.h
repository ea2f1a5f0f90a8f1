#pragma once
// The employer listing and the employee/recipient listings: plain-text reports at
// fixed print columns, without the Horizontal Offset.
#include "formgen/state/session.h"

namespace formsmith {

// Every employer with city and federal identification number, ended by the byte
// 12.
void employerListingJob(const PrintContext& context);

// The recipients of every employer or of the Current Employer, 56 to a page, each
// employer ended by the Form Feed Code.
void recipientListingJob(const PrintContext& context, bool allEmployers);

}  // namespace formsmith
