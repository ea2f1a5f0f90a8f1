// The field cursor's rules: the ends, the fields a screen does not show, and the
// field the cursor goes on from past the last.
#include "tui/field_cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "support/case_names.h"

namespace formsmith {
namespace {

// Runs tables of key presses against a field cursor and checks where each press lands. A case
// gives the rules, a starting field and its moves; one parameterised test plays them on a fresh
// console and cursor. After each step bringIntoRange settles the field, and beeps are totalled
// only at the end. This predicate marks fields 9 and 10 as absent for one case.
bool nineOrTen(int field) { return field == 9 || field == 10; }

struct Move {
  keys::KeyText key;
  int field;    // the field after the move is brought into range
  bool edited;  // false: the key acts again instead
};

struct CursorCase {
  const char* name;
  FieldCursorRules rules;
  int from;
  std::vector<Move> moves;
  // Total over the whole case, so a beep on the wrong move shows only if it changes the sum.
  int beeps;
};

class FieldCursorMoves : public ::testing::TestWithParam<CursorCase> {};

TEST_P(FieldCursorMoves, KeepToTheScreensFields) {
  const CursorCase& c = GetParam();
  HeadlessConsole hc;
  FieldCursor cursor(c.rules);
  while (cursor.field() < c.from) cursor.next();
  for (const Move& m : c.moves) {
    // The key has to be handed over before the move: Enter and Down both call next(), yet on the
    // last field only Down is expected to beep.
    cursor.ended(m.key);
    if (m.key == keys::kUp)
      cursor.previous();
    else
      cursor.next();
    // This call must come before the field is read, since it may change it: Down from 8 steps to
    // 9, and with 9 and 10 absent it settles on 11.
    EXPECT_EQ(cursor.bringIntoRange(hc.console), m.edited) << keys::describe(m.key);
    EXPECT_EQ(cursor.field(), m.field) << keys::describe(m.key);
  }
  int beeps = 0;
  // Each comparison adds 1 for a beep and 0 for another kind of sound.
  for (const SoundEvent& e : hc.speaker.events()) beeps += e.kind == SoundEvent::kBeep;
  EXPECT_EQ(beeps, c.beeps);
}

// In the first case Up on field 1 and the final Down on field 3 make the two beeps. In the last,
// Enter past 8 lands on 4 and returns false, so the next Down gives 5.
INSTANTIATE_TEST_SUITE_P(
    FieldCursor, FieldCursorMoves,
    ::testing::Values(CursorCase{"ends beep but not for Enter",
                                 {3, true, true},
                                 1,
                                 {{keys::kUp, 1, true},
                                  {keys::kDown, 2, true},
                                  {keys::kDown, 3, true},
                                  {keys::kEnter, 3, true},
                                  {keys::kDown, 3, true}},
                                 2},
                      CursorCase{"absent fields are stepped over",
                                 {12, true, true, nineOrTen},
                                 8,
                                 {{keys::kDown, 11, true}, {keys::kUp, 8, true}, {keys::kEnter, 11, true}},
                                 0},
                      CursorCase{"silent ends", {10}, 10, {{keys::kDown, 10, true}, {keys::kUp, 9, true}}, 0},
                      CursorCase{"past the last it goes on from another",
                                 {8, false, false, nullptr, 4},
                                 8,
                                 {{keys::kEnter, 4, false}, {keys::kDown, 5, true}},
                                 0}),
    testing::CaseName());

}  // namespace
}  // namespace formsmith
