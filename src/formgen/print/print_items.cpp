#include "formgen/print/print_items.h"
#include "formgen/store/record_views.h"

#include "formgen/print/form_printing.h"
#include "formgen/print/printer_control.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/record_store.h"
#include "settings/number_text.h"

namespace formsmith {

namespace {

// The column of a mark item's "X", 0 for none.
int markAt(const PrintLayout& layout, const PrintItem& item, const PrintValues& v) {
  switch (item.source) {
    case ItemSource::kMark:
      return markColumn(layout, item.column, static_cast<int>(leadingNumber((*v.entries)[item.field->entry])));
    case ItemSource::kPayerMark: {
      // One character: a digit or nothing that reads as a number.
      const int kind = static_cast<int>(leadingNumber(fieldBytes(v.employer, *item.field)));
      return kind >= item.arg && kind <= item.arg + 2 ? item.column + 5 * kind : 0;
    }
    case ItemSource::kFormCheck: return formCheckColumn(v.formType) + item.column;
    default: return 0;
  }
}

// The text of an item that prints one; nothing for a mark.
std::string_view textOf(const PrintItem& item, const PrintValues& v) {
  switch (item.source) {
    case ItemSource::kText: return item.text;
    case ItemSource::kEntry: return (*v.entries)[item.field->entry];
    case ItemSource::kNameLine: return v.entries->nameLine();
    case ItemSource::kEmployer:
    case ItemSource::kIdNumber: return fieldBytes(v.employer, *item.field);
    case ItemSource::kRecipient: return fieldBytes(v.recipient, *item.field);
    case ItemSource::kForm: return fieldBytes(v.form, *item.field);
    case ItemSource::kFormName: return formNameOrBlanks(IndexView(v.recipient).formType());
    case ItemSource::kMade: return v.made[static_cast<size_t>(item.arg)];
    case ItemSource::kStatements: return v.statements;
    case ItemSource::kMark:
    case ItemSource::kPayerMark:
    case ItemSource::kFormCheck: break;
  }
  return {};
}

// The few items of a page that take more than one step: the marks, the
// identification number, and a text cut, trimmed or led.
void printEveryStep(PrintJob& job, const PrintLayout& layout, const PrintItem& item, const PrintValues& v, int shift) {
  int column = item.column;
  switch (item.source) {
    case ItemSource::kMark:
    case ItemSource::kPayerMark:
    case ItemSource::kFormCheck:
      column = markAt(layout, item, v);
      if (column != 0) job.printAt(shift + column, "X");
      return;
    default: break;
  }
  std::string_view text = textOf(item, v);
  // Written like a social security number (the 4th character a "-") it goes
  // in the SSN place, otherwise in the employer identification number place.
  if (item.source == ItemSource::kIdNumber && text.size() > 3 && text[3] == '-') column = item.arg;
  if (item.cut != 0) text = text.substr(0, static_cast<size_t>(item.cut));
  if (item.trimmed) text = trimmedField(text);
  if (column == kFollowing) {
    job.print(item.lead);
  } else if (item.lead.empty()) {
    return job.printAt(shift + column, text);
  } else {
    job.printAt(shift + column, item.lead);
  }
  job.print(text);
}

// A print pass prints thousands of items a second, nearly all of them a text at
// a column: those take the short way.
void printItem(PrintJob& job, const PrintLayout& layout, const PrintItem& item, const PrintValues& v, int shift) {
  switch (item.shape) {
    case PrintItem::Shape::kPlain: return job.printAt(shift + item.column, textOf(item, v));
    case PrintItem::Shape::kTrimmed: return job.printAt(shift + item.column, trimmedField(textOf(item, v)));
    case PrintItem::Shape::kFollowing: job.print(item.lead); return job.print(textOf(item, v));
    case PrintItem::Shape::kEveryStep: return printEveryStep(job, layout, item, v, shift);
  }
}

}  // namespace

int markColumn(const PrintLayout& layout, int base, int marker) {
  if (marker == 0) return 0;
  int p = marker;
  if (marker == 100)
    p = layout.markPositions == MarkPositions::kW2 ? 6 : 4;
  else if (layout.markPositions == MarkPositions::kW2P && marker >= 4)
    p = marker + 2;
  return base + layout.markStep * p;
}

void printItems(PrintJob& job, const PrintLayout& layout, const PrintValues& values, int shift) {
  for (int block = 0;;) {
    int line = 1;
    for (const PrintItem& item : layout.items) {
      for (; line < item.line; ++line) job.endLine();
      printItem(job, layout, item, values, shift);
    }
    for (; line <= layout.lines; ++line) job.endLine();
    if (++block >= layout.blocks) return;
    job.emptyLines(layout.blockGap);
  }
}

}  // namespace formsmith
