/*
 * Covers two failures at the edge of the terminal backend: a program hand-over that cannot happen,
 * and a run started with no terminal. The second needs a forked child, whose stderr returns
 * through a pipe and whose exit status carries the result.
 */
#include "platform/real_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/dos_error.h"

namespace formsmith {
namespace {

// A hand-over that worked would replace the test process itself, so pass only paths that cannot be
// executed.
int execError(const std::filesystem::path& program) {
  try {
    execHandOver(program, {"--never-run"});
  } catch (const DosError& e) {
    return e.number;
  }
  return 0;
}

TEST(ExecHandOver, FailureComesBackAsDosError) {
  auto plain = std::filesystem::temp_directory_path() / ("formsmith-not-a-program-" + std::to_string(getpid()));
  std::ofstream(plain) << "data\n";
  EXPECT_EQ(execError("/nonexistent/formsmith-program"), dos::kFileNotFound);
  // The system reports ENOTDIR here rather than ENOENT, yet the same DOS number is expected.
  EXPECT_EQ(execError(plain / "below-a-file"), dos::kFileNotFound);
  EXPECT_EQ(execError(plain), dos::kPermissionDenied);
  std::filesystem::remove(plain);
  EXPECT_EQ(execError(std::filesystem::temp_directory_path()), dos::kPermissionDenied);
}

// In a child with no controlling terminal and its output redirected, the run
// cannot start: it says so on stderr and returns 1 without calling the body.
TEST(RunInTerminal, WithoutATerminalReportsAndReturnsOne) {
  int errPipe[2];
  ASSERT_EQ(pipe(errPipe), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setsid();
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(errPipe[1], 2);
    int code = runInTerminal([](Console&, const TerminalInfo&) { return 42; });
    // _exit keeps the child from running the test program's exit handlers or flushing stdio
    // buffers copied by fork.
    _exit(code);
  }
  // While the parent holds this write end open, the read loop below would never see end of file.
  close(errPipe[1]);
  std::string err;
  char buf[256];
  for (ssize_t n; (n = read(errPipe[0], buf, sizeof buf)) > 0;) err.append(buf, n);
  close(errPipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(err, "FORMSMITH needs a terminal to run in.\n");
}

}  // namespace
}  // namespace formsmith
