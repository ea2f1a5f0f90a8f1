// The one output routine: what each kind of name is afterwards and what a reader
// of it got, for the three jobs that write through it (formgen --statements,
// formgen --export, prnview), and the routine's own promises: a stop signal
// leaves no temporary file, and the next job sweeps one a kill left.
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "prnview/prnview_support.h"
#include "support/statements_disk.h"
#include "support/temp_dir.h"

namespace formsmith::testing {
namespace {

namespace fs = std::filesystem;

const std::string kBuild = FORMSMITH_BUILD_DIR;

// The names left in a directory that are temporary files of ours.
int temporariesIn(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().filename().string().find(".NEW.") != std::string::npos) ++n;
  return n;
}

enum class Kind { kNew, kFile, kLinkToFile, kLinkToFifo, kFifo, kNullNode, kDirectory, kReadOnlyDirectory };

struct Target {
  Kind kind;
  const char* name;
};
constexpr Target kTargets[] = {
    {Kind::kNew, "a new name"},
    {Kind::kFile, "a regular file"},
    {Kind::kLinkToFile, "a link to a file"},
    {Kind::kLinkToFifo, "a link to a FIFO with a reader"},
    {Kind::kFifo, "a FIFO with a reader"},
    {Kind::kNullNode, "a /dev/null node"},
    {Kind::kDirectory, "a directory"},
    {Kind::kReadOnlyDirectory, "a new name in a read-only directory"},
};

// One job writing to the name `target` (a path in `dir`): the shell words.
struct Job {
  const char* name;
  // The command, given the target's path; what a reader of a good output begins with.
  std::string (*command)(const TempDir& data, const std::string& target);
  const char* begins;
  bool namesDirectory;  // the export is given the directory the target is in
};

std::string statements(const TempDir& data, const std::string& target) {
  return "FORMSMITH_DRIVE_A='" + data.path().string() + "' '" + kBuild + "/formgen' --statements '" + target + "'";
}
std::string exportTo(const TempDir& data, const std::string& target) {
  return "FORMSMITH_DRIVE_A='" + data.path().string() + "' '" + kBuild + "/formgen' --export '" +
         fs::path(target).parent_path().string() + "'";
}
std::string preview(const TempDir&, const std::string& target) {
  return "printf 'PREVIEW\\r\\n' | '" + kBuild + "/prnview' -o '" + target + "'";
}

constexpr Job kJobs[] = {
    {"statements", statements, "%PDF-", false},
    {"export", exportTo, "name,", true},
    {"prnview", preview, "%PDF-", false},
};

// Made in `dir` as `kind`; the path the job is given. A FIFO's reader copies it
// to got.bin.
std::string make(const TempDir& dir, Kind kind, std::string& reader) {
  const fs::path out = dir / "out";
  fs::create_directories(out);
  const fs::path target = out / "employers.csv";  // the export's first file; a name as good as any
  switch (kind) {
    case Kind::kNew: break;
    case Kind::kFile: dir.write("out/employers.csv", "earlier"); break;
    case Kind::kLinkToFile:
      dir.write("elsewhere", "earlier");
      fs::create_symlink(dir / "elsewhere", target);
      break;
    case Kind::kLinkToFifo:
      EXPECT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
      fs::create_symlink(dir / "pipe", target);
      reader = "cat '" + (dir / "pipe").string() + "' > '" + (dir / "got.bin").string() + "' & ";
      break;
    case Kind::kFifo:
      EXPECT_EQ(::mkfifo(target.c_str(), 0600), 0);
      reader = "cat '" + target.string() + "' > '" + (dir / "got.bin").string() + "' & ";
      break;
    case Kind::kNullNode: EXPECT_EQ(::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); break;
    case Kind::kDirectory: fs::create_directory(target); break;
    case Kind::kReadOnlyDirectory: fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec); break;
  }
  return target.string();
}

TEST(OutputTargets, EachKindOfNameAfterEachJob) {
  TempDir data;
  StatementsDisk(data.path()).write({{"ACME", "ER1", {recipientOf(1)}}});
  const bool root = ::geteuid() == 0;
  for (const Job& job : kJobs) {
    for (const Target& t : kTargets) {
      SCOPED_TRACE(std::string(job.name) + " to " + t.name);
      // Root may write into any directory and make any node.
      if (t.kind == Kind::kReadOnlyDirectory && root) continue;
      if (t.kind == Kind::kNullNode && !root) continue;
      TempDir dir;
      std::string reader;
      const std::string target = make(dir, t.kind, reader);
      const Outcome o = shell(dir, "{ " + reader + job.command(data, target) + "; rc=$?; wait; exit $rc; }");
      fs::permissions(dir / "out", fs::perms::owner_all);
      const fs::path out = dir / "out";
      switch (t.kind) {
        case Kind::kNew:
        case Kind::kFile:
          EXPECT_EQ(o.status, 0) << o.err;
          EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
          EXPECT_EQ(dir.read("out/employers.csv").rfind(job.begins, 0), 0u);
          break;
        case Kind::kLinkToFile:
          EXPECT_EQ(o.status, 0) << o.err;
          EXPECT_TRUE(fs::is_symlink(target));
          EXPECT_EQ(dir.read("elsewhere").rfind(job.begins, 0), 0u);
          break;
        case Kind::kLinkToFifo:
        case Kind::kFifo:
          EXPECT_EQ(o.status, 0) << o.err;
          EXPECT_EQ(fs::is_symlink(target), t.kind == Kind::kLinkToFifo);
          EXPECT_TRUE(fs::is_fifo(target));
          EXPECT_EQ(dir.read("got.bin").rfind(job.begins, 0), 0u);
          break;
        case Kind::kNullNode:
          EXPECT_EQ(o.status, 0) << o.err;
          EXPECT_TRUE(fs::is_character_file(target));
          break;
        case Kind::kDirectory:
          EXPECT_EQ(o.status, 1);
          EXPECT_NE(o.err.find("it is a directory"), std::string::npos) << o.err;
          EXPECT_TRUE(fs::is_empty(target));
          break;
        case Kind::kReadOnlyDirectory:
          EXPECT_EQ(o.status, 1);
          EXPECT_NE(o.err.find("Permission denied"), std::string::npos) << o.err;
          break;
      }
      // A refused name costs no work: nothing else is written beside it.
      if (t.kind == Kind::kDirectory || t.kind == Kind::kReadOnlyDirectory) {
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator{}),
                  t.kind == Kind::kDirectory ? 1 : 0);
      }
      EXPECT_EQ(temporariesIn(dir.path()), 0);
      EXPECT_EQ(o.err.find("DOS error"), std::string::npos) << o.err;
    }
  }
}

// A socket or a block device is refused as a directory is, before anything is
// opened.
TEST(OutputTargets, SocketsAndBlockDevicesAreRefused) {
  EXPECT_EQ(hostfs::refusedOutput("/"), "it is a directory");
  EXPECT_EQ(hostfs::refusedOutput("/dev/null"), std::nullopt);
  for (const char* device : {"/dev/loop0", "/dev/sda", "/dev/vda"})
    if (fs::is_block_file(device)) {
      EXPECT_EQ(hostfs::refusedOutput(device), "it is a block device (a whole disk)");
    }
  TempDir dir;
  const std::string sock = (dir / "sock").string();
  const Outcome made = shell(dir, "python3 -c \"import socket; socket.socket(socket.AF_UNIX).bind('" + sock + "')\"");
  if (made.status == 0) {
    EXPECT_EQ(hostfs::refusedOutput(sock), "it is a socket");
    EXPECT_THROW(hostfs::OutputFile{sock}, hostfs::OutputRefused);
    EXPECT_TRUE(fs::is_socket(sock));
  }
}

// A child process runs `job`, which writes `name` in dir (an earlier file
// there); once its temporary file stands the child gets `signal`. It must end
// with 128 + the signal's number, no temporary file left, the earlier file as it
// was.
void stopWhileWriting(const TempDir& dir, const std::string& name, int signal, const std::function<void()>& job) {
  dir.write(name, "earlier");
  const pid_t child = ::fork();
  if (child == 0) {
    // As a shell starts it, whatever an earlier test of this process left.
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    job();
    ::_exit(127);
  }
  for (int i = 0; i < 5000 && temporariesIn(dir.path()) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(temporariesIn(dir.path()), 1);
  ::kill(child, signal);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
  EXPECT_EQ(temporariesIn(dir.path()), 0);
  EXPECT_TRUE(dir.read(name) == "earlier");
}

// SIGINT, SIGTERM and SIGHUP while a temporary file stands: it is removed and
// the process ends with 128 + the signal's number; the earlier file stays.
TEST(OutputTargets, AStopSignalRemovesTheTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    stopWhileWriting(dir, "out.pdf", signal, [&] {
      hostfs::OutputFile out(dir / "out.pdf");
      out.write(std::string(1 << 20, 'x'));
      for (;;) ::pause();
    });
  }
}

// The same for a real statements run, stopped while it draws.
TEST(OutputTargets, StatementsStoppedLeaveNoTemporaryFile) {
  TempDir data;
  StatementEmployer many{"ACME", "ER1", {}};
  for (int i = 0; i < 4000; ++i) many.recipients.push_back(recipientOf(1));
  StatementsDisk(data.path()).write({many});
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    stopWhileWriting(dir, "s.pdf", signal, [&] {
      ::setenv("FORMSMITH_DRIVE_A", data.path().c_str(), 1);
      const std::string formgen = kBuild + "/formgen", file = (dir / "s.pdf").string();
      ::freopen("/dev/null", "w", stdout);
      ::execl(formgen.c_str(), formgen.c_str(), "--statements", file.c_str(), nullptr);
    });
  }
}

// What a kill left beside a target is removed by the next job writing there,
// unless a live writer holds it or it is newer than this job; nothing else of the
// directory is touched.
TEST(OutputTargets, TheNextJobSweepsWhatAKillLeft) {
  TempDir dir;
  const auto old = [&](const std::string& name) {
    dir.write(name, "left");
    const fs::file_time_type past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(dir / name, past);
  };
  old("statements.pdf.NEW.AB12CD");
  old("employers.csv.NEW.ZZZZZZ");
  old("notes.NEW.txt");      // not our pattern
  old("report.NEW.abcdef");  // lower case: not ours either
  dir.write("fresh.pdf.NEW.QWERTY", "being written");
  old("held.pdf.NEW.HELD00");
  const int held = ::open((dir / "held.pdf.NEW.HELD00").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const pid_t child = ::fork();
  if (child == 0) {  // another process: a live writer's lock is its own
    hostfs::OutputFile out(dir / "new.pdf");
    out.commit();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(held);
  EXPECT_FALSE(dir.exists("statements.pdf.NEW.AB12CD"));
  EXPECT_FALSE(dir.exists("employers.csv.NEW.ZZZZZZ"));
  EXPECT_TRUE(dir.exists("notes.NEW.txt"));
  EXPECT_TRUE(dir.exists("report.NEW.abcdef"));
  EXPECT_TRUE(dir.exists("fresh.pdf.NEW.QWERTY"));
  EXPECT_TRUE(dir.exists("held.pdf.NEW.HELD00"));
  EXPECT_TRUE(dir.exists("new.pdf"));
}

}  // namespace
}  // namespace formsmith::testing
