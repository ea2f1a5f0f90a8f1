#pragma once
// The files of a directory with their bytes, for comparing a disk before and after.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/drives.h"

namespace formsmith::testing {

using Files = std::map<std::string, std::string>;

// Every file of a directory but the data disk's lock file, which the lock leaves.
inline Files filesIn(const std::filesystem::path& dir) {
  Files files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename() == kLockName) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    files[e.path().filename().string()] = ss.str();
  }
  return files;
}

}  // namespace formsmith::testing
