#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/printer_port.h"
#include "support/temp_dir.h"

namespace formsmith::testing {
namespace {

// As FORMGEN does at start-up: a printer command that ends early is a failed
// write, not the end of the test program.
const bool kBrokenPipesIgnored = (ignoreBrokenPipes(), true);

// Runs in a temporary directory, where the printer log goes.
struct InTempDir {
  TempDir d;
  std::filesystem::path old = std::filesystem::current_path();
  InTempDir() { std::filesystem::current_path(d.path()); }
  ~InTempDir() { std::filesystem::current_path(old); }
};

TEST(PrinterPort, AFileDestinationIsAppendedToJobByJob) {
  TempDir d;
  auto p = printerTo((d / "out.prn").string());
  for (const char* job : {"first\r\n", "second\x0C"}) {
    p->open();
    p->write(job);
    p->close();
  }
  EXPECT_EQ(d.read("out.prn"), "first\r\nsecond\x0C");
}

TEST(PrinterPort, NoDestinationAppendsToLpt1InTheCurrentDirectory) {
  InTempDir here;
  for (const char* job : {"one\r\n", "two\x0C"}) {
    auto p = printerTo("");
    p->open();
    p->write(job);
    p->close();
  }
  EXPECT_EQ(here.d.read("LPT1.PRN"), "one\r\ntwo\x0C");
}

TEST(PrinterPort, ACommandReceivesTheJobOnItsInput) {
  InTempDir here;
  const TempDir& d = here.d;
  auto p = printerTo("|cat > '" + (d / "piped").string() + "'");
  p->open();
  p->write(std::string("A\0B\x1B", 4));
  p->close();
  EXPECT_EQ(d.read("piped"), std::string("A\0B\x1B", 4));
}

TEST(PrinterPort, FailuresAreDeviceFaults) {
  InTempDir here;
  auto bad = printerTo("/nonexistent-dir/printer");
  try {
    bad->open();
    FAIL();
  } catch (const DosError& e) {
    EXPECT_EQ(e.number, dos::kDeviceFault);
  }
  auto failing = printerTo("|exit 3");
  failing->open();
  try {
    failing->write("data");
    failing->close();
    FAIL();
  } catch (const DosError& e) {
    EXPECT_EQ(e.number, dos::kDeviceFault);
  }
}

}  // namespace
}  // namespace formsmith::testing

namespace formsmith::testing {
namespace {

int errorOf(const std::function<void()>& job) {
  try {
    job();
  } catch (const DosError& e) {
    return e.number;
  }
  return 0;
}

TEST(PrinterPort, CommandFaultsTimeOutsAndAFullDisk) {
  InTempDir here;
  const TempDir& d = here.d;
  const std::string big(1 << 20, 'x');  // more than a pipe holds
  struct Case {
    const char* name;
    std::string destination;
    int error;
  } cases[] = {
      {"exits non-zero", "|cat >/dev/null; exit 1", dos::kDeviceFault},
      {"stops reading and exits", "|exit 0", dos::kDeviceFault},
      {"cannot be started", "|/nonexistent/command", dos::kDeviceFault},
      {"never reads", "|sleep 30", dos::kDeviceTimeout},
      {"full disk", "/dev/full", dos::kOutOfPaper},
      {"no such directory", (d / "missing/LPT1.PRN").string(), dos::kDeviceFault},
      {"a pipe nobody reads", (d / "fifo").string(), dos::kDeviceFault},
      {"a pipe its reader stops reading", (d / "held").string(), dos::kDeviceTimeout},
  };
  ASSERT_EQ(mkfifo((d / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((d / "held").c_str(), 0600), 0);
  // A reader that holds the pipe open and never reads.
  const int reader = ::open((d / "held").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    // A short time-out only where the time-out is the answer: under a busy
    // machine, starting a shell and draining the pipe may take longer.
    auto p = printerTo(c.destination, c.error == dos::kDeviceTimeout ? 300 : 10000);
    EXPECT_EQ(errorOf([&] {
                p->open();
                p->write(big);
                p->close();
              }),
              c.error)
        << c.name;
    p.reset();  // the destructor neither throws nor waits for the command (sleep 30)
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.name;
  }
  ::close(reader);
}

// A command that ends before it has read the whole job did not print it, however
// small the job and whatever its exit status; one that reads it all did.
TEST(PrinterPort, ACommandThatLeavesBytesUnreadFailsTheJob) {
  InTempDir here;
  // clang-format off
  const std::pair<const char*, int> cases[] = {
      {"|true", dos::kDeviceFault},
      {"|head -c 10 >/dev/null", dos::kDeviceFault},
      {"|exit 0", dos::kDeviceFault},
      {"|cat >/dev/null", 0},
      {"|head -c 10 >/dev/null; cat >/dev/null", 0},
  };
  // clang-format on
  for (auto [command, error] : cases) {
    auto p = printerTo(command, 10000);
    EXPECT_EQ(errorOf([&] {
                p->open();
                p->write(std::string(100, 'x'));
                p->close();
              }),
              error)
        << command;
  }
}

// The time-out counts from the last byte the command took, not from the start
// of the job: a printer slower than the time-out over a whole job, but never
// that long over one piece of it, prints the job.
TEST(PrinterPort, ASlowCommandThatKeepsReadingIsNotTimedOut) {
  InTempDir here;
  std::string job;
  for (int line = 0; line < 40; ++line) job += std::string(60, 'x') + "\n";
  auto p = printerTo("|while IFS= read -r line; do sleep 0.03; done", 400);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(errorOf([&] {
              p->open();
              p->write(job);
              p->close();
            }),
            0);
  EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
}

// FORMSMITH_PRINTER_TIMEOUT in seconds, fractions too; anything that is not a
// number of seconds above 0 and below a day is the default of 30 seconds.
TEST(PrinterTimeout, ReadFromTheEnvironment) {
  const char* old = std::getenv("FORMSMITH_PRINTER_TIMEOUT");
  const std::string kept = old ? old : "";
  const std::pair<const char*, int> cases[] = {
      {nullptr, 30000}, {"5", 5000},   {"0.25", 250},  {"86399", 86399000}, {"86400", 30000},
      {"0", 30000},     {"-1", 30000}, {"abc", 30000}, {"", 30000},
  };
  for (const auto& [value, ms] : cases) {
    if (value)
      ::setenv("FORMSMITH_PRINTER_TIMEOUT", value, 1);
    else
      ::unsetenv("FORMSMITH_PRINTER_TIMEOUT");
    EXPECT_EQ(printerTimeoutMs(), ms) << (value ? value : "unset");
  }
  if (old)
    ::setenv("FORMSMITH_PRINTER_TIMEOUT", kept.c_str(), 1);
  else
    ::unsetenv("FORMSMITH_PRINTER_TIMEOUT");
}

// A pipe to the printer holds one page, as a printer's own buffer would.
TEST(PrinterPort, APipeHoldsOnePage) {
  TempDir d;
  ASSERT_EQ(mkfifo((d / "fifo").c_str(), 0600), 0);
  const int reader = ::open((d / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto p = printerTo((d / "fifo").string(), 1000);
  p->open();
  EXPECT_EQ(::fcntl(reader, F_GETPIPE_SZ), 4096);
  EXPECT_FALSE(p->takesAtOnce());
  p->close();
  ::close(reader);
  auto file = printerTo((d / "LPT1.PRN").string());
  file->open();
  EXPECT_TRUE(file->takesAtOnce());
  file->close();
}

// Started with SIGCHLD ignored, the program still learns how its command ended.
TEST(PrinterPort, ACommandThatFailsIsSeenEvenWithChildSignalsIgnored) {
  InTempDir here;
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGCHLD, &ignore, &before);
  auto p = printerTo("|cat >/dev/null; exit 1", 10000);
  const int error = errorOf([&] {
    p->open();
    p->write("job");
    p->close();
  });
  sigaction(SIGCHLD, &before, nullptr);
  EXPECT_EQ(error, dos::kDeviceFault);
}

TEST(PrinterPort, ACommandThatDoesNotFinishIsKilledAtClose) {
  InTempDir here;
  auto p = printerTo("|cat >/dev/null; sleep 30", 200);
  p->open();
  p->write("job");
  EXPECT_EQ(errorOf([&] { p->close(); }), dos::kDeviceTimeout);
}

TEST(PrinterPort, TheCommandsOutputGoesToTheLogNotTheScreen) {
  InTempDir here;
  auto p = printerTo("|echo request id is 7; cat >/dev/null; echo oops >&2", 2000);
  p->open();
  p->write("job");
  p->close();
  EXPECT_EQ(here.d.read(kPrinterLogName), "request id is 7\noops\n");
}

// What a spooler says of each job is given back, its request id found in it.
TEST(PrinterPort, TheCommandsOutputOfEachJobIsGivenBack) {
  InTempDir here;
  here.d.write(kPrinterLogName, "request id is OLD-1 (1 file(s))\n");
  auto p = printerTo("|cat >/dev/null; echo \"request id is Q-$(cat n) (1 file(s))\"", 2000);
  for (const char* n : {"12", "13"}) {
    here.d.write("n", n);
    p->open();
    p->write("job");
    p->close();
    EXPECT_EQ(p->jobOutput(), "request id is Q-" + std::string(n) + " (1 file(s))\n");
  }
  EXPECT_FALSE(p->isPreview());
  EXPECT_EQ(p->destination().rfind("command cat >/dev/null", 0), 0u);
  const struct {
    const char* output;
    const char* id;
  } cases[] = {
      {"request id is Q-12 (1 file(s))\n", "Q-12"},
      {"lp: warning\nrequest id is laser-7\n", "laser-7"},
      {"request id is X-1\nrequest id is X-2", "X-2"},
      {"lp: The printer or class does not exist.\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(spoolerRequestId(c.output), c.id) << c.output;
  auto file = printerTo((here.d / "out.prn").string());
  file->open();
  file->close();
  EXPECT_EQ(file->destination(), "file " + (here.d / "out.prn").string());
  EXPECT_EQ(file->jobOutput(), "");
}

// The log keeps its last 1 MiB, from a line start, however long it grew.
TEST(PrinterPort, TheLogKeepsItsLastMegabyte) {
  InTempDir here;
  std::string old;
  for (int n = 0; old.size() < 3 * kPrinterLogMost; ++n) old += "request id is " + std::to_string(n) + "\n";
  here.d.write(kPrinterLogName, old);
  auto p = printerTo("|cat >/dev/null; echo last job", 2000);
  p->open();
  p->write("job");
  p->close();
  const std::string log = here.d.read(kPrinterLogName);
  EXPECT_LE(log.size(), kPrinterLogMost + 9);
  EXPECT_GT(log.size(), kPrinterLogMost - 100);
  EXPECT_EQ(log.rfind("request id is ", 0), 0u);  // starts at a line
  EXPECT_EQ(log.substr(log.size() - 9), "last job\n");
  EXPECT_EQ(log.substr(0, log.size() - 9), old.substr(old.size() - (log.size() - 9)));
}

}  // namespace
}  // namespace formsmith::testing
