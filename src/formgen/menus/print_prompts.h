#pragma once
// The prompts of the print jobs on the status rows, from the keys of the PRINT
// and OTHER PRINTING menus: what to print and over which records, then the job,
// then the menu's rows again.
#include <functional>
#include <optional>

#include "formgen/print/form_run.h"
#include "formgen/state/session.h"

namespace formsmith {

// PRINT menu: a digit 1-9 (heading, the W-2 question, all recipients or a record
// range), F1 W-3, F2 1096, F3 employer listing, F4 summaries.
void printForms(Session& session, int formType);
void printW3(Session& session);
void print1096(Session& session);
void printEmployerListing(Session& session);
void printSummaries(Session& session);
// OTHER PRINTING menu: F1 the Current Recipient's form alone (a beep when there
// is none), F2 employee lists, F3 labels, F4 the W-2 test pattern.
void printCurrentRecipientsForm(Session& session);
void printRecipientListing(Session& session);
void printLabels(Session& session);
void printW2Test(Session& session);

// Range Entry: "First Record/Last Record" typed on row 25 until a range is
// accepted (first not above last, last 1 or more; a text without "/" is asked
// again, a refused range beeps). The last record is cut to the Recipient Count.
// Nothing, after a beep, when the first number is below 1: the job's prompt
// starts again.
std::optional<PrintRange> rangeEntry(Session& session);
// ALL EMPLOYEES or a typed RECORD RANGE of the Current Employer's recipients;
// heading() draws the job's rows before the choice, and again when a range is
// refused with a restart. Nothing when the operator leaves with Esc (the PRINT
// menu rows are then drawn again).
std::optional<PrintRange> chooseRange(Session& session, const std::function<void()>& heading);

}  // namespace formsmith
