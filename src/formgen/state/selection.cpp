/*
 * Moves the current record and its marker row through a list, and keeps the recipient count in
 * step with an entry opened or abandoned. Inside the window, record and row shift by the same
 * amount. A new window changes the record alone, so the row stays the old one until the list is
 * drawn and reports it through markedAt.
 */
#include "formgen/state/selection.h"
#include "formgen/store/record_views.h"

#include <algorithm>

#include "formgen/store/field_tables.h"

namespace formsmith {

namespace {

// Pages count from 1: records 1 to 18 give 1, record 19 gives 2, and no record (0) gives 0.
int pageOf(int record) { return (record + kListRows - 1) / kListRows; }

}  // namespace

void ListSelection::bringIntoRange(int count) {
  if (count <= 0)
    current_ = 0;
  else if (current_ < 1)
    current_ = 1;
  else if (current_ > count)
    current_ = count;
}

// Unlike bringIntoRange, this leaves a current record of 0 at 0.
void ListSelection::keepWithin(int count) {
  if (current_ > count) current_ = count;
}

ListMove ListSelection::toNewWindow(int record, bool drain) {
  const ListMove move{ListMove::Kind::kNewWindow, row_, drain};
  current_ = record;
  return move;
}

ListMove ListSelection::withinWindow(int by) {
  const ListMove move{ListMove::Kind::kWithinWindow, row_, true};
  row_ += by;
  current_ += by;
  return move;
}

ListMove ListSelection::up() {
  if (current_ <= 1) return {};
  // A marker not yet placed is taken as on the top row.
  row_ = std::max(row_, kFirstListRow);
  if (row_ == kFirstListRow) return toNewWindow(current_ - 1, true);
  return withinWindow(-1);
}

ListMove ListSelection::down(int count) {
  if (current_ >= count) return {};
  if (row_ == kLastListRow) return toNewWindow(current_ + 1, true);
  return withinWindow(+1);
}

// Lands on the last record of the page before: from record 40, on page 3, to 18 * 2 = 36.
ListMove ListSelection::pageUp() {
  const int page = pageOf(current_);
  if (page - 1 < 1) return {};
  return toNewWindow(kListRows * (page - 1), true);
}

// Lands on the first record of the next page: from record 40 to 18 * 3 + 1 = 55, refused when the
// list holds fewer than 55.
ListMove ListSelection::pageDown(int count) {
  const int page = pageOf(current_);
  if (current_ == 0 || kListRows * page + 1 > count) return {};
  return toNewWindow(kListRows * page + 1, false);  // the one move not followed by Drain Keyboard
}

void Selection::takeRecipientCount(const Record& employer) {
  recipientCount_ = EmployerView(employer).recipientCount();
}

int Selection::openRecipientSlot() {
  const int former = recipients.current();
  ++recipientCount_;
  recipients.select(recipientCount_);
  return former;
}

void Selection::giveBackRecipientSlot(int formerCurrent) {
  --recipientCount_;
  recipients.select(formerCurrent);
}

void Selection::forgetRecipients() {
  recipients.select(0);
  recipientCount_ = 0;
}

}  // namespace formsmith
