#pragma once
// Drive letters A-D mapped to directories, and the file operations the programs
// make on them: record files, whole files replaced at once, the drive's lock.
// Every failure throws DosError.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace formsmith {

// A seam for fault injection: called before every operation that changes a file,
// with the operation and the file's DOS name. It may throw (a DosError, or anything
// else to stand for the process being killed).
enum class FileOp { kWrite, kSync, kRename, kRemove, kCreate };
using FaultHook = std::function<void(FileOp, const std::string& dosName)>;

class Drives {
 public:
  // Directories from FORMSMITH_DRIVE_A..D; an unset letter is the current directory.
  static Drives fromEnvironment();
  Drives() = default;
  void map(char letter, std::filesystem::path dir);

  // The directory a drive letter (A-D) stands for, without looking at it: the
  // mapped one or the current directory.
  std::filesystem::path mappedDirectory(char letter) const;
  // The same as the operator is shown it: absolute and normalised, without a
  // trailing "/" (as given when it cannot be made absolute).
  std::string shownDirectory(char letter) const;
  // The directory of a drive; DosError 71 when the letter is not A-D or its
  // directory is missing or unreadable (no disk in the drive).
  std::filesystem::path directory(char letter) const;
  // The path of a plain DOS file name (no drive, no directory) on a drive. A name
  // that is not a plain 8.3-style name throws DosError 64, so a name read from a
  // data disk can never reach outside the drive's directory.
  std::filesystem::path path(char letter, std::string_view dosName) const;
  // The same without looking at the directory, for a caller that reports a
  // missing one itself when the file will not open.
  std::string pathWithoutLooking(char letter, std::string_view dosName) const;
  static bool isPlainName(std::string_view dosName);

  void setFaultHook(FaultHook hook) { hook_ = std::move(hook); }
  void fault(FileOp op, const std::string& dosName) const {
    if (hook_) hook_(op, dosName);
  }

 private:
  std::map<char, std::filesystem::path> dirs_;
  FaultHook hook_;
};

// A random-access file of bytes, opened (and created when missing) for reading and
// writing. Reads past the end give zero bytes. A file that cannot be written (a
// read-only or full disk, or a name that is a symbolic link: record files are
// never written through a link) is opened for reading only, and a missing one
// that cannot be created reads as empty; writing either throws the reason
// (DosError 70 for a link).
class DosFile {
 public:
  // With createMissing false a missing file is not created: DosError 53.
  DosFile(const Drives& drives, char letter, std::string dosName, bool createMissing = true);
  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  const std::string& name() const { return name_; }
  int64_t length() const;
  // Reads n bytes at offset; what lies past the end reads as zero bytes.
  std::string read(int64_t offset, size_t n) const;
  // The same into n bytes at `to`.
  void readInto(int64_t offset, char* to, size_t n) const;
  void write(int64_t offset, std::string_view bytes);
  // Throws what a write would throw, without writing.
  void checkWritable() const;
  void sync();
  // Closes and opens again (after the file was replaced by a rename).
  void reopen();

 private:
  void open();
  const Drives& drives_;
  char letter_;
  std::string name_;
  std::string path_;
  int fd_ = -1;
  int writeError_ = 0;  // the DOS number a write gets, 0 when it may write
  int writeErrno_ = 0;  // and the system's reason for it
  bool createMissing_;
};

namespace hostfs {
class TempFile;
}

// Whole-file operations on a drive.
namespace dosfs {
bool exists(const Drives& d, char letter, std::string_view name);
// The whole file; DosError 53 when it does not exist.
std::string readAll(const Drives& d, char letter, std::string_view name);
// Replaces the file's content atomically (a sibling written, synced and renamed
// over it), so a crash leaves either the old or the new content.
void replace(const Drives& d, char letter, std::string_view name, std::string_view content);
// The same with the content written piece by piece, so a large file never
// stands whole in memory: nothing changes on the disk until commit(), and a
// replacement dropped without it leaves the old file and no sibling.
class Replacement {
 public:
  Replacement(const Drives& d, char letter, std::string_view name);
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  void write(std::string_view bytes);
  void commit();

 private:
  const Drives& drives_;
  char letter_;
  std::string name_;
  std::unique_ptr<hostfs::TempFile> file_;
};
void rename(const Drives& d, char letter, std::string_view from, std::string_view to);
void remove(const Drives& d, char letter, std::string_view name);
void syncDirectory(const Drives& d, char letter);
// DosError 70 when the name is a symbolic link: a record file is never replaced
// or written through one.
void refuseLink(const Drives& d, char letter, std::string_view name);
}  // namespace dosfs

// One writer per data disk: an exclusive flock on FORMSMTH.LCK in the drive's
// directory, held until released or the process ends (the kernel drops it then,
// so a crash never leaves a disk locked). Two paths to one directory lock the
// same file. Where the file cannot be made (a read-only disk) the directory
// itself is locked. It also remembers which directory it locked, by device and
// inode, so a directory put in its place is noticed.
inline constexpr const char* kLockName = "FORMSMTH.LCK";

class DriveLock {
 public:
  DriveLock() = default;
  ~DriveLock() { release(); }
  DriveLock(const DriveLock&) = delete;
  DriveLock& operator=(const DriveLock&) = delete;

  // False when another process holds the drive; DosError when the directory
  // cannot be opened. A holder that only reads (markRun false) leaves the lock
  // file as it is, its time included, and makes none where there is none (the
  // directory itself is locked then).
  bool acquire(const Drives& d, char letter, bool markRun = true);
  void release();
  bool held() const { return fd_ >= 0; }
  // Whether the process that held the drive before may have ended without
  // releasing it (killed, or a disk where this cannot be told), so that files
  // it was writing may still stand.
  bool previousHolderMayHaveCrashed() const { return uncleanEnd_; }
  // Whether the drive's directory is still the one locked.
  bool sameDirectory(const Drives& d, char letter) const;

 private:
  int fd_ = -1;
  bool writable_ = false, uncleanEnd_ = true;
  uint64_t device_ = 0, inode_ = 0;
};

}  // namespace formsmith
