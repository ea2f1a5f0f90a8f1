#pragma once
// A fresh directory of a benchmark's own under the temporary directory, and a
// data disk on it.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/drives.h"
#include "settings/shared_settings.h"

inline std::filesystem::path makeDir(const char* tag) {
  auto p = std::filesystem::temp_directory_path() /
           (std::string("formsmith-bench-") + tag + "-" + std::to_string(getpid()));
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
