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

pid_t startFormgen(const TempDir& dir, const std::string& script) {
  std::string drive = "FORMSMITH_DRIVE_C=" + dir.path().string();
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
  for (int i = 1; i <= s.employerCount; ++i) names.push_back(trimField(store.readEmployer(i).raw(0, 30)));
  return names;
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
    std::ofstream script(dir / "keys.txt");
    script << "F1\n";
    for (size_t i = done; i < series.size(); ++i) script << '"' << series[i] << "\nF1\n";
    script << "Esc\nQ\n";
    script.close();
    pid_t pid = startFormgen(dir, (dir / "keys.txt").string());
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 15000)(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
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

}  // namespace
}  // namespace formsmith::testing
