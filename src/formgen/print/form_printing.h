#pragma once
// One form on paper: the Entry Buffer loaded for printing, the Box Totals of the
// W-2 and W-2P, the Subtotal Form's entries, and the one routine that prints any
// layout of print_maps.h.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formgen/store/entry_buffer.h"
#include "formgen/store/form_totals.h"
#include "formgen/print/print_maps.h"
#include "formgen/print/printer_control.h"

namespace formsmith {

// The entries of one form as it prints, without a copy of each: views of the
// records' bytes or of an Entry Buffer's elements, and the few texts printing
// makes (a 1099-B amount in parentheses, the name line). One object loaded
// again for every form of a run keeps its storage.
class PrintEntries {
 public:
  PrintEntries() = default;
  // Views of the elements, which must outlive this.
  explicit PrintEntries(const EntryBuffer& e);
  PrintEntries(const PrintEntries&) = delete;
  PrintEntries& operator=(const PrintEntries&) = delete;

  // As printEntries below; views of the two records, which must outlive this
  // (or the next load).
  void load(int formType, const Record& index, const Record& form);

  std::string_view operator[](int entry) const { return views_.at(static_cast<size_t>(entry)); }
  // First name and last name, each trimmed, joined by one blank.
  std::string_view nameLine() const { return nameLine_; }

 private:
  void makeNameLine();
  std::array<std::string_view, EntryBuffer::kMostFields + 1> views_{};
  std::array<std::string, EntryBuffer::kMostFields + 1> made_{};
  std::string nameLine_;
};

// Entries 1-5 from the index record, 6 on from the form record, as stored (full
// width). A zero amount prints nothing: an entry holding " 0.00" becomes one blank
// on the W-2 and empty on the others. The 1099-B shows negative profit and loss
// (boxes 6 to 9) in parentheses and empties entries holding "  0.00".
EntryBuffer printEntries(int formType, const Record& index, const Record& form);

// The text of an entry as it prints, from its stored bytes: entries 1-5 as
// stored, the others under the rules of printEntries. `made` keeps a text that is
// not the stored bytes themselves.
std::string_view printedEntry(int formType, int entry, std::string_view stored, std::string& made);

// The Subtotal Form's entries: each total that is not 0 right-aligned in 12
// characters (a longer one whole), the employer control number in entry 6 and
// the marker 100 that checks the Subtotal box.
EntryBuffer subtotalEntries(int formType, const BoxTotals& totals, const Record& employer);

// Prints the lines of a layout, each item at its column shifted by the offset.
void printForm(PrintJob& job, const PrintLayout& layout, const PrintEntries& entries, const Record& employer,
               int horizontalOffset);

// A layout made ready for the forms of one run, which share the employer and the
// Horizontal Offset. Each line is laid out once as a pattern of blanks and the
// employer's texts with the places of the form's own values, and a form is those
// patterns with its values copied in. A line whose values could run into each
// other or into the left margin (a check box, whose column depends on its marker;
// a large negative offset) is printed item by item instead. Either way a form
// gives the bytes printForm gives for it.
class FormPlan {
 public:
  FormPlan(int formType, const PrintLayout& layout, const Record& employer, int horizontalOffset);
  // One form from the bytes of its index record and form record.
  void print(PrintJob& job, std::string_view index, std::string_view form);

 private:
  enum class From : unsigned char { kIndex, kForm, kNameLine, kEmployer };
  struct Value {  // a text of the form on a line, as an item-by-item line prints it
    const PrintItem* item;
    const Field* field;  // its field in the index or form record; nullptr for none
    int shift;           // added to the item's column
    From from;
  };
  struct Fill {  // a value of a patterned line: the form's bytes copied into the pattern
    uint16_t at;             // where it starts in the line
    uint16_t offset, width;  // its bytes in the record, cut to the item's length
    From from;
    unsigned char rule;      // how its stored bytes print
  };
  struct Line {
    size_t pattern, patternLength;  // the line's pattern in patterns_
    size_t values, valueCount;      // its values in values_, in the order they print
    size_t fills, fillCount;        // its values not in the pattern, in fills_
    bool itemByItem;
    bool endsWithValue;             // the line ends where its last value ends
    size_t most;                    // the longest the line can be, its line end included
    // Patterned lines in a row from this one on: how many, and the longest they
    // can be together (laid out in one piece of the job's buffer).
    size_t run = 0, runMost = 0;
  };
  std::string_view text(const Value& v);
  void printItemByItem(PrintJob& job, const Line& line);
  char* layOut(const Line& line, char* out, std::string_view index, std::string_view form);

  int formType_;
  const PrintLayout& layout_;
  const Record& employer_;
  std::vector<Line> lines_;
  std::vector<Value> values_;
  std::vector<Fill> fills_;
  std::string patterns_;
  // The form in hand.
  std::string_view index_, form_;
  std::string made_, nameLine_;
};

}  // namespace formsmith
