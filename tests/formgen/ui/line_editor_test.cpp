#include "formgen/ui/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "settings/colour_roles.h"
#include "support/case_names.h"

namespace formsmith {
namespace {

using keys::KeyText;
using namespace keys;

constexpr int kRow = 5, kCol = 10;
// Field text 14 on 7, the empty bar 7 on 14, normal 7 on 1: every pair differs.
constexpr int kForeground = 7, kBackground = 1, kFieldText = 14;

// One scripted edit: either the keys end it (endKey set) or the script runs out
// with the field still open, and the field's cells (cursor shape included) are
// compared instead.
struct EditCase {
  const char* name;
  std::string text;
  int length;
  std::vector<KeyText> keys;
  std::string result = {};
  KeyText endKey = {};     // empty: still open when the script ran out
  std::string shown = {};  // UTF-8, the field's cells then
  int beeps = 0;
  KeyText lastCommand = kF1;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

int beepCount(const Speaker& s) {
  return static_cast<int>(std::count_if(s.events().begin(), s.events().end(),
                                        [](const SoundEvent& e) { return e.kind == SoundEvent::kBeep; }));
}

// Plays a script like the headless keyboard, and records the field's cells and
// the time-out at every poll.
class WatchingKeyboard : public Keyboard {
 public:
  std::optional<KeyText> poll(int timeoutMs) override {
    // A script has nothing waiting at a zero time-out, so an editor that spun
    // would never get to its next key.
    if (timeoutMs == 0) throw std::logic_error("polled without waiting");
    timeouts.push_back(timeoutMs);
    seen.push_back(cp437::toUtf8(video->text(kRow, kCol, 5)));
    cells.push_back(video->at(kRow, kCol + 3));
    return script.poll(timeoutMs);
  }
  ScriptedKeyboard script;
  const VideoMemory* video = nullptr;
  std::vector<std::string> seen;
  std::vector<Cell> cells;  // the cell one past "ABC"
  std::vector<int> timeouts;
};

class LineEditorTest : public ::testing::Test {
 protected:
  LineEditorTest() {
    settings.colorDisplay = 1;
    settings.foregroundColor = kForeground;
    settings.backgroundColor = kBackground;
    settings.fieldTextColor = kFieldText;
    keyboard.video = &console.video();
  }

  VideoMemory& video() { return console.video(); }

  void play(const std::vector<KeyText>& keys) {
    for (const KeyText& k : keys) keyboard.script.push(k);
  }

  // The edit's result, or nothing when the script ran out first.
  std::optional<EditResult> run(const std::function<EditResult()>& edit) {
    try {
      return edit();
    } catch (const EndOfRun&) {
      return std::nullopt;
    }
  }

  void check(const EditCase& c, const std::optional<EditResult>& r) {
    SCOPED_TRACE(c.name);
    if (c.endKey.empty()) {
      ASSERT_FALSE(r) << "ended with " << describe(r->endKey);
      EXPECT_EQ(video().text(kRow, kCol, c.length), cp437::fromUtf8(c.shown));
    } else {
      ASSERT_TRUE(r) << "still open";
      EXPECT_EQ(r->text, c.result);
      EXPECT_EQ(describe(r->endKey), describe(c.endKey));
      EXPECT_TRUE(keyboard.script.empty()) << "ended before the last key";
    }
    EXPECT_EQ(beepCount(speaker), c.beeps);
  }

  void expectCells(int row, int col, std::string_view utf8, int fg, int bg) {
    std::string bytes = cp437::fromUtf8(utf8);
    for (size_t i = 0; i < bytes.size(); ++i) {
      const Cell& cell = video().at(row, col + static_cast<int>(i));
      EXPECT_EQ(cell, (Cell{static_cast<uint8_t>(bytes[i]), static_cast<uint8_t>(fg), static_cast<uint8_t>(bg), false}))
          << "row " << row << " col " << col + i;
    }
  }

  SharedSettings settings;
  HeadlessTerminal terminal;
  WatchingKeyboard keyboard;
  Speaker speaker{&terminal};
  Console console{terminal, keyboard, speaker};
  LineEditor editor{console, settings};
};

class TextEdit : public LineEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TextEdit, KeysGiveTextEndKeyAndCursor) {
  const EditCase& c = GetParam();
  play(c.keys);
  video().locate(kRow, kCol);
  check(c, run([&] { return editor.editText(c.text, c.length, c.lastCommand); }));
}

INSTANTIATE_TEST_SUITE_P(
    LineEditor, TextEdit,
    ::testing::Values(
        EditCase{"typing onto the last cell advances", "ABC", 5, {kEnd, "X", "Y"}, "ABCXY", kEnter},
        EditCase{"insert at 1 moves the cursor to 2", "ABC", 5, {kIns, "Z"}, "", "", "Z▬BC█"},
        EditCase{"insert filling the field advances", "ABCD", 5, {kIns, kEnd, "E"}, "ABCDE", kEnter},
        EditCase{
            "full field in insert mode ignores keys silently", "ABCDE", 5, {kIns, "X", "Y", kEnter}, "ABCDE", kEnter},
        EditCase{"overtype replaces under the cursor", "ABC", 5, {kRight, "X", kEnter}, "AXC", kEnter},
        EditCase{"one-character field advances at once", "", 1, {"Y"}, "Y", kEnter},
        EditCase{"right on an empty field ends with Down", "", 5, {kRight}, "", kDown},
        EditCase{"right past the text ends with Down", "AB", 5, {kEnd, kRight}, "AB", kDown},
        EditCase{"right on the field's last cell ends with Down", "ABCDE", 5, {kEnd, kRight}, "ABCDE", kDown},
        EditCase{"left at 1 ends with Up", "ABC", 5, {kLeft}, "ABC", kUp},
        EditCase{"end goes one past the text", "ABC", 5, {kEnd}, "", "", "ABC▒█"},
        EditCase{"end again goes back to 1", "ABC", 5, {kEnd, kEnd}, "", "", "▒BC██"},
        EditCase{"end in a full field stops on the last cell", "ABCDE", 5, {kEnd}, "", "", "ABCD▒"},
        EditCase{"backspace at 1 removes the character under it", "ABC", 5, {kBackspace}, "", "", "▒C███"},
        EditCase{"backspace at 3 removes the one before", "ABC", 5, {kRight, kRight, kBackspace}, "", "", "A▒███"},
        EditCase{"backspace on an empty field does nothing", "", 5, {kBackspace, kEnter}, "", kEnter},
        EditCase{"del removes under the cursor", "ABC", 5, {kDel, kEnter}, "BC", kEnter},
        EditCase{"del past the text does nothing", "ABC", 5, {kEnd, kDel, kEnter}, "ABC", kEnter},
        EditCase{"pgup ends when opened with F2", "ABC", 5, {kPgUp}, "ABC", kPgUp, "", 0, kF2},
        EditCase{"pgdn ends when opened with F2", "ABC", 5, {kPgDn}, "ABC", kPgDn, "", 0, kF2},
        EditCase{"pgup and pgdn only redisplay otherwise", "ABC", 5, {kPgUp, kPgDn, kEnter}, "ABC", kEnter},
        EditCase{"esc returns the text as edited", "ABC", 5, {"X", kEsc}, "XBC", kEsc},
        EditCase{"F1 ends", "ABC", 5, {kF1}, "ABC", kF1}, EditCase{"down ends", "ABC", 5, {kDown}, "ABC", kDown},
        EditCase{"up ends", "ABC", 5, {kUp}, "ABC", kUp},
        EditCase{"other keys only redisplay", "ABC", 5, {kF3, kTab, kHome, kEnter}, "ABC", kEnter},
        EditCase{"a text longer than the field is cut to it", "ABCDEFG", 5, {kEnter}, "ABCDE", kEnter}),
    testing::CaseName());

class AmountEdit : public LineEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(AmountEdit, KeysGiveTextEndKeyAndCursor) {
  const EditCase& c = GetParam();
  play(c.keys);
  video().locate(kRow, kCol);
  check(c, run([&] { return editor.editAmount(c.text, c.length); }));
}

INSTANTIATE_TEST_SUITE_P(
    LineEditor, AmountEdit,
    ::testing::Values(
        EditCase{"empty starts as 0.00 on the units", "", 10, {}, "", "", "      ▬.00"},
        EditCase{"blank stored amount is returned as 0.00", "          ", 10, {kEnter}, "      0.00", kEnter},
        EditCase{"unpadded amount is right-justified", "123.45", 10, {kUp}, "    123.45", kUp},
        EditCase{"digits grow from the right", "", 10, {"1", "2", "3", kEnter}, "    123.00", kEnter},
        EditCase{"point moves to the decimals", "", 10, {"1", "2", "3", "."}, "", "", "    123.▬0"},
        EditCase{"last decimal typed ends with Enter", "", 10, {"1", "2", "3", ".", "4", "5"}, "    123.45", kEnter},
        EditCase{"point off the units does nothing", "       12.00", 12, {kLeft, "."}, "", "", "       ▬2.00"},
        EditCase{"below one the first digit replaces the zero", "0.50", 10, {"3", kEnter}, "      3.50", kEnter},
        EditCase{"full integer part drops its leftmost character",
                 "123456789.00",
                 12,
                 {"1", kEnter},
                 "234567891.00",
                 kEnter},
        EditCase{"overtype on the units, then the decimals", "", 10, {kIns, "1", "2", kEnter}, "      1.20", kEnter},
        EditCase{"minus after a digit beeps", "      -12.00", 12, {"-", kEnter}, "      -12.00", kEnter, "", 1},
        EditCase{"left onto the blank before the number", "        5.00", 12, {kLeft}, "", "", "       ▬5.00"},
        EditCase{
            "minus on the blank before the number", "        5.00", 12, {kLeft, "-", kEnter}, "       -5.00", kEnter},
        EditCase{"minus on a minus beeps", "       -5.00", 12, {kLeft, "-", kEnter}, "       -5.00", kEnter, "", 1},
        EditCase{"digit on the minus goes after it",
                 "      -12.00",
                 12,
                 {kLeft, kLeft, "5", kEnter},
                 "     -512.00",
                 kEnter},
        EditCase{"digit in front of a minus beeps",
                 "      -12.00",
                 12,
                 {kLeft, kLeft, kLeft, "5", kEnter},
                 "      -12.00",
                 kEnter,
                 "",
                 1},
        EditCase{"minus in front of a minus beeps",
                 "      -12.00",
                 12,
                 {kLeft, kLeft, kLeft, "-", kIns, "-", kEnter},
                 "      -12.00",
                 kEnter,
                 "",
                 2},
        EditCase{"del on the units of 5.00", "        5.00", 12, {kDel, kEnter}, "        0.00", kEnter},
        EditCase{"del on the 1 of 12.00", "       12.00", 12, {kLeft, kDel, kEnter}, "        2.00", kEnter},
        EditCase{"del in the decimals does nothing", "      1.25", 10, {".", kDel, kEnter}, "      1.25", kEnter},
        EditCase{"colon and letters beep", "", 10, {":", "a", "Z", kEnter}, "      0.00", kEnter, "", 3},
        EditCase{"backspace moves like left", "       12.00", 12, {kBackspace}, "", "", "       ▬2.00"},
        EditCase{"backspace onto a blank then ends with Up",
                 "       12.00",
                 12,
                 {kBackspace, kBackspace, kBackspace},
                 "       12.00",
                 kUp},
        EditCase{"left from the decimals skips the point", "", 10, {".", kLeft}, "", "", "      ▬.00"},
        EditCase{"left at position 1 ends with Up",
                 "123456789.00",
                 12,
                 {kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft},
                 "123456789.00",
                 kUp},
        EditCase{"right past the last decimal ends with Down", "", 10, {kRight, kRight, kRight}, "      0.00", kDown},
        EditCase{"pgup and pgdn never end", "", 10, {kPgUp, kPgDn, kEnter}, "      0.00", kEnter, "", 0, kF2},
        EditCase{"esc returns the amount as edited", "", 10, {"7", kEsc}, "      7.00", kEsc},
        EditCase{"F1 ends", "", 10, {kF1}, "      0.00", kF1},
        EditCase{"down ends", "", 10, {kDown}, "      0.00", kDown}),
    testing::CaseName());

// The bar while editing and the field once left, in the colours of the settings
// as they are at each call.
TEST_F(LineEditorTest, FieldColoursWhileEditingAndAfter) {
  video().locate(kRow, kCol);
  EXPECT_FALSE(run([&] { return editor.editText("AB", 5, kF1); }));
  expectCells(kRow, kCol, "▒B", kFieldText, kForeground);
  expectCells(kRow, kCol + 2, "███", kForeground, kFieldText);

  settings.fieldTextColor = 4;
  play({kEnter});
  video().locate(kRow, kCol);
  ASSERT_TRUE(run([&] { return editor.editText("AB", 5, kF1); }));
  expectCells(kRow, kCol, "AB   ", 4, kForeground);
  EXPECT_EQ(video().textColour(), kForeground);
  EXPECT_EQ(video().backgroundColour(), kBackground);

  play({kEnter});
  video().locate(kRow + 1, kCol);
  ASSERT_TRUE(run([&] { return editor.editAmount("", 10); }));
  expectCells(kRow + 1, kCol, "      0.00", 4, kForeground);
  EXPECT_EQ(video().textColour(), kForeground);
}

TEST_F(LineEditorTest, ModeIndicatorAtBothPositions) {
  video().locate(kRow, kCol);
  EXPECT_FALSE(run([&] { return editor.editText("", 5, kF1); }));
  expectCells(1, 65, " OVERTYPE MODE ", kFieldText, kForeground);

  editor.setModeIndicatorPosition(LineEditor::IndicatorPosition::kEntry);
  play({kIns});
  video().locate(kRow, kCol);
  EXPECT_FALSE(run([&] { return editor.editText("", 5, kF1); }));
  expectCells(25, 64, " INSERT MODE  ", kFieldText, kForeground);

  // Shown again on its own, it leaves the cursor on the field's start.
  video().locate(12, 40);
  editor.setModeIndicatorPosition(LineEditor::IndicatorPosition::kNormal);
  editor.showModeIndicator();
  expectCells(1, 65, " INSERT MODE  ", kFieldText, kForeground);
  EXPECT_EQ(video().cursorRow(), kRow);
  EXPECT_EQ(video().cursorCol(), kCol);
}

// Each kind of field starts in the mode the last field of its kind ended in,
// independently of the other kind.
TEST_F(LineEditorTest, ModeMemoriesCarryBetweenCalls) {
  auto text = [&](const std::string& t, std::vector<KeyText> keys) {
    play(keys);
    video().locate(kRow, kCol);
    return editor.editText(t, 5, kF1).text;
  };
  auto amount = [&](const std::string& t, std::vector<KeyText> keys) {
    play(keys);
    video().locate(kRow, kCol);
    return editor.editAmount(t, 10).text;
  };

  EXPECT_EQ(text("AB", {"Z", kEnter}), "ZB");              // overtype at start-up
  EXPECT_EQ(amount("5.00", {"7", kEnter}), "     57.00");  // insert at start-up
  EXPECT_EQ(text("AB", {kIns, kEnter}), "AB");
  EXPECT_EQ(amount("5.00", {kIns, kEnter}), "      5.00");
  EXPECT_EQ(text("AB", {"Z", kEnter}), "ZAB");
  expectCells(1, 65, " INSERT MODE  ", kFieldText, kForeground);
  EXPECT_EQ(amount("5.00", {"7", kEnter}), "      7.00");
  // Overtyping the units carried the cursor into the decimals, which are always
  // typed in insert mode: the indicator is not rewritten there, but insert is
  // the mode the edit ended in.
  expectCells(1, 65, " OVERTYPE MODE ", kFieldText, kForeground);
  EXPECT_EQ(amount("5.00", {"7", kEnter}), "     57.00");
  EXPECT_EQ(text("AB", {"Z", kEnter}), "ZAB");
}

// A poll with no key ends the blink phase: the cursor cell alternates between
// the mode's shape and its own content, and a move shows the shape at once.
TEST_F(LineEditorTest, BlinkShapeAndContentAlternate) {
  play({"", "", kRight, "", kEnd, "", kIns, "", "", kEnter});
  video().locate(kRow, kCol);
  EditResult r = editor.editText("ABC", 5, kF1);
  EXPECT_EQ(r.text, "ABC");

  const std::vector<std::string> expected = {
      "▒BC██",  // shape first
      "ABC██",  // no key: content
      "▒BC██",  // no key: shape again
      "A▒C██",  // Right: shape at once at the new place
      "ABC██",  // no key
      "ABC▒█",  // End, one past the text
      "ABC██",  // no key: the empty bar cell
      "ABC██",  // Ins does not move the cursor, so the phase goes on
      "ABC▬█",  // no key: the shape, now of insert mode
      "ABC██",
  };
  EXPECT_EQ(keyboard.seen, expected);
  // Past the text the cell's content is the bar's, not a field character.
  EXPECT_EQ(keyboard.cells[6], (Cell{0xDB, kForeground, kFieldText, false}));
  EXPECT_EQ(keyboard.cells[5], (Cell{0xB1, kFieldText, kForeground, false}));
  // An idle editor waits in the kernel: never a zero time-out, never longer
  // than a phase.
  for (int t : keyboard.timeouts) {
    EXPECT_GT(t, 0);
    EXPECT_LE(t, 400);
  }
}

}  // namespace
}  // namespace formsmith
