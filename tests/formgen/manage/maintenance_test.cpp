/*
 * Exercises the program around its lists: frames, error messages, disk prompts, deleting an
 * employer and quitting. The frame tests draw straight into a VideoMemory; most others queue keys
 * in a Harness, run the whole program and then look at the screen, the sounds and the files left
 * behind. When the keys run out, the run stops where it was waiting, so a test can inspect a
 * prompt by giving no answer to it. Tests that must change a disk in mid-run attach an action to a
 * key instead.
 */
#include <gtest/gtest.h>

#include <functional>

#include "formgen/state/error_handler.h"
#include "formgen/ui/frames.h"
#include "settings/screen_texts.h"
#include "support/acting_keyboard.h"
#include "support/formgen_harness.h"

namespace formsmith::testing {
namespace {

// Both frames share the bar in row 1 and the top edge in row 2 and differ in the bottom edge, row
// 21 or row 15. The test sets no colours itself, so the 7 on 1 it expects are the defaults.
TEST(Frames, MainAndShortFrameCells) {
  struct Case {
    bool shortFrame;
    int bottom;
  } cases[] = {{false, 21}, {true, 15}};
  for (auto c : cases) {
    VideoMemory v;
    SharedSettings s;
    s.colorDisplay = 1;
    applyDefaults(s);
    c.shortFrame ? shortFrame(v, s) : mainFrame(v, s);
    SCOPED_TRACE(c.bottom);
    EXPECT_EQ(v.at(2, 1).ch, 201);
    EXPECT_EQ(v.at(2, 80).ch, 187);
    EXPECT_EQ(v.at(c.bottom, 1).ch, 200);
    EXPECT_EQ(v.at(c.bottom, 80).ch, 188);
    for (int col = 2; col <= 79; ++col) {
      EXPECT_EQ(v.at(2, col).ch, 205);
      EXPECT_EQ(v.at(c.bottom, col).ch, 205);
    }
    for (int row = 3; row < c.bottom; ++row) {
      EXPECT_EQ(v.at(row, 1).ch, 186);
      EXPECT_EQ(v.at(row, 80).ch, 186);
      EXPECT_EQ(v.at(row, 2).ch, ' ');
    }
    // Row 1 a reverse bar; everything else, frame included, in the normal colours.
    for (int col = 1; col <= 80; ++col) EXPECT_TRUE(v.at(1, col).fg == 1 && v.at(1, col).bg == 7);
    for (int row = 2; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        const Cell& cell = v.at(row, col);
        // An assertion, so a wrong colour stops at the first cell instead of reporting up to 1920
        // of them.
        ASSERT_TRUE(cell.fg == 7 && cell.bg == 1) << row << "," << col;
        if (row > c.bottom) {
          ASSERT_EQ(cell.ch, ' ');
        }
      }
  }
}

// Foreground 20 is drawn as 15 and background -3 as 0. The bar in row 1 swaps the limited pair,
// giving 0 on 15. Without the limit, 20 would split into 16, the blink bit, and 4, red.
TEST(Frames, ColoursOutsideTheSixteenAreDrawnAtTheNearestEnd) {
  VideoMemory v;
  SharedSettings s;
  s.colorDisplay = 1;
  applyDefaults(s);
  s.foregroundColor = 20;  // would wrap into blinking red
  s.backgroundColor = -3;
  mainFrame(v, s);
  EXPECT_EQ(v.at(5, 5).fg, 15);
  EXPECT_EQ(v.at(5, 5).bg, 0);
  EXPECT_FALSE(v.at(5, 5).blink);
  EXPECT_EQ(v.at(1, 5).fg, 0);
  EXPECT_EQ(v.at(1, 5).bg, 15);
  EXPECT_EQ(s.foregroundColor, 20);  // the setting itself is kept
}

// A monochrome display draws in white on black, and the colours it was given go
// back to GEN.DAT as they came.
TEST(Frames, MonochromeDrawsSevenOnZeroAndKeepsTheStoredColours) {
  Harness h;
  h.settings.colorDisplay = 0;
  h.settings.foregroundColor = 14;
  h.settings.backgroundColor = 1;
  h.settings.fieldTextColor = 7;
  h.keys({"Q"});
  EXPECT_EQ(h.run(), 0);
  for (int row : {1, 12, 25}) {  // the screen cleared at the end
    EXPECT_EQ(h.video().at(row, 5).fg, 7);
    EXPECT_EQ(h.video().at(row, 5).bg, 0);
  }
  // Read from the file the program wrote on quitting, so 14 on 1 here shows that the 7 on 0 used
  // for drawing never replaced the stored pair.
  SharedSettings back;
  ASSERT_TRUE(loadSettings(kGenDatName, back));
  EXPECT_EQ(back.foregroundColor, 14);
  EXPECT_EQ(back.backgroundColor, 1);
  EXPECT_EQ(back.fieldTextColor, 7);
}

// The drive letter appears only in the text for 53. Numbers without a text of their own, here 70
// and 64, fall back to "ERROR:" and the number.
TEST(ErrorMessages, EachNumberAndTheRest) {
  // clang-format off
  struct Case { int number; const char* text; } cases[] = {
      {61, " DISK FULL !"},       {25, " PRINTER NOT ON! "}, {27, " OUT OF PAPER! "},
      {24, " DEVICE TIMEOUT!"},   {53, " PLACE DATA DISK IN DRIVE B "},
      {71, " DRIVE DOOR OPEN! "}, {70, "ERROR:  70 "},       {64, "ERROR:  64 "}};
  // clang-format on
  for (auto c : cases) EXPECT_EQ(errorMessage(c.number, 'B'), c.text);
}

TEST(NormalHandler, WaitsForEnterThenShowsTheEmployerScreenAfresh) {
  Harness h;
  h.writeNumberedEmployers(3);
  // A Recipient File Name that may not name a file: F5 fails with error 64.
  std::string bytes = h.dir.read("EPLR.90");
  // Records are 169 bytes, so the third starts at 2 * 169 = 338. It is the one current when the
  // program opens. The new name is exactly 9 bytes, blanks included; another length would shift
  // the rest of the file.
  bytes.replace(2 * 169 + employer::kRecipientFileName.offset, 9, "../../x  ");
  h.dir.write("EPLR.90", bytes);
  // "1" leads to the failing open, as the second run below shows; "x" and Esc come before the
  // Enter that the message waits for.
  h.keys({"1", "x", keys::kEsc, keys::kEnter});
  h.run();
  EXPECT_EQ(h.text(1, 1, 20), " REC  EMPLOYER/PAYEE");
  EXPECT_EQ(h.countSounds(kBeep), 1);
  // Where "../../x" would land if it were joined to the data directory: two levels up.
  EXPECT_FALSE(std::filesystem::exists(h.dir.path().parent_path().parent_path() / "x.90"));
  Harness h2;  // and the message itself
  h2.writeEmployers({employerRecord("EVIL", "../../x")});
  h2.keys({"1"});
  h2.run();
  EXPECT_EQ(h2.text(24, 2, 11), "ERROR:  64 ");
}

// The drive is mapped to a directory that does not exist yet. Keys 1 to 3 each lead to a failed
// opening and another prompt; key 4 creates the directory just before the next attempt.
TEST(DataDiskPrompt, RepeatsAfterEveryKeyUntilTheDiskIsThere) {
  Harness h;
  const auto disk = h.dir.path() / "disk";
  h.drives.map('A', disk);
  h.settings.dataDrive = "A";
  ActingRun run;
  for (int i = 0; i < 4; ++i)
    run.keyboard.push("x", i == 3 ? std::function<void()>([&] { std::filesystem::create_directory(disk); }) : nullptr);
  try {
    // The keyboard throws EndOfRun once its keys are used up, which is the normal end of this run;
    // the console keeps its last screen for the checks.
    runFormgen(h.machine.of(run.console, h.drives), h.settings);
  } catch (const EndOfRun&) {}
  // The first prompt (a diskette drive), then one after each failed opening; the
  // fourth key comes with the disk, and the employer screen follows.
  EXPECT_EQ(run.beeps(), 4);
  EXPECT_EQ(run.console.video().text(1, 1, 20), " REC  EMPLOYER/PAYEE");
  EXPECT_TRUE(std::filesystem::exists(disk / "EMPDAT.90"));
}

TEST(ChangeDataDisk, AnEmptyDiskStartsWithNoEmployers) {
  Harness h;
  h.writeNumberedEmployers(2);
  const auto other = h.dir.path() / "other";
  std::filesystem::create_directory(other);
  ActingRun run;
  run.keyboard.push(keys::kF8);
  // The drive is remapped by the very key that answers the prompt, so whatever the program writes
  // to the data drive afterwards goes to the other directory.
  run.keyboard.push("x", [&] { h.drives.map('C', other); });
  try {
    runFormgen(h.machine.of(run.console, h.drives), h.settings);
  } catch (const EndOfRun&) {}
  EXPECT_EQ(h.dir.read("EMPDAT.90"), " 2 \r\n");  // the old disk's count, saved
  EXPECT_TRUE(h.dir.exists("GEN.DAT"));
  // The new disk gets its own count of 0; the 2 of the old disk must not be carried over.
  EXPECT_EQ(h.dir.read("other/EMPDAT.90"), " 0 \r\n");
  const VideoMemory& v = run.console.video();
  EXPECT_EQ(v.text(1, 1, 20), " REC  EMPLOYER/PAYEE");
  EXPECT_EQ(v.text(3, 2, 10), std::string(10, ' '));
  EXPECT_EQ(v.text(22, 28, 20), "Active:             ");  // no ID of the old disk's employer
}

// No keys are queued, so the run stops at the first thing that waits, which has to be this prompt
// and not the employer screen.
TEST(DataDiskPrompt, ShownFirstForADisketteDrive) {
  Harness h;
  h.settings.dataDrive = "B";
  h.run();
  EXPECT_EQ(h.text(3, 2, 28), " PLACE DATA DISK IN DRIVE B ");
  EXPECT_EQ(h.text(4, 2, 27), " Press <ENTER> When Ready! ");
}

struct DeleteAnswer {
  const char* key;
  bool deletes;
};

class DeleteEmployerPrompt : public ::testing::TestWithParam<DeleteAnswer> {};

// Uses two runs: the first stops at the unanswered prompt to check its text and blinking colours,
// the second gives the answer. Up moves from employer 3 to employer 2, which is the one at stake.
TEST_P(DeleteEmployerPrompt, OnlyYDeletes) {
  Harness h;
  h.writeNumberedEmployers(3);
  h.keys({keys::kUp, keys::kF9});
  h.run();  // stops at the prompt
  EXPECT_EQ(h.text(25, 22, 22), " DELETE EMPLOYER Y/N? ");
  EXPECT_EQ(h.video().at(25, 22).fg, 7);
  EXPECT_TRUE(h.video().at(25, 22).blink);
  EXPECT_EQ(h.video().at(25, 22).bg, 0);

  Harness g;
  g.writeNumberedEmployers(3);
  g.keys({keys::kUp, keys::kF9, GetParam().key});
  g.run();
  EXPECT_EQ(g.text(25, 22, 28), "<F9> DELETE EMPLOYER  <Q>UIT");  // status line back
  EXPECT_EQ(g.dir.read("EMPDAT.90"), GetParam().deletes ? " 2 \r\n" : " 3 \r\n");
  // Employer 2 stands in row 4. Once it is deleted, EMP0003 moves up into that row and row 5 falls
  // blank.
  EXPECT_EQ(g.text(4, 7, 7), GetParam().deletes ? "EMP0003" : "EMP0002");
  EXPECT_EQ(g.text(5, 2, 1), GetParam().deletes ? " " : "3");
}

// Either case of Y deletes; N, Esc and Enter all leave the employer alone.
INSTANTIATE_TEST_SUITE_P(Keys, DeleteEmployerPrompt,
                         ::testing::Values(DeleteAnswer{"Y", true}, DeleteAnswer{"y", true}, DeleteAnswer{"N", false},
                                           DeleteAnswer{"\x1b", false}, DeleteAnswer{"\r", false}));

// With no employer left, F5 must beep instead of opening a recipient list for the deleted one.
TEST(DeleteEmployer, TheLastOneLeavesCountAndCurrentAtZero) {
  Harness h;
  h.writeNumberedEmployers(1);
  h.keys({keys::kF9, "Y", keys::kF5});
  h.run();
  EXPECT_EQ(h.dir.read("EMPDAT.90"), " 0 \r\n");
  EXPECT_EQ(h.countSounds(kBeep), 2);           // the prompt's beep, then F5 refused
  EXPECT_EQ(h.text(22, 36, 10), "ID-EMP0001");  // the shown ID is not replaced
}

struct QuitCase {
  const char* program;
  const char* data;
  bool asksForSystemDisk;
};

class Quit : public ::testing::TestWithParam<QuitCase> {};

// The system disk is asked for only where program and data share drive A. With A and B, or with a
// program on C, the program ends at once with 0 and a cleared screen.
TEST_P(Quit, WritesCountAndSettingsAndAsksForTheSystemDiskOnDiskettes) {
  const QuitCase& c = GetParam();
  Harness h;
  h.writeNumberedEmployers(2);
  h.settings.programDrive = c.program;
  h.settings.dataDrive = c.data;
  // A negative value set only here, so finding it in GEN.DAT afterwards shows that the settings
  // were written, sign included.
  h.settings.horizontalOffset = -3;
  h.keys({keys::kEnter, "q"});  // Enter answers a Data Disk Prompt, or is ignored
  int rc = h.run();
  EXPECT_EQ(h.dir.read("EMPDAT.90"), " 2 \r\n");
  SharedSettings back;
  ASSERT_TRUE(loadSettings(kGenDatName, back));
  EXPECT_EQ(back.horizontalOffset, -3);
  if (c.asksForSystemDisk) {
    EXPECT_EQ(rc, -1);  // still waiting for the key
    EXPECT_EQ(h.text(3, 2, 29), "INSERT SYSTEM DISK IN DRIVE A");
    EXPECT_EQ(h.text(4, 2, 27), " Press <ENTER> When Ready! ");
  } else {
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(h.row(1), std::string(80, ' '));
  }
}

// Program drive, data drive, and whether the prompt for the system disk must appear.
INSTANTIATE_TEST_SUITE_P(Drives, Quit,
                         ::testing::Values(QuitCase{"A", "A", true}, QuitCase{"C", "A", false},
                                           QuitCase{"A", "B", false}, QuitCase{"C", "C", false}));

}  // namespace
}  // namespace formsmith::testing
