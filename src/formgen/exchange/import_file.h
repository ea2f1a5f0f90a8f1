#pragma once
// The file an import reads, opened and looked at before the data disk is: only
// a regular file of at most kMostBytes is read, so that a pipe without a writer,
// a device or a directory is refused at once, and no file can hold the import
// (and the data disk's lock) for ever or fill the memory.
#include <cstdint>
#include <filesystem>
#include <string>

#include "formgen/exchange/csv.h"

namespace formsmith {

class ImportFile {
 public:
  static constexpr int64_t kMostBytes = int64_t{64} << 20;

  // Throws ImportError (line 0) saying in plain words why the file cannot be read.
  explicit ImportFile(const std::filesystem::path& path);
  ~ImportFile();
  ImportFile(const ImportFile&) = delete;
  ImportFile& operator=(const ImportFile&) = delete;

  const std::string& name() const { return name_; }
  // Its bytes, read as they are wanted; past kMostBytes the reading is refused.
  csv::Reader::Source source();

 private:
  std::string name_;
  int fd_ = -1;
  int64_t read_ = 0;
};

}  // namespace formsmith
