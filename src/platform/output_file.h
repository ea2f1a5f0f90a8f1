#pragma once
// The one way a command-line job writes a file it was told to write.
//
// The name is looked at before any work: a symbolic link is followed to what it
// names (a link that names nothing yet stands for that name), then
//   - a regular file, or a name that does not exist yet, is written under a
//     temporary name beside it ("<name>.NEW.<six letters or digits>") and renamed
//     over it by commit(): whole or not at all, the earlier file kept until then;
//   - a character device or a FIFO (/dev/null, /dev/stdout, a named pipe,
//     /proc/self/fd/N) is written in place and never replaced;
//   - a directory, a socket, a block device or a name whose directory cannot be
//     reached is refused (OutputRefused) before anything is written.
// While a temporary file stands, SIGINT, SIGTERM and SIGHUP (where nobody else
// catches them) remove it and end the process with 128 + the signal's number.
// The temporary file is locked by its writer, so that sweepStaleTemporaries can
// tell one a killed job left from one being written; every OutputFile of a
// regular file sweeps its directory first.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/drives.h"

namespace formsmith::hostfs {

// A name that cannot be written at all; what() says why in plain words ("it is a
// directory").
struct OutputRefused : PlainError {
  explicit OutputRefused(const std::string& why) : PlainError(dos::kBadFileName, why) {}
};

// Why a name cannot be written at all (a directory, a socket, a block device),
// looked at without opening it; nothing when it can be tried.
std::optional<std::string> refusedOutput(const std::filesystem::path& name);

class OutputFile {
 public:
  // Throws OutputRefused, or a DosError (with the system's errno) when the file
  // or its temporary one cannot be opened. The hook is the fault-injection seam
  // of TempFile (kWrite before the temporary file is made and before each write,
  // kSync before the sync, kRename before the rename).
  explicit OutputFile(const std::filesystem::path& name, std::function<void(FileOp)> hook = {});
  ~OutputFile();  // not committed: the temporary file is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Buffered; DosError when the bytes cannot be written.
  void write(std::string_view bytes);
  // Everything written out and synced, then a regular file renamed over its
  // name; a device or FIFO closed. DosError on failure (the earlier file stays).
  void commit();
  // For a regular file: the same, but renamed to `to` only when nothing has that
  // name; a DosError with systemError EEXIST when something has.
  void commitAsNew(const std::filesystem::path& to);

  // For a caller that puts several files in place as one set: everything
  // written out and synced (a device or FIFO closed), the temporary file left
  // standing under temporary() for the caller to rename. Once the caller has
  // renamed it away, forgetTemporary(); what still stands there goes with this.
  void finishTemporary();
  const std::filesystem::path& temporary() const { return temp_; }
  void forgetTemporary();

  // Written in place (a device or a FIFO) rather than replaced.
  bool inPlace() const { return temp_.empty(); }
  // The name written: the link followed to its end.
  const std::filesystem::path& target() const { return target_; }
  // The open file, for a caller that must look at it (isatty).
  int fd() const { return fd_; }

 private:
  void flush();
  void finish();
  [[noreturn]] void fail(int err);

  std::filesystem::path target_, temp_;
  std::function<void(FileOp)> hook_;
  std::string buffer_;
  int fd_ = -1;
  int slot_ = -1;  // in the list of temporary files a stop signal removes
};

// Removes from `dir` the temporary files of OutputFile and TempFile
// ("<name>.NEW.<six letters or digits>", regular files) that no live process
// holds locked and that were last written before `before`: those a killed job
// left. Nothing else is ever removed; a directory that cannot be read is left.
void sweepStaleTemporaries(const std::filesystem::path& dir, time_t before);

}  // namespace formsmith::hostfs
