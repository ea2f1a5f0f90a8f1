#pragma once
// What the entries share: the invariant check and a scratch data directory.
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_entries.h"
#include "settings/shared_settings.h"

#define FUZZ_CHECK(cond) ((cond) ? void() : ::formsmith::fuzz::broken(#cond, __FILE__, __LINE__))

namespace formsmith::fuzz {

[[noreturn]] void broken(const char* what, const char* file, int line);

inline std::string bytesOf(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// One directory for the whole process, emptied before each input: a fresh
// directory per input would cost more than the run it serves. It lies in memory
// (/dev/shm) where the machine has that.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  const std::filesystem::path& path() const { return path_; }
  void clear();
  void write(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// The defaults on a colour display, with the data and the programs on drive C.
SharedSettings settingsOnC();

// Whether a file name is one a data directory may hold after the program ran on it.
bool isDataDiskName(const std::string& name);

}  // namespace formsmith::fuzz
