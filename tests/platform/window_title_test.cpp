/*
 * Pins the title text built for a data drive, the escape sequence that carries a title, and the
 * choice of terminals that receive one. Each is checked by direct calls, with no terminal
 * involved.
 */
#include "platform/window_title.h"

#include <gtest/gtest.h>

namespace formsmith {
namespace {

TEST(WindowTitle, NamesTheProgramAndTheDataDrivesDirectory) {
  Drives drives;
  drives.map('B', "/srv/payroll/disk-b/");
  EXPECT_EQ(dataDriveTitle("FORMGEN", 'B', drives), "FORMGEN - Data Drive B: /srv/payroll/disk-b");
  // A lower-case drive letter finds the same mapping and is shown in upper case; the trailing
  // slash of the mapped path is dropped.
  EXPECT_EQ(dataDriveTitle("FORMGEN", 'b', drives), "FORMGEN - Data Drive B: /srv/payroll/disk-b");
  // Unmapped: the current directory, spelt out.
  std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(dataDriveTitle("LAUNCH", 'A', drives), "LAUNCH - Data Drive A: " + cwd);
}

// An ESC or BEL inside the title could end the sequence early, so each becomes "?". The two bytes
// c2 9c encode one control character and give a single "?".
TEST(WindowTitle, ControlCharactersCannotLeaveTheTitle) {
  // clang-format off
  const std::pair<std::string, std::string> cases[] = {
      {"FORMGEN - /home/me", "\x1b]2;FORMGEN - /home/me\a"},
      {"/tmp/\x1b]0;evil\a/x", "\x1b]2;/tmp/?]0;evil?/x\a"},
      {"/tmp/a\nb\x7f", "\x1b]2;/tmp/a?b?\a"},
      {"/tmp/\xc2\x9c" "x", "\x1b]2;/tmp/?x\a"},          // C1 string terminator
      {"/tmp/caf\xc3\xa9", "\x1b]2;/tmp/caf\xc3\xa9\a"},  // letters stay
  };
  // clang-format on
  for (const auto& [title, sequence] : cases) EXPECT_EQ(titleSequence(title), sequence);
}

TEST(WindowTitle, OnlyTerminalsThatTakeATitleGetOne) {
  EXPECT_TRUE(terminalTakesTitle("xterm-256color", false, false));
  EXPECT_TRUE(terminalTakesTitle("tmux-256color", false, false));
  EXPECT_TRUE(terminalTakesTitle("screen", false, false));
  // With both flags false the name alone decides; here and in the next line one flag is true.
  EXPECT_TRUE(terminalTakesTitle("foot", true, false));
  EXPECT_TRUE(terminalTakesTitle("someterm", false, true));
  EXPECT_FALSE(terminalTakesTitle("linux", false, false));
  EXPECT_FALSE(terminalTakesTitle("vt100", false, false));
  EXPECT_FALSE(terminalTakesTitle("", false, false));
}

}  // namespace
}  // namespace formsmith
