#pragma once
// The transmittal forms: the W-3 for the W-2 or W-2P forms of the Current
// Employer and the 1096 for its 1099 and 1098 forms, with their totals.
#include <functional>
#include <optional>
#include <string>

#include "formgen/formgen.h"
#include "formgen/print/form_run.h"

namespace formsmith {

// PRINT menu F1 and F2. Both end with the PRINT menu rows drawn again.
void printW3(Formgen& g);
void print1096(Formgen& g);

// ALL EMPLOYEES or a typed RECORD RANGE of the Current Employer's recipients;
// heading() draws the job's rows before the choice, and again when a range is
// refused with a restart. Nothing when the operator leaves with Esc (the PRINT
// menu rows are then drawn again).
std::optional<PrintRange> chooseRange(Formgen& g, const std::function<void()>& heading);

// The control number after a W-3: the value of its leading number plus 1, as the
// text the field takes. Nothing when it stays as it is (value 0, or a number that
// would no longer fit the field).
std::optional<std::string> advancedControlNumber(const std::string& stored);

}  // namespace formsmith
