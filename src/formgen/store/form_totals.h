#pragma once
// Which amounts of a form record the Box Totals add up: for the W-3 (and the
// Subtotal Forms) the boxes of the W-2 and the W-2P, for the 1096 the federal tax
// withheld and the total reported of each 1099 and the 1098. The print jobs and
// the check of a data disk both add through these, so what a report says and what
// a transmittal prints cannot differ.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "formgen/store/box_totals.h"
#include "formgen/store/record_layouts.h"
#include "formgen/store/record_reader.h"

namespace formsmith {

// The amounts of a form record added to the Box Totals at their entry numbers:
// W-2 entries 8-17, 19 and 21; W-2P entries 8, 10, 11 and 12; nothing for the
// other Form Types.
void accumulateTotals(BoxTotals& totals, int formType, std::string_view form);
inline void accumulateTotals(BoxTotals& totals, int formType, const Record& form) {
  accumulateTotals(totals, formType, std::string_view(form.bytes()));
}

// The boxes the W-3 shows, in its order: of the W-2 boxes 7 to 16, of the W-2P
// the federal tax withheld, the gross annuity and the taxable amount; none for
// the other Form Types. Each is totalled at its own entry.
std::span<const Field* const> w3Boxes(int formType);

// The 1096's two sums of a form record of Form Type 3..9: Box Totals entry 1 the
// federal income tax withheld, entry 2 the total amount reported.
inline constexpr int k1096FederalTax = 1, k1096TotalReported = 2;
void accumulate1096Totals(BoxTotals& totals, int formType, std::string_view form);
inline void accumulate1096Totals(BoxTotals& totals, int formType, const Record& form) {
  accumulate1096Totals(totals, formType, std::string_view(form.bytes()));
}

// One statement's amounts added as its transmittal adds them: the W-3's for Form
// Types 1 and 2, the 1096's for 3..9.
void accumulateStatement(BoxTotals& totals, int formType, std::string_view form);

// One employer's statements of a Form Type as its transmittal counts and adds them
// up: each index record first..last of that Form Type whose form record the Form
// File holds is one statement, its amounts added to `totals` as the W-3 (Form
// Types 1, 2) or the 1096 (3..9) adds them. Returns the statements. pauseCheck,
// when given, is called with the index record's number before each statement is
// added; when it answers false that statement is still added and the pass ends
// after it.
int addUpStatements(RecipientPass& pass, int formType, int first, int last, BoxTotals& totals,
                    const std::function<bool(int record)>& pauseCheck = {});

}  // namespace formsmith
