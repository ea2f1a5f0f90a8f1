#pragma once
// A fresh directory of a benchmark's own under the temporary directory, and the
// data disks the benchmarks read: records as the screens leave them, written
// straight into files named from the catalogue.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "formgen/store/file_names.h"
#include "formgen/store/record_layouts.h"
#include "formgen/store/record_store.h"
#include "platform/drives.h"
#include "settings/shared_settings.h"

inline std::filesystem::path makeDir(const char* tag) {
  auto p =
      std::filesystem::temp_directory_path() / (std::string("formsmith-bench-") + tag + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

// Every drive letter on one directory, and the default settings with the data on
// drive C.
struct BenchDisk {
  explicit BenchDisk(const std::filesystem::path& dir) {
    for (char d = 'A'; d <= 'D'; ++d) drives.map(d, dir);
    formsmith::applyDefaults(settings);
    settings.dataDrive = "C";
  }
  formsmith::Drives drives;
  formsmith::SharedSettings settings;
};

// An employer as the employer information screen saves one: the texts given,
// every other text blank, the tax withheld by a third party 0.00, and a
// Recipient Index File of its own, ER<number>.
struct BenchEmployer {
  std::string_view name = {}, street = {}, city = {}, fedId = {}, stateId = {}, control = {};
  int number = 1;
  int recipients = 0;
};

inline formsmith::Record employerRecord(const BenchEmployer& e) {
  using namespace formsmith;
  Record r(kEmployerLayout.length);
  for (const Field& f : kEmployerLayout.fields)
    if (f.encoding != Encoding::kInteger)
      r.setText(f, f.isAmount() ? std::string(static_cast<size_t>(f.length) - 4, ' ') + "0.00" : "");
  r.setText(employer::kName, e.name);
  r.setText(employer::kStreet, e.street);
  r.setText(employer::kCityStateZip, e.city);
  r.setText(employer::kFedId, e.fedId);
  r.setText(employer::kStateId, e.stateId);
  r.setText(employer::kControlNumber, e.control);
  r.setText(employer::kRecipientFileName, recipientFileName(e.number));
  r.setInteger(employer::kRecipientCount, static_cast<int16_t>(e.recipients));
  return r;
}

// The record files of a data disk in a directory, written whole, or record by
// record through open() where a disk is large: a benchmark that holds a whole
// disk in memory would count it in the memory of the programs it starts.
struct BenchFiles {
  std::filesystem::path dir;

  std::ofstream open(std::string_view name) const { return std::ofstream(dir / std::string(name), std::ios::binary); }
  void write(std::string_view name, std::string_view bytes) const { open(name) << bytes; }
  // The Employer File with these records, and the Employer Count of them.
  void employers(std::string_view records, int count) const {
    write(formsmith::kEmployerLayout.fileName, records);
    employerCount(count);
  }
  void employerCount(int count) const { write(formsmith::kEmployerCountName, formsmith::employerCountText(count)); }
  // The Recipient Index File ER<number>.90.
  void recipientIndex(int number, std::string_view records) const { write(recipientIndexName(number), records); }
  void forms(int formType, std::string_view records) const { write(formsmith::formLayout(formType).fileName, records); }

  static std::string recipientIndexName(int number) {
    return formsmith::recipientIndexFileName(formsmith::recipientFileName(number));
  }
};

extern char** environ;

// A whole process measured: its wall time, its peak resident memory and its exit.
inline constexpr int kRuns = 5;
struct Run {
  double ms;
  double peakMb;
  int status;
};

// One process: argv[0] found on PATH, the data drive C mapped to `drive`,
// standard output to `output` (or /dev/null).
inline Run runProcess(const std::vector<std::string>& args, const std::filesystem::path& drive,
                      const std::filesystem::path& cwd, const std::filesystem::path& output = "/dev/null") {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::string mapping = "FORMSMITH_DRIVE_C=" + drive.string();
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(mapping.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
  pid_t pid = -1;
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return {0, 0, -1};
  int status = 0;
  struct rusage ru {};
  wait4(pid, &status, 0, &ru);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return {ms, ru.ru_maxrss / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The median time (and the peak of the median run) of kRuns runs, each after
// prepare().
template <typename Prepare, typename Once>
inline Run median(Prepare prepare, Once once) {
  std::vector<Run> runs;
  for (int i = 0; i < kRuns; ++i) {
    prepare();
    runs.push_back(once());
  }
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.ms < b.ms; });
  return runs[runs.size() / 2];
}

// The record files (*.90) of a data disk, after `program` as its arguments; their
// size in MB added to `mb`.
inline std::vector<std::string> withRecordFiles(const std::string& program, const std::filesystem::path& disk,
                                                double& mb) {
  std::vector<std::string> args = {program};
  for (const auto& f : std::filesystem::directory_iterator(disk))
    if (f.path().extension() == ".90") {
      args.push_back(f.path().string());
      mb += static_cast<double>(f.file_size()) / (1 << 20);
    }
  return args;
}
