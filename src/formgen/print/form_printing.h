#pragma once
// One form on paper: the Entry Buffer loaded for printing, the Box Totals of the
// W-2 and W-2P, the Subtotal Form's entries, and the one routine that prints any
// layout of print_maps.h.
#include "formgen/store/entry_buffer.h"
#include "formgen/print/box_totals.h"
#include "formgen/print/print_maps.h"
#include "formgen/print/printer_control.h"

namespace formsmith {

// Entries 1-5 from the index record, 6 on from the form record, as stored (full
// width). A zero amount prints nothing: an entry holding " 0.00" becomes one blank
// on the W-2 and empty on the others. The 1099-B shows negative profit and loss
// (boxes 6 to 9) in parentheses and empties entries holding "  0.00".
EntryBuffer printEntries(int formType, const Record& index, const Record& form);

// The amounts of a form record added to the Box Totals: W-2 entries 8-17, 19 and
// 21; W-2P entries 8, 10, 11 and 12; nothing for the other Form Types.
void accumulateTotals(BoxTotals& totals, int formType, const Record& form);

// The Subtotal Form's entries: each total that is not 0 right-aligned in 12
// characters (a longer one whole), the employer control number in entry 6 and
// the marker 100 that checks the Subtotal box.
EntryBuffer subtotalEntries(int formType, const BoxTotals& totals, const Record& employer);

// Prints the lines of a layout, each item at its column shifted by the offset.
void printForm(PrintJob& job, const PrintLayout& layout, const EntryBuffer& entries, const Record& employer,
               int horizontalOffset);

}  // namespace formsmith
