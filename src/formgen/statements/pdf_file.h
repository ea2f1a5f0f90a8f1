#pragma once
// The PDF file of a command that draws from the data disk (the statements, the
// corrections), and what its failures are told as.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/host_files.h"

namespace formsmith {

// A failure writing the PDF, told apart from one reading the data disk.
struct OutputError {
  int number;
};

// The PDF put in place whole: written as it is drawn into a new file beside the
// target, which is made only once there is something to write, then renamed over
// the target (a link there is replaced, never followed). Until then the target
// stays as it was, and a run that fails leaves nothing behind.
class OutputFile {
 public:
  explicit OutputFile(std::filesystem::path path) : path_(std::move(path)) {}

  void write(std::string_view bytes);
  void commit();

 private:
  static constexpr size_t kChunk = size_t{1} << 20;
  void flush();

  std::filesystem::path path_;
  std::optional<hostfs::TempFile> tmp_;
  std::string buffer_;
};

class RecordStore;
struct SharedSettings;

// Opens the data disk for a command that draws from it: its lock taken as the
// screens take it (toWrite false: to read, the lock file left as it is) and
// held until the store goes; an unfinished change finished; the Employer Count
// into the settings, 0 when EMPDAT.90 is missing.
void openToDraw(RecordStore& store, SharedSettings& settings, bool toWrite, std::ostream& err);

// Runs `run`, which reads the data disk and writes `file` with what is `drawn`
// ("the statements"); its exit status, or
// 1 with the reason on err when the disk cannot be read or the file written.
int toldFailures(const std::string& file, std::string_view drawn, std::ostream& err, const std::function<int()>& run);

}  // namespace formsmith
