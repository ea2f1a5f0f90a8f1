#pragma once
// Steps the listing, label and test-pattern jobs share: a printed line laid out as
// data, and the records read again at the end.
#include <span>
#include <string_view>

#include "formgen/formgen.h"
#include "formgen/print/printer_control.h"

namespace formsmith {

// One item of a printed line: its text at a print column.
struct LineItem {
  int column;
  std::string_view text;
};

// The items in order at their columns moved by `shift`, then the line end.
void printLine(PrintJob& job, std::span<const LineItem> items, int shift = 0);

// After a job that opened other employers' index files: the Current Employer's
// record and its Recipient Index File again. The Current Recipient is a record
// number the screens read when they show it, so it stays as it is.
void refreshEmployerAndIndex(Formgen& g);

}  // namespace formsmith
