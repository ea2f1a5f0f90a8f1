#pragma once
// Steps the listing, label and test-pattern jobs share: their prompt on the status
// rows, a printed line laid out as data, and the records read again at the end.
#include <optional>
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

// A job's prompt: the status rows cleared, the title at row 24 in the normal
// colours and the keys at row 25 in the reverse colours, then waitForChoice.
// The legends of the prompts that several jobs share.
inline constexpr std::string_view kPrintOrExit = "<1> PRINT   <ESC> EXIT ";
inline constexpr std::string_view kAllOrActive = "<1> ALL EMPLOYERS  <2> ACTIVE ONLY  <ESC> EXIT ";

std::optional<char> askPrintChoice(Formgen& g, StatusRows rows, std::string_view title, std::string_view legend,
                                   std::string_view choices);

// After a job that opened other employers' index files: the Current Employer's
// record and its Recipient Index File again. The Current Recipient is a record
// number the screens read when they show it, so it stays as it is.
void refreshEmployerAndIndex(Formgen& g);

}  // namespace formsmith
