#pragma once
// Which employer and which recipient the screens and the jobs work on: the
// Current Employer and the Current Recipient with the rows of their markers, the
// Working Recipient Count, the Selected Form Type and the employer ID last shown.
// The list window rules, the clamps and the four list moves are here; the lists
// draw what a move asks for.
#include <string>

#include "formgen/store/record_layouts.h"

namespace formsmith {

// The list window: 18 rows, screen rows 3 to 20.
inline constexpr int kListRows = 18;
inline constexpr int kFirstListRow = 3;
inline constexpr int kLastListRow = 20;

// What a list move asks of the screen.
struct ListMove {
  enum class Kind {
    kRefused,       // past an end: the Limit Tone, and nothing has changed
    kWithinWindow,  // the marker one row on, and the new current record's values
    kNewWindow,     // the window drawn afresh around the new current record
  };
  Kind kind = Kind::kRefused;
  int fromRow = 0;    // the row whose marker goes
  bool drain = true;  // Drain Keyboard after it
};

// The selection of one list: the current record (0 when there is none) and the
// screen row of its marker (0 until the list is drawn). The moves take the
// count of records the list has, which the employer list keeps in the settings.
class ListSelection {
 public:
  int current() const { return current_; }
  int row() const { return row_; }
  // Whether the current record is one of records 1 to count.
  bool isWithin(int count) const { return current_ >= 1 && current_ <= count; }
  void select(int record) { current_ = record; }
  // Drawing the window put the current record's marker on this row.
  void markedAt(int row) { row_ = row; }

  // The first record of the window: 1 while the current record is below 19,
  // else the current record itself.
  int windowFirst() const { return current_ < kListRows + 1 ? 1 : current_; }

  // Into the list of `count` records: none when it is empty, the first when
  // none was current, the last when the current record is past the end.
  void bringIntoRange(int count);
  // After the list got shorter: a current record past the end becomes the last
  // (none when no record is left).
  void keepWithin(int count);

  // Each move changes the selection as it says and tells the screen what to
  // show; a refused move changes nothing.
  ListMove up();
  ListMove down(int count);
  ListMove pageUp();
  ListMove pageDown(int count);

 private:
  ListMove toNewWindow(int record, bool drain);
  ListMove withinWindow(int by);

  int current_ = 0;
  int row_ = 0;
};

class Selection {
 public:
  ListSelection employers;   // the Current Employer, in the Employer File
  ListSelection recipients;  // the Current Recipient, in the open Recipient Index File
  int selectedFormType = 1;
  std::string shownEmployerId;  // on row 22 of the employer screen

  // The Working Recipient Count: the Current Employer's Recipient Count as last
  // taken from its record, with the recipient New Mode is entering.
  int recipientCount() const { return recipientCount_; }
  // Whether the Current Recipient is one of them.
  bool hasCurrentRecipient() const { return recipients.isWithin(recipientCount_); }

  // From the employer's record. A negative count on a damaged disk is none: it
  // would make an insertion write outside the live records.
  void takeRecipientCount(const Record& employer);
  // New Mode: one more recipient, the one being entered, current. Returns the
  // Current Recipient before, which giveBackRecipientSlot restores when the
  // entry is abandoned.
  int openRecipientSlot();
  void giveBackRecipientSlot(int formerCurrent);
  // The Current Recipient was deleted.
  void recipientRemoved() { --recipientCount_; }
  // Before a data disk is asked for: no recipient, and none current.
  void forgetRecipients();

 private:
  int recipientCount_ = 0;
};

}  // namespace formsmith
