/*
 * Applies typed and deleting keys to a field's text, and paints that text, its bar and its cursor
 * into video memory. EditLine changes only text and cursor; EditBar reads them and never alters
 * them, so a change shows once the bar is drawn again. poll() ties the cursor to the keyboard: one
 * blink step, its cell, then a bounded wait for a key.
 */
#include "tui/edit_line.h"

#include <algorithm>

#include "platform/cp437.h"
#include "settings/colour_roles.h"

namespace formsmith {

namespace {
constexpr char kFullBlock = cp437::byte(cp437::glyphs::kFullBlock);  // the empty part of a bar, in the bar colours
}  // namespace

void EditLine::deleteUnderCursor() {
  if (cursor <= length()) text.erase(static_cast<size_t>(cursor - 1), 1);
}

bool EditLine::backspace() {
  if (text.empty()) return false;
  if (cursor == 1) {
    deleteUnderCursor();
    return false;
  }
  // The cursor counts from 1, so the character before it is at index cursor - 2: in "abc" with the
  // cursor at 3, index 1 goes, leaving "ac" and the cursor at 2 on the "c".
  text.erase(static_cast<size_t>(cursor - 2), 1);
  cursor = std::max(1, cursor - 1);
  return true;
}

EditLine::Typed EditLine::type(char c, bool insert) {
  if (insert) {
    if (length() >= width) return Typed::kRefused;
    text.insert(static_cast<size_t>(cursor - 1), 1, c);
  } else if (cursor <= length()) {
    text[static_cast<size_t>(cursor - 1)] = c;
  } else {
    // Appending puts the character in the cursor's cell only while the cursor is no further than
    // one past the end of the text.
    text.push_back(c);
  }
  // In a field of width 3, typing at cell 3 moves the cursor to 4, past the field, so it is put
  // back to 3 and the caller learns that the last cell was typed.
  if (++cursor <= width) return Typed::kPlaced;
  cursor = width;
  return Typed::kFilled;
}

void EditBar::draw(VideoMemory& v, const SharedSettings& s, const EditLine& line) const {
  v.locate(row, col);
  setFieldColours(v, s);
  v.print(line.text);
  setBarColours(v, s);
  // The max keeps a text longer than the field from giving a negative count, which would turn into
  // a huge size_t.
  v.print(std::string(static_cast<size_t>(std::max(0, line.width - line.length())), kFullBlock));
}

void EditBar::finish(VideoMemory& v, const SharedSettings& s, const EditLine& line) const {
  v.locate(row, col);
  setFieldColours(v, s);
  v.print(line.text);
  v.print(std::string(static_cast<size_t>(std::max(0, line.width - line.length())), ' '));
  setNormalColours(v, s);
}

void EditBar::showCursor(VideoMemory& v, const SharedSettings& s, const EditLine& line, Blink::Show show,
                         bool insert) const {
  if (show == Blink::Show::kNothing) return;
  v.locate(row, col + line.cursor - 1);
  if (show == Blink::Show::kShape) {
    setFieldColours(v, s);
    v.print(std::string(1, cursorShape(insert)));
  } else if (line.cursor <= line.length()) {
    setFieldColours(v, s);
    v.print(std::string(1, line.at(line.cursor)));
  } else {
    // Past the end of the text the cell goes back to the full block draw() put there, so the blink
    // leaves no gap in the bar.
    setBarColours(v, s);
    v.print(std::string(1, kFullBlock));
  }
  setFieldColours(v, s);
}

std::optional<keys::KeyText> EditBar::poll(Console& c, const SharedSettings& s, Blink& blink, const EditLine& line,
                                           bool insert) const {
  showCursor(c.video(), s, line, blink.step(), insert);
  std::optional<keys::KeyText> key = c.pollKey(blink.waitMs());
  // No key within the wait means the phase has run its time, so the next poll starts the following
  // one.
  if (!key) blink.waitedOut();
  return key;
}

}  // namespace formsmith
