#pragma once
// Whole files by host path (GEN.DAT lives in the current directory, not on a drive).
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/drives.h"

namespace formsmith::hostfs {

// The whole file; DosError 53 when missing, another number when unreadable.
std::string readAll(const std::filesystem::path& p);

// A file read from its start a piece at a time, so a large one needs no room
// of its own size; DosError as readAll.
class FileReader {
 public:
  explicit FileReader(const std::filesystem::path& p);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  // Its length when it was opened.
  size_t size() const { return size_; }
  // Up to n bytes more; 0 at the end.
  size_t read(char* to, size_t n);
  // Reading goes on from byte `at` (0: from the start again), of the same file
  // whatever was renamed over its name since.
  void seek(size_t at) { at_ = at; }

 private:
  std::string where_;
  int fd_ = -1;
  size_t size_ = 0, at_ = 0;
};

// A new file beside a target, named "<target>.NEW.<six letters or digits>" and
// created with O_CREAT|O_EXCL|O_NOFOLLOW, so nothing planted under a name of
// ours (a link above all) is ever opened or followed. Removed again unless it was
// renamed into place or kept. The hook is the fault-injection seam: kWrite before
// it is created, kSync before it is synced, kRename before a rename.
class TempFile {
 public:
  TempFile(const std::filesystem::path& target, std::function<void(FileOp)> hook = {});
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(std::string_view bytes);
  // Syncs and closes it.
  void finish();
  // Renames it over `to`.
  void renameOver(const std::filesystem::path& to);
  // Renames it to `to` only when nothing has that name (DosError 57 otherwise).
  void renameToNew(const std::filesystem::path& to);
  // Leaves it on the disk (a journal names it).
  void keep() { path_.clear(); }

 private:
  [[noreturn]] void fail(int err);
  std::filesystem::path path_;
  std::function<void(FileOp)> hook_;
  int fd_ = -1;
};

// Whether a file name is one TempFile makes for the target name `base`.
bool isTempNameOf(std::string_view name, std::string_view base);
// Whether a file name is one TempFile makes for any target name.
bool isTempName(std::string_view name);

// Creates the next free "<target>.NEW.<six letters or digits>" with
// O_CREAT|O_EXCL|O_NOFOLLOW and the mode given (less the umask); its descriptor,
// the name made into `made`. DosError when it cannot.
int createTempBeside(const std::filesystem::path& target, std::filesystem::path& made, mode_t mode = 0644);

// Writes a sibling, syncs it and renames it over the file: a crash leaves the old
// or the new content, never a torn one.
void replace(const std::filesystem::path& p, std::string_view content, const std::function<void(FileOp)>& hook = {});

}  // namespace formsmith::hostfs
