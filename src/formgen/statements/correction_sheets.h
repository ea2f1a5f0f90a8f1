#pragma once
// The sheets of a W-2 or W-2P correction, laid out: the employee's statement of
// correction (each changed box as previously reported and as correct, with the
// employer's and employee's identification as printed and as now), and per
// employer the totals of its corrections.
#include <cstdint>
#include <string>
#include <vector>

#include "formgen/statements/statement_layout.h"
#include "formgen/statements/statement_pdf.h"

namespace formsmith {

// Who a form names, in UTF-8.
struct Identification {
  std::string name, street, city, id;
};

struct CorrectedBox {
  std::string number, caption;  // as the statement numbers and captions it
  std::string before, after;    // as printed, as now ("" for nothing)
};

struct CorrectionStatement {
  int formType = 1;  // 1 or 2
  Identification employerBefore, employerNow, employeeBefore, employeeNow;
  std::vector<CorrectedBox> boxes;
};

// The copies for the employee, on one sheet when they fit, else a sheet each.
std::vector<FreeSheet> correctionSheets(const CorrectionStatement& s, const TextWidth& width);

struct CorrectedTotal {
  std::string number, caption;
  int64_t before = 0, after = 0;  // cents
};

// An employer's totals of the corrections of one Form Type.
FreeSheet correctionTotalsSheet(int formType, const Identification& employer, int statements,
                                const std::vector<CorrectedTotal>& totals, const TextWidth& width);

}  // namespace formsmith
