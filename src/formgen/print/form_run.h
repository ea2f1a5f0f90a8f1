#pragma once
// The Form Run: the forms of one Form Type over a range of Recipient Index
// records of the Current Employer, with the prompts of its two starts.
#include <optional>

#include "formgen/formgen.h"

namespace formsmith {

struct PrintRange {
  int first, last;
};
// Range Entry: "First Record/Last Record" typed on row 25 until a range is
// accepted (first not above last, last 1 or more; a text without "/" is asked
// again, a refused range beeps). The last record is cut to the Recipient Count.
// Nothing, after a beep, when the first number is below 1: the job's prompt
// starts again.
std::optional<PrintRange> rangeEntry(Formgen& g);

// PRINT menu, digit 1-9: heading, the W-2 question, all recipients or a record
// range; the PRINT menu rows are drawn again when it ends.
void printForms(Formgen& g, int formType);
// OTHER PRINTING menu, F1: the Current Recipient's form alone; the OTHER PRINTING
// menu rows are drawn again when it ends. With no Current Recipient it beeps.
void printCurrentRecipientsForm(Formgen& g);
// Prints records first..last of the open employer's Recipient Index File that
// carry the Form Type (records outside 1..Recipient Count are never read).
void formRun(Formgen& g, int formType, int first, int last);

}  // namespace formsmith
