/*
 * Plays scripted keys into one LauncherFieldEditor on a headless terminal and checks the text and
 * key it returns, the cells it draws and the settings it leaves. Keys are queued first, then the
 * edit runs until a key ends it or the script is empty; in the second case the screen stays as it
 * stood in mid-edit, which is how the blink is inspected. The editor lives as long as the test, so
 * its insert mode and blink counter carry over to the next edit.
 */
#include <gtest/gtest.h>

#include "launch/field_editor.h"
#include "platform/headless.h"

namespace formsmith::launch {
namespace {

using namespace formsmith::keys;

constexpr uint8_t kBlock = 219, kOvertypeGlyph = 177, kInsertGlyph = 22;

// Keeps the time-outs the editor asked for.
class RecordingKeyboard : public Keyboard {
 public:
  // Polls with a time-out of 0 do not wait and are left out, so the list holds just the real waits
  // and a test can index them in order.
  std::optional<KeyText> poll(int timeoutMs) override {
    if (timeoutMs != 0) timeouts.push_back(timeoutMs);
    return script.poll(timeoutMs);
  }
  ScriptedKeyboard script;
  std::vector<int> timeouts;
};

// An editor in 7 on 1 with black bar text, its bar starting at row 5, column 10.
class FieldEditorTest : public ::testing::Test {
 protected:
  FieldEditorTest() {
    settings.colorDisplay = 1;
    settings.foregroundColor = 7;
    settings.backgroundColor = 1;
    settings.fieldTextColor = 0;
  }
  void press(std::initializer_list<KeyText> ks) {
    for (const auto& k : ks) keyboard.script.push(k);
  }
  void type(const std::string& s) { keyboard.script.pushText(s); }
  // Edits at row 5 column 10; nullopt when the keys ran out before the edit ended.
  std::optional<FieldEdit> edit(const std::string& text, int width) {
    // The editor starts at the cursor position, so this has to come before edit(). The left bar
    // block lands in column 10 and the first character in column 11.
    console.video().locate(5, 10);
    try {
      return editor.edit(text, width, ",");
    } catch (const EndOfRun&) {
      return std::nullopt;
    }
  }
  const Cell& cell(int col) { return console.video().at(5, col); }

  // Members are built in this order, and the speaker, console and editor take ones declared above
  // them, so the order must stay.
  HeadlessTerminal terminal;
  RecordingKeyboard keyboard;
  Speaker speaker{&terminal};
  Console console{terminal, keyboard, speaker};
  SharedSettings settings;
  LauncherFieldEditor editor{console, settings};
};

TEST_F(FieldEditorTest, EveryExitKeyEndsTheEditAndOthersAreIgnored) {
  for (const KeyText& exit : {kEnter, kUp, kDown, kEsc, kF1, kF2, kF3}) {
    SCOPED_TRACE(describe(exit));
    press({kF5, kPgUp, kTab, kHome, exit});
    auto e = edit("27.15", 20);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text, "27.15");
    EXPECT_EQ(e->key, exit);
  }
}

TEST_F(FieldEditorTest, DrawsTheBarAndLeavesItWithTheTextInIt) {
  press({kEnter});
  ASSERT_TRUE(edit("ab", 4));
  EXPECT_EQ(cell(9).ch, ' ');
  EXPECT_EQ(cell(10), (Cell{kBlock, 7, 0}));
  EXPECT_EQ(cell(11), (Cell{'a', 0, 7}));
  EXPECT_EQ(cell(12), (Cell{'b', 0, 7}));
  EXPECT_EQ(cell(13), (Cell{' ', 0, 7}));
  EXPECT_EQ(cell(14), (Cell{' ', 0, 7}));
  EXPECT_EQ(cell(15), (Cell{kBlock, 7, 0}));
  EXPECT_EQ(cell(16).ch, ' ');
  EXPECT_EQ(console.video().textColour(), 7);
  EXPECT_EQ(console.video().backgroundColour(), 1);
}

TEST_F(FieldEditorTest, TypingTheLastPositionLeavesTheField) {
  // In overtype mode 9 and 8 replace 1 and 2, and 7 fills the third and last position. That ends
  // the edit with kEnter although Enter was never pressed.
  type("987");
  auto e = edit("12", 3);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->text, "987");
  EXPECT_EQ(e->key, kEnter);
  EXPECT_FALSE(editor.insertMode());
}

TEST_F(FieldEditorTest, InsertModeInsertsUntilFullAndIsKeptForTheNextEdit) {
  press({kIns});
  type("56");
  press({kEnter});
  auto e = edit("12", 3);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->text, "512");  // 5 fills the field, 6 finds it full
  EXPECT_TRUE(editor.insertMode());
  EXPECT_EQ(console.video().text(1, 65, 14), " INSERT MODE  ");
  EXPECT_EQ(console.video().at(1, 65), (Cell{' ', 0, 7}));

  type("x");
  auto next = edit("", 1);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->text, "x");
  EXPECT_EQ(next->key, kEnter);

  press({kIns, kEnter});
  ASSERT_TRUE(edit("", 1));
  EXPECT_FALSE(editor.insertMode());
  EXPECT_EQ(console.video().text(1, 65, 15), " OVERTYPE MODE ");
}

TEST_F(FieldEditorTest, CursorKeysDeleteAndBackspace) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    // Each edit starts on the first character, here in overtype mode. In the "axd" case two Rights
    // reach c, Backspace removes b to give "acd", and x replaces the c now under the cursor.
    std::vector<KeyText> keys;
    std::string result;
  } cases[] = {
      {"Right stops after the text", "ab", 5, {kRight, kRight, kRight, kRight, "c", kEnter}, "abc"},
      {"Right stops at the width", "abc", 3, {kRight, kRight, kRight, "z"}, "abz"},
      {"Left stops at the start", "ab", 5, {kLeft, kLeft, "x", kEnter}, "xb"},
      {"Del removes under the cursor", "abc", 5, {kRight, kDel, kEnter}, "ac"},
      {"Del past the end does nothing", "ab", 5, {kRight, kRight, kDel, kEnter}, "ab"},
      {"Backspace at the start acts as Del", "abc", 5, {kBackspace, kEnter}, "bc"},
      {"Backspace removes left of the cursor", "abcd", 5, {kRight, kRight, kBackspace, "x", kEnter}, "axd"},
      {"Backspace on an empty text", "", 5, {kBackspace, kDel, "q", kEnter}, "q"},
      {"a refused character beeps", "27", 5, {",", kEnter}, "27"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const KeyText& k : c.keys) press({k});
    auto e = edit(c.text, c.width);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text, c.result);
  }
  // One beep over all the cases, from the refused comma; cursor keys and deletions that have
  // nothing to do stay silent.
  EXPECT_EQ(speaker.events().size(), 1u);
}

TEST_F(FieldEditorTest, BlinkShowsTheGlyphThenTheCharacterUnderTheCursor) {
  // The first blink step of an edit that follows another shows the cursor glyph.
  press({kEnter});
  ASSERT_TRUE(edit("", 2));
  EXPECT_EQ(editor.blinkCounter(), 100);
  EXPECT_FALSE(edit("ab", 3));
  EXPECT_EQ(cell(11), (Cell{kOvertypeGlyph, 0, 7}));

  // Two idle polls: past the glyph phase, through the two blank counts, to the
  // character under the cursor.
  press({"", ""});
  EXPECT_FALSE(edit("ab", 3));
  EXPECT_EQ(cell(11), (Cell{'a', 0, 7}));
  press({""});
  EXPECT_FALSE(edit("ab", 3));
  EXPECT_EQ(cell(11), (Cell{kOvertypeGlyph, 0, 7}));

  // Past the end of the text the off phase shows a bar block.
  press({kRight, kRight, "", ""});
  EXPECT_FALSE(edit("ab", 3));
  EXPECT_EQ(cell(13), (Cell{kBlock, 7, 0}));

  // Right shows the glyph at once, in the glyph of the mode.
  press({kIns, "", "", kRight});
  // The idle polls bring the off phase first, so the glyph in column 12 must come from the Right
  // key itself; column 11 gets its character back.
  EXPECT_FALSE(edit("ab", 3));
  EXPECT_EQ(cell(12), (Cell{kInsertGlyph, 0, 7}));
  EXPECT_EQ(cell(11), (Cell{'a', 0, 7}));
}

TEST_F(FieldEditorTest, WaitsForKeysUntilTheBlinkChangesAndNeverSpins) {
  press({"", "", "", "x", "", kEnter});
  ASSERT_TRUE(edit("ab", 3));
  ASSERT_FALSE(keyboard.timeouts.empty());
  for (int t : keyboard.timeouts) {
    EXPECT_GT(t, 0);
    EXPECT_LE(t, 101 * LauncherFieldEditor::kBlinkStepMs);
  }
  // Counter 1 after the first step: the wait runs to count 2; then 101, then 201.
  EXPECT_EQ(keyboard.timeouts[0], 1 * LauncherFieldEditor::kBlinkStepMs);
  // From count 2 to 101 is 99 steps, and from 101 to 201 is 100.
  EXPECT_EQ(keyboard.timeouts[1], 99 * LauncherFieldEditor::kBlinkStepMs);
  EXPECT_EQ(keyboard.timeouts[2], 100 * LauncherFieldEditor::kBlinkStepMs);
}

TEST_F(FieldEditorTest, ColoursOutsideTheRangeBecomeSevenOnOneWhenAnEditEnds) {
  struct Case {
    int16_t colour, fg, bg;
    // On a colour display one value outside the range resets both: 4 on 16 becomes 7 on 1, while
    // 14 on 4 stays.
    int16_t fgAfter, bgAfter;
  } cases[] = {
      {1, 20, 4, 7, 1}, {1, 4, 16, 7, 1},  {1, -1, 4, 7, 1},
      {1, 4, -5, 7, 1}, {1, 14, 4, 14, 4}, {0, 20, 0, 20, 0},  // a monochrome display keeps what it has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fg) + " on " + std::to_string(c.bg));
    // The editor works on this same settings object, so changes made here reach it and its
    // corrections can be read back.
    settings.colorDisplay = c.colour;
    settings.foregroundColor = c.fg;
    settings.backgroundColor = c.bg;
    press({kEnter});
    ASSERT_TRUE(edit("1", 2));
    EXPECT_EQ(settings.foregroundColor, c.fgAfter);
    EXPECT_EQ(settings.backgroundColor, c.bgAfter);
    EXPECT_FALSE(cell(11).blink);
  }
}

TEST_F(FieldEditorTest, ALongerStoredTextWidensTheFieldForThatEdit) {
  press({kEnter});
  auto e = edit("-120", 2);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->text, "-120");
  // Four stored characters outgrow the width of 2, so the right block is at 10 + 4 + 1 = 15.
  EXPECT_EQ(cell(15), (Cell{kBlock, 7, 0}));
  EXPECT_EQ(cell(16).ch, ' ');

  // The field is four wide again, so the edit ends at the fourth character and not at the second.
  type("1234");
  auto typed = edit("-120", 2);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->text, "1234");
  EXPECT_EQ(typed->key, kEnter);
}

}  // namespace
}  // namespace formsmith::launch
