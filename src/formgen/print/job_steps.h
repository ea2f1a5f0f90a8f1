#pragma once
// A step the listing, label and summary jobs share: the records read again at
// the end.
#include "formgen/state/session.h"

namespace formsmith {

// After a job that opened other employers' index files: the Current Employer's
// record and its Recipient Index File again. The Current Recipient is a record
// number the screens read when they show it, so it stays as it is.
void refreshEmployerAndIndex(const PrintContext& context);

}  // namespace formsmith
