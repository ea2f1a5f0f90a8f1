#pragma once
// What every print job puts on paper, as data: a layout is lines of items, each
// item a text at a column, and one routine prints any layout. The forms, the
// transmittals, the summaries, the listings, the labels and the test pattern are
// all layouts of these items. An item that prints a field names the field's row
// of the field tables, so it prints at the field's own width.
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "formgen/store/field_tables.h"

namespace formsmith {

class PrintEntries;
class PrintJob;

// What an item prints.
enum class ItemSource : unsigned char {
  kText,        // its own text
  kEntry,       // the entry of its field as the form prints it
  kNameLine,    // first name and last name, each trimmed, joined by one blank
  kEmployer,    // its field of the employer's record, as stored
  kRecipient,   // its field of the recipient's index record, as stored
  kForm,        // its field of the recipient's form record, as stored
  kFormName,    // the Form Name of the recipient's Form Type (blanks for an unknown one)
  kMade,        // the job's text number `arg` (a transmittal's total of Box Totals entry arg)
  kStatements,  // the statements counted, as the job wrote them for its form
  // These take more than one step (after every source above):
  kIdNumber,  // its field at its column, or at column `arg` when written like a social security number
  // The check-box marks, an "X" each:
  kMark,       // where the marker entry of its field puts it, from its column as the base
  kPayerMark,  // at its column + 5 x kind, when the kind of payer (its field) is arg .. arg + 2
  kFormCheck,  // at the Form Check Column of the Form Type plus its column
};

// The column of an item printed right where the item before it on its line ends.
inline constexpr int kFollowing = std::numeric_limits<int>::min();

struct PrintItem {
  int line;    // from 1
  int column;  // before the shift of the layout (the Horizontal Offset); or kFollowing
  ItemSource source;
  const Field* field = nullptr;  // the field it prints
  std::string_view text = {};    // kText
  std::string_view lead = {};    // printed right before the text (", " before a first name)
  int arg = 0;
  int cut = 0;           // when not 0, only this many characters of the text are printed
  bool trimmed = false;  // the text without trailing zero bytes and blanks (after the cut)
  // What printing the item takes, found once by the builders below, as a
  // print pass prints thousands of items a second: a plain one is its text at
  // its column, a trimmed one the same trimmed, a following one its lead and
  // text where the line stands; any other (the default, and every mark) takes
  // every step.
  enum class Shape : unsigned char { kEveryStep, kPlain, kTrimmed, kFollowing } shape = Shape::kEveryStep;
};

// The items by kind; `field` a row of the field tables.
namespace items {
constexpr PrintItem shaped(PrintItem item) {
  using Shape = PrintItem::Shape;
  const bool oneStep = item.source < ItemSource::kIdNumber && item.cut == 0;
  const bool atColumn = item.column != kFollowing && item.lead.empty();
  item.shape = !oneStep                                     ? Shape::kEveryStep
               : atColumn                                   ? (item.trimmed ? Shape::kTrimmed : Shape::kPlain)
               : item.column == kFollowing && !item.trimmed ? Shape::kFollowing
                                                            : Shape::kEveryStep;
  return item;
}
constexpr PrintItem text(int line, int column, std::string_view t) {
  return shaped({line, column, ItemSource::kText, nullptr, t});
}
constexpr PrintItem entry(int line, int column, const Field& f, int cut = 0) {
  return shaped({line, column, ItemSource::kEntry, &f, {}, {}, 0, cut});
}
constexpr PrintItem nameLine(int line, int column) { return shaped({line, column, ItemSource::kNameLine}); }
constexpr PrintItem mark(int line, int base, const Field& marker) {
  return shaped({line, base, ItemSource::kMark, &marker});
}
constexpr PrintItem employerField(int line, int column, const Field& f) {
  return shaped({line, column, ItemSource::kEmployer, &f});
}
constexpr PrintItem recipientField(int line, int column, const Field& f, int cut = 0, bool trimmed = false) {
  return shaped({line, column, ItemSource::kRecipient, &f, {}, {}, 0, cut, trimmed});
}
constexpr PrintItem formRecord(int line, int column, const Field& f, int cut = 0) {
  return shaped({line, column, ItemSource::kForm, &f, {}, {}, 0, cut});
}
constexpr PrintItem formName(int line, int column) { return shaped({line, column, ItemSource::kFormName}); }
constexpr PrintItem made(int line, int column, int which) {
  return shaped({line, column, ItemSource::kMade, nullptr, {}, {}, which});
}
constexpr PrintItem statements(int line, int column) { return shaped({line, column, ItemSource::kStatements}); }
constexpr PrintItem idNumber(int line, int einColumn, int ssnColumn, const Field& f) {
  return shaped({line, einColumn, ItemSource::kIdNumber, &f, {}, {}, ssnColumn});
}
constexpr PrintItem payerMark(int line, int column, const Field& kindOfPayer, int firstKind) {
  return shaped({line, column, ItemSource::kPayerMark, &kindOfPayer, {}, {}, firstKind});
}
constexpr PrintItem formCheck(int line, int shift) { return shaped({line, shift, ItemSource::kFormCheck}); }
// The same item with a lead printed at its column before it.
constexpr PrintItem withLead(std::string_view lead, PrintItem item) {
  item.lead = lead;
  return shaped(item);
}
// The same item printed right after the one before, its lead first.
constexpr PrintItem following(std::string_view lead, PrintItem item) {
  item.column = kFollowing;
  item.lead = lead;
  return shaped(item);
}
}  // namespace items

// How a check-box marker m becomes the position p of its column base + step × p.
enum class MarkPositions : unsigned char {
  kW2,   // p = m; the Subtotal marker 100 gives 6
  kW2P,  // p = m for 1..3; 100 gives 4; any other m of 4 or more gives m + 2
};

struct PrintLayout {
  int lines;                         // lines of one block
  std::span<const PrintItem> items;  // in line order, left to right
  int markStep = 0;
  MarkPositions markPositions = MarkPositions::kW2;
  // The condensed W-2: the block printed `blocks` times with blockGap empty
  // lines between.
  int blocks = 1;
  int blockGap = 0;
};

// The column of the "X" for marker m (0 when nothing is marked).
int markColumn(const PrintLayout& layout, int base, int marker);

// What the items of one layout print from; a job fills what its items read.
struct PrintValues {
  const PrintEntries* entries = nullptr;   // kEntry, kNameLine, kMark
  std::string_view employer = {};          // kEmployer, kIdNumber, kPayerMark
  std::string_view recipient = {};         // kRecipient, kFormName
  std::string_view form = {};              // kForm
  std::span<const std::string> made = {};  // kMade
  std::string_view statements = {};        // kStatements
  int formType = 0;                        // kFormCheck
};

// Prints the lines of a layout, each item at its column moved by `shift`, every
// line ended (an empty line as its line end alone). Items past the layout's
// lines or out of line order are a fault of its table (a test reads them all).
void printItems(PrintJob& job, const PrintLayout& layout, const PrintValues& values, int shift);

}  // namespace formsmith
