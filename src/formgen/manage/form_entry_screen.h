#pragma once
// The form entry screen: a recipient's name, address, identification number and
// box values typed into the picture of its form. New Mode adds recipients of one
// Form Type to the Current Employer one after another; Edit Mode changes an
// existing recipient and pages through the others of the same Form Type.
#include "formgen/state/session.h"

namespace formsmith {

// Digits 1-9 on the employer screen: the Selected Form Type set, the Recipient
// Index File of the Current Employer open. Leaves to the employer screen.
Next formEntryNewMode(Session& session);
// F2 on the recipient screen: the Current Recipient set. Leaves to the recipient
// screen.
Next formEntryEditMode(Session& session);

}  // namespace formsmith
