#pragma once
// One form on paper: the Entry Buffer loaded for printing, the Subtotal Form's
// entries, and the one routine that prints any layout of print_maps.h.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "formgen/print/print_items.h"
#include "formgen/print/printer_control.h"
#include "formgen/store/box_totals.h"
#include "formgen/store/entry_buffer.h"
#include "formgen/store/record_layouts.h"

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

  // As printEntries below; views of the two records' bytes, which must outlive
  // this (or the next load).
  void load(int formType, std::string_view index, std::string_view form);

  // Entries of the constant print maps, each checked against its field by a test.
  std::string_view operator[](int entry) const { return views_[static_cast<size_t>(entry)]; }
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

// Prints a form's layout: its entries and the employer's record, each item at its
// column shifted by the offset.
void printForm(PrintJob& job, const PrintLayout& layout, const PrintEntries& entries, const Record& employer,
               int horizontalOffset);

}  // namespace formsmith
