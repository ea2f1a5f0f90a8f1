#pragma once
// Where the W-3 and the 1096 put each item on their stationery, as layouts of
// the print items every job prints through (print_items.h). A total is the
// job's text of its Box Totals entry (PrintValues::made, by entry); the
// statements counted the job's text of them, which the W-3 prints as a number
// text and the 1096 in the picture "####".
#include "formgen/print/print_items.h"

namespace formsmith {

// The W-3 for the chosen W-3 form: Form Type 1 (W-2) or 2 (W-2P).
const PrintLayout& w3Layout(int formType);
const PrintLayout& form1096Layout();

}  // namespace formsmith
