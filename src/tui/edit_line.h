#pragma once
// What the field editors of both programs are made of: the text of a field and
// its cursor, the bar the field is edited in, and the outcome of an editor
// command. Each editor keeps a table of small commands (tui/key_table.h) over
// these.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/video_memory.h"
#include "settings/shared_settings.h"
#include "tui/blink.h"
#include "tui/key_table.h"

namespace formsmith {

// The text of a field being edited and its cursor, 1 being the field's first cell.
struct EditLine {
  std::string text;
  int width = 1;
  int cursor = 1;

  int length() const { return static_cast<int>(text.size()); }
  char at(int position) const { return text[static_cast<size_t>(position - 1)]; }

  // Del: the character under the cursor goes (none past the end of the text).
  void deleteUnderCursor();
  // Backspace: the character before the cursor goes and the cursor follows it;
  // at the first cell, the character under the cursor. True when the cursor moved.
  bool backspace();
  enum class Typed {
    kRefused,  // insert mode and the field full
    kPlaced,   // the cursor moved on
    kFilled,   // typed on the last cell: the cursor stays there
  };
  // A typed character at the cursor: put in front of the rest, or over the
  // character there (appended past the end of the text).
  Typed type(char c, bool insert);
};

// What an editor command leaves the edit to do.
struct EditStep {
  enum Kind {
    kRedisplay,  // the field drawn again
    kQuiet,      // nothing more (a refused key)
    kEnd,        // the edit ends with endKey
    kAdvance,    // the last cell was typed: the field drawn, then the edit ends with Enter
  } kind = kRedisplay;
  keys::KeyText endKey = {};
};
inline EditStep redisplay() { return {}; }
inline EditStep endWith(const keys::KeyText& key) { return {EditStep::kEnd, key}; }

// The command both editors share: Del takes the character under the cursor.
template <class Edit>
std::optional<EditStep> deleteUnderCursor(Edit& e, const keys::KeyText&) {
  e.line.deleteUnderCursor();
  return redisplay();
}

// The cursor's shape, by the mode.
inline char cursorShape(bool insert) {
  return cp437::byte(insert ? cp437::glyphs::kInsertBar : cp437::glyphs::kMediumShade);
}

// The bar a field is edited in: the text in the field colours, the rest of the
// field full blocks in the bar colours.
struct EditBar {
  int row = 1;
  int col = 1;  // the field's first cell

  void draw(VideoMemory& v, const SharedSettings& s, const EditLine& line) const;
  // The text as it stays once the edit has ended, blank-filled; the normal
  // colours set after it.
  void finish(VideoMemory& v, const SharedSettings& s, const EditLine& line) const;
  // The cursor's cell as a blink step shows it; the field colours set after it.
  void showCursor(VideoMemory& v, const SharedSettings& s, const EditLine& line, Blink::Show show, bool insert) const;
  // One blink step and one look at the keyboard, no longer than the rest of the
  // blink's phase.
  std::optional<keys::KeyText> poll(Console& c, const SharedSettings& s, Blink& blink, const EditLine& line,
                                    bool insert) const;
};

// The loop of a field editor: looks at the keyboard (with the blink) until a key
// comes; a key that ends the edit ends it, any other goes to its command in the
// editor's table, and the field is drawn again unless the command refused the
// key. Edit provides beforeKey(), poll(), ends(key), the static commands(),
// draw(), blinkStep() and finish(endKey), which gives the edit's result.
template <class Edit>
auto runEditLoop(Edit& e) {
  for (;;) {
    e.beforeKey();
    const std::optional<keys::KeyText> key = e.poll();
    if (!key) continue;
    EditStep step = e.ends(*key) ? endWith(*key) : dispatchKey(Edit::commands(), e, *key).value_or(redisplay());
    if (step.kind == EditStep::kQuiet) continue;
    if (step.kind != EditStep::kEnd) e.draw();
    if (step.kind == EditStep::kAdvance) {
      e.blinkStep();
      step = endWith(keys::kEnter);
    }
    if (step.kind == EditStep::kEnd) return e.finish(step.endKey);
  }
}

}  // namespace formsmith
