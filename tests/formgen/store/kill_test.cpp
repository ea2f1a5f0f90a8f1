// The real formgen killed at random moments of a long series of insertions: after
// every restart the data disk holds exactly the employers whose saves completed,
// each once, in name order, with EMPDAT.90 counting them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "formgen/store/record_store.h"
#include "support/formgen_harness.h"

extern char** environ;

namespace formsmith::testing {
namespace {

const std::string kFormgen = std::string(FORMSMITH_BUILD_DIR) + "/formgen";

pid_t startFormgen(const TempDir& dir, const std::string& script, const std::filesystem::path& disk = {}) {
  std::string drive = "FORMSMITH_DRIVE_C=" + (disk.empty() ? dir.path() : disk).string();
  std::string settings = "--settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,";
  std::string scriptArg = "--script=" + script;
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(drive.data());
  env.push_back(nullptr);
  const char* argv[] = {kFormgen.c_str(), settings.c_str(), scriptArg.c_str(), nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&fa, dir.path().c_str());
  pid_t pid = -1;
  int rc = posix_spawn(&pid, kFormgen.c_str(), &fa, nullptr, const_cast<char**>(argv), env.data());
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

// What the next start sees: the live names in record order.
std::vector<std::string> liveNames(const TempDir& dir) {
  Drives drives;
  drives.map('C', dir.path());
  SharedSettings s;
  s.dataDrive = "C";
  RecordStore store(drives, s);
  store.recover();
  try {
    store.readEmployerCount();
  } catch (const DosError& e) {
    if (e.number != dos::kFileNotFound) throw;  // killed before its first start finished
    s.employerCount = 0;
  }
  store.openRecordFiles();
  std::vector<std::string> names;
  for (int i = 1; i <= s.employerCount; ++i) names.push_back(trimField(store.readEmployer(i).bytes().substr(0, 30)));
  return names;
}

// Starts formgen on an Add Chain of the names (each typed and saved with F1) and
// kills it after a random moment of at least minMicros.
bool killDuringChain(const TempDir& dir, const std::vector<std::string>& names, int minMicros, std::mt19937& rng,
                     int& status) {
  std::ofstream script(dir / "keys.txt");
  script << "F1\n";
  for (const std::string& n : names) script << '"' << n << "\nF1\n";
  script << "Esc\nQ\n";
  script.close();
  pid_t pid = startFormgen(dir, (dir / "keys.txt").string());
  if (pid <= 0) return false;
  std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(minMicros, 15000)(rng)));
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return true;
}

TEST(KilledFormgen, LosesNoEmployerAndDoublesNone) {
  TempDir dir;
  // Names in a scrambled order, so most insertions move records.
  std::vector<std::string> series;
  std::mt19937 rng(1990);
  for (int i = 0; i < 120; ++i) series.push_back("E" + std::to_string(100000 + (i * 7919) % 99991));
  size_t done = 0;
  int kills = 0;
  for (int round = 0; round < 40 && done < series.size(); ++round) {
    // The rest of the series as one Add Chain: each name, F1 to save.
    int status = 0;
    ASSERT_TRUE(killDuringChain(dir, {series.begin() + static_cast<long>(done), series.end()}, 500, rng, status));
    if (WIFSIGNALED(status)) ++kills;

    auto live = liveNames(dir);
    std::set<std::string> unique(live.begin(), live.end());
    ASSERT_EQ(unique.size(), live.size()) << "an employer appears twice after round " << round;
    ASSERT_TRUE(std::is_sorted(live.begin(), live.end())) << "round " << round;
    // Exactly a prefix of the series: everything saved before stays, nothing else.
    ASSERT_GE(live.size(), done) << "an employer was lost in round " << round;
    ASSERT_LE(live.size(), series.size());
    std::vector<std::string> expected(series.begin(), series.begin() + static_cast<long>(live.size()));
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(live, expected) << "round " << round;
    done = live.size();
  }
  EXPECT_GT(kills, 0);
  RecordProperty("rounds_with_kill", kills);
  std::printf("killed %d times; %zu of %zu employers saved\n", kills, done, series.size());
}

// Two real formgen on one data directory, the second through a link to it: the
// second is refused (it leaves with Esc, status 3) and every employer the first
// adds is there once.
TEST(TwoFormgens, TheSecondOnOneDiskIsRefusedAndNothingIsLost) {
  TempDir dir;
  const int count = 100;
  {
    std::ofstream a(dir / "a.txt");
    a << "F1\n";
    for (int i = 0; i < count; ++i) a << "\"A" << 10000 + i << "\nF1\n";
    a << "Esc\nQ\n";
    // A full Add Chain if it ever got in; on the lock message only Esc counts.
    std::ofstream(dir / "b.txt") << "F1\n\"BINTRUDER\nF1\nEnter\nEsc\nQ\n";
  }
  const auto link = dir / "same-disk";
  std::filesystem::create_directory_symlink(dir.path(), link);
  pid_t first = startFormgen(dir, (dir / "a.txt").string());
  ASSERT_GT(first, 0);
  // The first has the disk once it has saved something.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (parseEmployerCount(dir.read("EMPDAT.90")) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(first, SIGKILL);
      waitpid(first, nullptr, 0);
      FAIL() << "the first formgen saved nothing in 30 s";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  int firstStatus = 0;
  if (waitpid(first, &firstStatus, WNOHANG) != 0) GTEST_SKIP() << "the first formgen ended before the second started";
  pid_t second = startFormgen(dir, (dir / "b.txt").string(), link);
  ASSERT_GT(second, 0);
  int status = 0;
  waitpid(second, &status, 0);
  waitpid(first, &firstStatus, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  ASSERT_TRUE(WIFEXITED(firstStatus));
  EXPECT_EQ(WEXITSTATUS(firstStatus), 0);
  std::vector<std::string> expected;
  for (int i = 0; i < count; ++i) expected.push_back("A" + std::to_string(10000 + i));
  EXPECT_EQ(liveNames(dir), expected);
}

}  // namespace
}  // namespace formsmith::testing
