/*
 * Turns a correction into positioned texts, frames and cut lines on free sheets, without writing
 * any output itself. A writer starts at the top of its part of a sheet and carries one vertical
 * position downwards, so the order of the calls is the order on the paper. The height of a copy is
 * computed before anything is drawn, and that figure alone decides whether the copies share a
 * sheet. Text widths come from the caller's function, which is needed for right-aligned amounts
 * and for texts that follow one another on a line.
 */
#include "formgen/statements/correction_sheets.h"

#include <algorithm>

#include "formgen/statements/statement_values.h"

namespace formsmith {

namespace {

constexpr double kLeft = 36, kRight = kSheetWidth - 36;
constexpr double kTopPad = 12, kBandHeight = 18, kLead = 9.5, kBottomPad = 14;
// The columns of the tables: the box number, its caption, previously reported,
// correct (the last two right-aligned for amounts, at their right edges).
constexpr double kNumberX = kLeft + 4, kCaptionX = kLeft + 34, kBeforeX = kLeft + 250, kAfterX = kLeft + 410;
// Plain texts start at 286 and 446 and amounts end at 396 and 556, so each column is 110 wide and
// a longer text is not shortened to fit.
constexpr double kBeforeRight = kBeforeX + 110, kAfterRight = kAfterX + 110;
// Above the boxes: band, legend, the heading of the identification, its five
// rows, a gap, the heading of the boxes.
constexpr int kHeadRows = 9;

struct Copy {
  const char* name;
  const char* legend;
};
// The number of entries here and in the next table is repeated as 3 and 2 in correctionSheets; the
// two must change together.
constexpr Copy kW2Copies[] = {{"Copy B", "To be filed with employee's FEDERAL tax return"},
                              {"Copy C", "For EMPLOYEE'S RECORDS"},
                              {"Copy 2", "To be filed with employee's State, City, or Local Income Tax Return"}};
constexpr Copy kW2PCopies[] = {{"Copy B", "To be filed with recipient's FEDERAL tax return"},
                               {"Copy C", "For RECIPIENT'S RECORDS"}};

// Placing texts and rules on a part of the sheet from its top down.
class Writer {
 public:
  // Keeps references to the sheet and the width function, so both must outlive the writer.
  Writer(FreeSheet& sheet, const TextWidth& width, double top) : sheet_(sheet), width_(width), y_(top) {}

  // Comes first on a part: it places the band kTopPad below the starting position and leaves the
  // position 9.2 under the band, ready for the legend.
  void band(const std::string& form, const std::string& title) {
    const Rect band{kLeft, y_ + kTopPad, kRight - kLeft, kBandHeight};
    sheet_.bands.push_back(band);
    sheet_.frames.push_back(band);
    sheet_.texts.push_back({Face::kForm, band.x + 5, band.y + 12.6, form});
    // The title follows the form's name, so its start depends on the measured width of that name
    // in its own face.
    sheet_.texts.push_back({Face::kTitle, band.x + 5 + width_(Face::kForm, form) + 8, band.y + 12.1, title});
    const std::string year(kStatementYear);
    sheet_.texts.push_back({Face::kYear, band.right() - 5 - width_(Face::kYear, year), band.y + 13.2, year});
    y_ = band.bottom() + 9.2;
  }
  // Steps down 2 more than an ordinary row; copyHeight has to leave room for that.
  void legend(const std::string& copy, const std::string& words) {
    sheet_.texts.push_back({Face::kCopy, kLeft, y_, copy});
    sheet_.texts.push_back({Face::kLegend, kLeft + width_(Face::kCopy, copy) + 5, y_, words});
    y_ += kLead + 2;
  }
  // A heading row over the columns, with a rule under it.
  void heading(const std::string& first, const std::string& before, const std::string& after) {
    text(Face::kNumber, kNumberX, first);
    text(Face::kNumber, kBeforeX, before);
    text(Face::kNumber, kAfterX, after);
    // A frame of no height serves as the rule. It lies 2.5 under the text, within the 9.5 step to
    // the next row.
    sheet_.frames.push_back({kLeft, y_ + 2.5, kRight - kLeft, 0});
    y_ += kLead;
  }
  void row(const std::string& number, const std::string& caption, const std::string& before, const std::string& after,
           bool amounts) {
    text(Face::kNumber, kNumberX, number);
    text(Face::kCaption, kCaptionX, caption);
    // Amounts are set from their right edge so that their last characters line up; names,
    // addresses and numbers of identification start at the left of the column.
    if (amounts) {
      right(kBeforeRight, before);
      right(kAfterRight, after);
    } else {
      text(Face::kValue, kBeforeX, before);
      text(Face::kValue, kAfterX, after);
    }
    // The step is taken even when some or all of the texts are empty, so a row takes the same
    // height whatever it holds.
    y_ += kLead;
  }
  void line(Face face, const std::string& words) {
    text(face, kNumberX, words);
    y_ += kLead;
  }
  void skip(double points) { y_ += points; }
  double y() const { return y_; }

 private:
  // Draws at the present position without moving it, which lets a row place several texts side by
  // side before it steps down.
  void text(Face face, double x, const std::string& t) {
    if (!t.empty()) sheet_.texts.push_back({face, x, y_, t});
  }
  void right(double edge, const std::string& t) {
    if (!t.empty()) sheet_.texts.push_back({Face::kValue, edge - width_(Face::kValue, t), y_, t});
  }
  FreeSheet& sheet_;
  const TextWidth& width_;
  double y_;
};

// Looks at the characters alone and parses nothing. An empty text does not count as an amount.
bool isAmountText(const std::string& t) {
  return !t.empty() && t.find_first_not_of("-0123456789.()") == std::string::npos;
}

void identification(Writer& w, const std::string& who, const Identification& before, const Identification& now,
                    const std::string& idCaption) {
  w.row("", who + "'s name", before.name, now.name, false);
  // The address takes both of its rows or neither: one street or city, before or now, is enough to
  // draw the two. An identification is therefore 2 or 4 rows high.
  if (!before.street.empty() || !now.street.empty() || !before.city.empty() || !now.city.empty()) {
    w.row("", who + "'s address", before.street, now.street, false);
    w.row("", "", before.city, now.city, false);
  }
  w.row("", idCaption, before.id, now.id, false);
}

// Reserves 13 rows besides the boxes, 123.5 in all. At most 11 are used (legend, two headings, two
// identifications of 4 rows), and with the extra 9.2, 2 and 4 they come to 119.7, so another fixed
// row needs a larger count here. Five boxes give 12 + 18 + 9.5 * 18 + 14 = 215.
double copyHeight(const CorrectionStatement& s) {
  return kTopPad + kBandHeight + kLead * (kHeadRows + 4 + static_cast<double>(s.boxes.size())) + kBottomPad;
}

void drawCopy(FreeSheet& sheet, const CorrectionStatement& s, const Copy& copy, double top, const TextWidth& width) {
  Writer w(sheet, width, top);
  w.band(s.formType == 1 ? "Form W-2c" : "Form W-2P corrected", "Statement of Corrected Income and Tax Amounts");
  w.legend(copy.name, copy.legend);
  w.heading("Identification", "As previously reported", "As now");
  const bool w2 = s.formType == 1;
  identification(w, w2 ? "Employer" : "Payer", s.employerBefore, s.employerNow, "Federal identification number");
  identification(w, w2 ? "Employee" : "Recipient", s.employeeBefore, s.employeeNow, "Social security number");
  w.skip(4);
  w.heading("Box", "Previously reported", "Correct information");
  // Both values must read as amounts for the row to be right-aligned; otherwise both are set from
  // the left, so the two columns of a row are aligned alike.
  for (const CorrectedBox& b : s.boxes)
    w.row(b.number, b.caption, b.before, b.after, isAmountText(b.before) && isAmountText(b.after));
}

}  // namespace

std::vector<FreeSheet> correctionSheets(const CorrectionStatement& s, const TextWidth& width) {
  const Copy* copies = s.formType == 1 ? kW2Copies : kW2PCopies;
  const int count = s.formType == 1 ? 3 : 2;
  const double height = copyHeight(s);
  // All copies on one sheet when they fit, each in its third (or half).
  const bool together = height * count <= kSheetHeight;
  // Sized before the loop, so the reference to a sheet taken inside it stays valid.
  std::vector<FreeSheet> sheets(together ? 1 : static_cast<size_t>(count));
  for (int c = 0; c < count; ++c) {
    FreeSheet& sheet = sheets[together ? 0 : static_cast<size_t>(c)];
    const double top = together ? kSheetHeight / count * c : 0;
    // The cut runs along the top of each copy after the first: three copies on a sheet get two
    // cuts.
    if (together && c > 0) sheet.cuts.push_back(top);
    drawCopy(sheet, s, copies[c], top, width);
  }
  return sheets;
}

FreeSheet correctionTotalsSheet(int formType, const Identification& employer, int statements,
                                const std::vector<CorrectedTotal>& totals, const TextWidth& width) {
  FreeSheet sheet;
  Writer w(sheet, width, 0);
  w.band("Form W-3c", formType == 1 ? "Transmittal of Corrected Income and Tax Statements (W-2c)"
                                    : "Transmittal of Corrected Income and Tax Statements (W-2P)");
  w.legend("For the employer", "Totals of the corrections below, to send with the Copies A");
  w.line(Face::kNumber, employer.name);
  w.line(Face::kCaption, employer.street);
  w.line(Face::kCaption, employer.city);
  w.line(Face::kCaption, "Federal identification number " + employer.id);
  w.line(Face::kCaption, "Number of corrected statements: " + std::to_string(statements));
  w.skip(4);
  w.heading("Box", "Previously reported", "Correct information");
  // Totals are right-aligned without the test on their text, since they come from cents and are
  // amounts by construction.
  for (const CorrectedTotal& t : totals)
    w.row(t.number, t.caption, amountText(t.before, false), amountText(t.after, false), true);
  return sheet;
}

}  // namespace formsmith
