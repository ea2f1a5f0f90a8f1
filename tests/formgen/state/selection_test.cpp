/*
 * Checks the rules by which a list's current record, its window of 18 rows and its marker move,
 * without drawing a screen. Each table case puts a ListSelection into the state a drawn list
 * leaves, makes one move, and compares both the new selection and the ListMove that tells the
 * screen what to redraw. A selection has a marker row only after markedAt, so the order of select,
 * then markedAt, then the move matters. The last test takes a Selection through its recipient
 * count and current recipient together, each step building on the one before.
 */
#include "formgen/state/selection.h"

#include <gtest/gtest.h>

#include "formgen/store/field_tables.h"
#include "support/case_names.h"

namespace formsmith::testing {
namespace {

using Kind = ListMove::Kind;

// A list as drawing its window leaves it: the record current and its marker
// on its row of the window.
ListSelection drawnAt(int current) {
  ListSelection s;
  s.select(current);
  // With none current there is no row to mark, and the row stays 0. Otherwise record 5 in a window
  // from 1 goes to row 3 + 5 - 1 = 7.
  if (current >= 1) s.markedAt(kFirstListRow + current - s.windowFirst());
  return s;
}

enum class Key { kUp, kDown, kPageUp, kPageDown };

// The drain flag is expected for moves by Up, Down and Page Up, and not for Page Down.
struct MoveCase {
  const char* name;
  int count, current;
  Key key;
  Kind kind;
  int nowCurrent, nowRow;  // the row is the new one only for a move within the window
  bool drain;
};

class ListMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ListMoves, ChangeTheSelectionAndSayWhatTheScreenShows) {
  const MoveCase& c = GetParam();
  ListSelection s = drawnAt(c.current);
  // Taken before the move, because a move within the window changes the row at once.
  const int fromRow = s.row();
  ListMove m;
  switch (c.key) {
    case Key::kUp: m = s.up(); break;
    case Key::kDown: m = s.down(c.count); break;
    case Key::kPageUp: m = s.pageUp(); break;
    case Key::kPageDown: m = s.pageDown(c.count); break;
  }
  EXPECT_EQ(m.kind, c.kind);
  EXPECT_EQ(s.current(), c.nowCurrent);
  EXPECT_EQ(s.row(), c.nowRow);
  // A refused move has nothing to redraw, so fromRow and drain are not compared and their values
  // in the table do not count.
  if (c.kind == Kind::kRefused) return;
  EXPECT_EQ(m.fromRow, fromRow);
  EXPECT_EQ(m.drain, c.drain);
}

// Pages are counted from record 1 in steps of 18, wherever the window starts. Page Up goes to the
// last record of the page before: 40 is on the page from 37, so it goes to 36. Page Down goes to
// the first of the next: 19 goes to 37, which is refused if the list has only 36. For a new window
// the row is still the old one, since the list is not yet drawn again.
INSTANTIATE_TEST_SUITE_P(
    WindowRules, ListMoves,
    ::testing::Values(
        // 40 employers, from the start at the last: Page Up twice, Page Down three times.
        MoveCase{"page_up_from_40", 40, 40, Key::kPageUp, Kind::kNewWindow, 36, 3, true},
        MoveCase{"page_up_from_36", 40, 36, Key::kPageUp, Kind::kNewWindow, 18, 3, true},
        MoveCase{"page_down_from_18", 40, 18, Key::kPageDown, Kind::kNewWindow, 19, 20, false},
        MoveCase{"page_down_from_19", 40, 19, Key::kPageDown, Kind::kNewWindow, 37, 3, false},
        MoveCase{"page_down_past_the_end", 40, 37, Key::kPageDown, Kind::kRefused, 37, 3, false},
        MoveCase{"page_up_on_the_first_page", 40, 18, Key::kPageUp, Kind::kRefused, 18, 20, false},
        MoveCase{"page_up_from_19", 40, 19, Key::kPageUp, Kind::kNewWindow, 18, 3, true},
        MoveCase{"page_down_onto_a_short_page", 36, 20, Key::kPageDown, Kind::kRefused, 20, 3, false},
        MoveCase{"page_down_with_none", 0, 0, Key::kPageDown, Kind::kRefused, 0, 0, false},
        MoveCase{"page_down_onto_the_last_record", 37, 19, Key::kPageDown, Kind::kNewWindow, 37, 3, false},
        MoveCase{"page_down_with_none_current", 40, 0, Key::kPageDown, Kind::kRefused, 0, 0, false},
        // Down: within the window, off its bottom row, past the last.
        MoveCase{"down_within", 40, 5, Key::kDown, Kind::kWithinWindow, 6, 8, true},
        MoveCase{"down_off_row_20", 19, 18, Key::kDown, Kind::kNewWindow, 19, 20, true},
        MoveCase{"down_past_the_last", 18, 18, Key::kDown, Kind::kRefused, 18, 20, false},
        // Up: within the window, off its top row, past the first.
        MoveCase{"up_within", 40, 6, Key::kUp, Kind::kWithinWindow, 5, 7, true},
        MoveCase{"up_off_row_3_to_the_first_window", 40, 19, Key::kUp, Kind::kNewWindow, 18, 3, true},
        MoveCase{"up_off_row_3_further_down", 56, 40, Key::kUp, Kind::kNewWindow, 39, 3, true},
        MoveCase{"up_past_the_first", 40, 1, Key::kUp, Kind::kRefused, 1, 3, false},
        MoveCase{"up_with_none", 0, 0, Key::kUp, Kind::kRefused, 0, 0, false}),
    CaseName());

// Without a marker row the move counts as made from the top row, so 5 to 4 asks for a new window,
// although both records would fit in the first one.
TEST(ListMoves, UpBeforeTheListWasDrawnStartsFromTheTopRow) {
  ListSelection s;
  s.select(5);  // no row yet
  const ListMove m = s.up();
  EXPECT_EQ(m.kind, Kind::kNewWindow);
  EXPECT_EQ(m.fromRow, kFirstListRow);
  EXPECT_EQ(s.current(), 4);
}

struct ClampCase {
  const char* name;
  int current, count;
  int intoRange, keptWithin;
};

class ListClamps : public ::testing::TestWithParam<ClampCase> {};

// The two differ only when none is current: bringIntoRange picks record 1 if there is one,
// keepWithin leaves it at none. The record is selected again in between because the first call may
// have changed it.
TEST_P(ListClamps, BringIntoRangeAndKeepWithin) {
  const ClampCase& c = GetParam();
  ListSelection s;
  s.select(c.current);
  s.bringIntoRange(c.count);
  EXPECT_EQ(s.current(), c.intoRange);
  s.select(c.current);
  s.keepWithin(c.count);
  EXPECT_EQ(s.current(), c.keptWithin);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListClamps,
                         ::testing::Values(ClampCase{"none_current_of_40", 0, 40, 1, 0},
                                           ClampCase{"25_of_5", 25, 5, 5, 5}, ClampCase{"3_of_5", 3, 5, 3, 3},
                                           ClampCase{"empty_list", 7, 0, 0, 0}, ClampCase{"none_of_none", 0, 0, 0, 0},
                                           ClampCase{"last_of_5", 5, 5, 5, 5}, ClampCase{"first_of_1", 1, 1, 1, 1}),
                         CaseName());

// The first and the last record are within the list; one before or after is not.
TEST(ListSelection, IsWithinHoldsFromTheFirstToTheLastRecord) {
  // An empty list holds no record, so even record 1 is outside it.
  const struct {
    int current, count;
    bool within;
  } cases[] = {{1, 3, true}, {3, 3, true}, {0, 3, false}, {4, 3, false}, {-1, 3, false}, {1, 0, false}};
  for (const auto& c : cases) {
    ListSelection s;
    s.select(c.current);
    EXPECT_EQ(s.isWithin(c.count), c.within) << c.current << " of " << c.count;
  }
}

// The count is stored as given, negative or not, so that the tests can see what Selection makes of
// it.
Record employerWithRecipients(int count) {
  Record r(kEmployerLayout.length);
  r.setInteger(employer::kRecipientCount, static_cast<int16_t>(count));
  return r;
}

TEST(Selection, WorkingRecipientCountFollowsItsOperations) {
  Selection s;
  s.takeRecipientCount(employerWithRecipients(-4));
  EXPECT_EQ(s.recipientCount(), 0);  // a damaged count is none
  s.takeRecipientCount(employerWithRecipients(3));
  s.recipients.select(2);
  EXPECT_TRUE(s.hasCurrentRecipient());

  // Opening a slot returns the recipient that was current, 2, and makes the new fourth one
  // current. That number is needed to give the slot back, which restores both the count of 3 and
  // recipient 2.
  EXPECT_EQ(s.openRecipientSlot(), 2);
  EXPECT_EQ(s.recipientCount(), 4);
  EXPECT_EQ(s.recipients.current(), 4);
  s.giveBackRecipientSlot(2);
  EXPECT_EQ(s.recipientCount(), 3);
  EXPECT_EQ(s.recipients.current(), 2);

  // Removing one lowers the count to 2, so a selected recipient 3 is past the end and does not
  // count as current.
  s.recipientRemoved();
  EXPECT_EQ(s.recipientCount(), 2);
  s.recipients.select(3);
  EXPECT_FALSE(s.hasCurrentRecipient());

  s.forgetRecipients();
  EXPECT_EQ(s.recipientCount(), 0);
  EXPECT_EQ(s.recipients.current(), 0);
}

}  // namespace
}  // namespace formsmith::testing
