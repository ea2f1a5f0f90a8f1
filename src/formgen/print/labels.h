#pragma once
// Address labels on continuous label stock, six printed lines each: employers,
// the recipients of every employer, or those of the Current Employer.
#include "formgen/state/session.h"

namespace formsmith {

enum class LabelChoice { kEmployers, kAllEmployees, kActiveCompany };
// kActiveCompany: for a Current Employer with recipients.
void labelJob(const PrintContext& context, LabelChoice choice);

}  // namespace formsmith
