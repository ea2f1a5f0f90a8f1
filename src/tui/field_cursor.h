#pragma once
// The field cursor of a screen of fields, and the one loop that edits field after
// field: the key that ends each edit is looked up in the screen's key table,
// whose rows move the cursor on or back, save or leave. What the screens differ
// in is said by their FieldCursorRules.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/keys.h"
#include "tui/key_table.h"

namespace formsmith {

struct FieldCursorRules {
  int fieldCount = 1;
  // Type-ahead is discarded before each field.
  bool drainKeyboard = false;
  // A move past either end beeps, unless Enter made it; the cursor stays on the
  // end field either way.
  bool beepAtEnds = false;
  // Field numbers the screen shows no field for, stepped over in the direction
  // of the move.
  bool (*absent)(int field) = nullptr;
  // Past the last field the cursor goes to this field, and the key that took it
  // there acts again from it; 0: it stays on the last field.
  int afterLast = 0;
};

class FieldCursor {
 public:
  FieldCursor() = default;
  explicit FieldCursor(const FieldCursorRules& rules) : rules_(rules) {}

  const FieldCursorRules& rules() const { return rules_; }
  void setRules(const FieldCursorRules& rules) { rules_ = rules; }
  int field() const { return field_; }
  // The key that ended the last edit.
  const keys::KeyText& endKey() const { return endKey_; }

  void next() { step(+1); }
  void previous() { step(-1); }
  // Back to the first field, as at the start of the screen.
  void restart() {
    field_ = 1;
    endKey_.clear();
  }
  void ended(const keys::KeyText& key) { endKey_ = key; }

  // Keeps the cursor on the screen's fields. False when the key that moved it
  // is to act again instead of a field being edited.
  bool bringIntoRange(Console& console) {
    if (field_ > rules_.fieldCount && rules_.afterLast != 0) {
      field_ = rules_.afterLast;
      return false;
    }
    if (field_ >= 1 && field_ <= rules_.fieldCount) return true;
    field_ = std::clamp(field_, 1, rules_.fieldCount);
    if (rules_.beepAtEnds && endKey_ != keys::kEnter) console.beep();
    return true;
  }

 private:
  void step(int by) {
    field_ += by;
    while (rules_.absent && field_ >= 1 && field_ <= rules_.fieldCount && rules_.absent(field_)) field_ += by;
  }

  FieldCursorRules rules_;
  int field_ = 1;
  keys::KeyText endKey_;
};

// Edits the field at the cursor with editField(field), which returns the key
// that ended the edit, and acts on that key by the screen's table, until a row
// gives a result. A key no row takes edits the same field again.
template <class Screen, class Result, class EditField>
Result runFieldLoop(Console& console, FieldCursor& cursor, const KeyTable<Screen, Result>& endKeys, Screen& screen,
                    EditField&& editField) {
  for (;;) {
    if (cursor.rules().drainKeyboard) console.drainKeyboard();
    if (cursor.bringIntoRange(console)) cursor.ended(editField(cursor.field()));
    if (std::optional<Result> r = dispatchKey(endKeys, screen, cursor.endKey())) return *r;
  }
}

// The moves of a field loop's table, for a screen whose FieldCursor is the
// member kCursor: Enter on to the next field, Up and Down by the arrow.
template <class T>
struct ScreenOf;
template <class Screen, class Member>
struct ScreenOf<Member Screen::*> {
  using type = Screen;
};

template <auto kCursor, class Result>
std::optional<Result> nextField(typename ScreenOf<decltype(kCursor)>::type& s, const keys::KeyText&) {
  (s.*kCursor).next();
  return std::nullopt;
}
template <auto kCursor, class Result>
std::optional<Result> fieldByArrow(typename ScreenOf<decltype(kCursor)>::type& s, const keys::KeyText& key) {
  if (key == keys::kUp)
    (s.*kCursor).previous();
  else
    (s.*kCursor).next();
  return std::nullopt;
}

}  // namespace formsmith
