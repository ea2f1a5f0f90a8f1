/*
 * Maps DOS drive letters to host directories and does the file work beneath them, with failures
 * raised as DosError numbers. A DOS name must pass isPlainName before it is joined to a drive's
 * directory. DosFile keeps one descriptor open for reads and writes at given offsets, while the
 * dosfs functions work on whole files by name and put new content in place by a rename. DriveLock
 * keeps a second run off a directory and tells from a mark in the lock file whether the holder
 * before ended properly.
 */
#include "platform/drives.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/dos_error.h"
#include "platform/host_files.h"

namespace formsmith {

namespace dos {
// Errors not listed fall to kDeviceIoError. ELOOP is one of them, which is why DosFile::open gives
// it a number of its own.
int fromErrno(int err) {
  switch (err) {
    case ENOENT: return kFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return kPermissionDenied;
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
    case ENOTDIR: return kBadFileName;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return kDiskNotReady;
    default: return kDeviceIoError;
  }
}
}  // namespace dos

// The order matters: a kept errno is more exact than the DOS number, which several errors share.
// EROFS, for one, gives the system's own words, not "permission denied". Without either flag
// what() may be just a path, so the text comes from the number.
std::string plainReason(const DosError& e) {
  if (e.systemError != 0) return std::strerror(e.systemError);
  if (e.plainWords) return e.what();
  switch (e.number) {
    case dos::kDiskFull: return "the disk is full";
    case dos::kPermissionDenied: return "permission denied";
    case dos::kDiskNotReady: return "its directory is missing or cannot be read";
    case dos::kFileNotFound: return "a file is missing";
    case dos::kBadFileName: return "a file name on it is damaged";
    case dos::kBadRecordNumber: return "a record number on it is damaged";
    case dos::kDeviceTimeout: return "the device does not answer";
    default: return "input/output error";
  }
}

Drives Drives::fromEnvironment() {
  Drives d;
  for (char letter = 'A'; letter <= 'D'; ++letter) {
    std::string var = std::string("FORMSMITH_DRIVE_") + letter;
    // An unset or empty variable leaves the letter unmapped, and mappedDirectory then answers with
    // the current directory.
    if (const char* v = std::getenv(var.c_str()); v && *v) d.map(letter, v);
  }
  return d;
}

// The letter must be upper case: lookups turn a to d into A to D first and would miss an entry
// stored under a small letter.
void Drives::map(char letter, std::filesystem::path dir) { dirs_[letter] = std::move(dir); }

std::filesystem::path Drives::mappedDirectory(char letter) const {
  if (letter >= 'a' && letter <= 'd') letter = static_cast<char>(letter - 32);
  auto it = dirs_.find(letter);
  return it != dirs_.end() ? it->second : std::filesystem::path(".");
}

std::string Drives::shownDirectory(char letter) const {
  const std::filesystem::path mapped = mappedDirectory(letter);
  std::error_code ec;
  // Works for a directory that does not exist, since nothing is looked up there. An unmapped drive
  // under /home/x becomes "/home/x/.", then "/home/x/" once normalised, and loses the last slash
  // below; the root "/" keeps its own.
  const std::filesystem::path dir = std::filesystem::absolute(mapped, ec);
  std::string shown = ec ? mapped.string() : dir.lexically_normal().string();
  if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  return shown;
}

std::filesystem::path Drives::directory(char letter) const {
  if (letter >= 'a' && letter <= 'd') letter = static_cast<char>(letter - 32);
  if (letter < 'A' || letter > 'D') throw DosError(dos::kDiskNotReady, "no such drive");
  std::filesystem::path dir = mappedDirectory(letter);
  struct stat st {};
  // Both rights are needed: R_OK to list the directory, X_OK to reach the files in it.
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(dir.c_str(), R_OK | X_OK) != 0)
    throw DosError(dos::kDiskNotReady, "drive " + std::string(1, letter) + ": not ready");
  return dir;
}

bool Drives::isPlainName(std::string_view name) {
  // Base of 1-8 and an optional extension of 1-3 characters, from the characters
  // DOS allows; no separators, so the name stays inside the drive's directory.
  auto ok = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '-' || c == '~' || c == '!' || c == '#';
  };
  // Only the first dot splits the name. "A.B.C" gives the extension "B.C", refused for its dot;
  // "." and ".." fail on an empty base, "ABC." on an empty extension.
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > 8) return false;
  if (dot != std::string_view::npos && (ext.empty() || ext.size() > 3)) return false;
  for (char c : base)
    if (!ok(c)) return false;
  for (char c : ext)
    if (!ok(c)) return false;
  return true;
}

std::filesystem::path Drives::path(char letter, std::string_view dosName) const {
  if (!isPlainName(dosName)) throw DosError(dos::kBadFileName, "bad file name");
  return directory(letter) / std::string(dosName);
}

std::string Drives::pathWithoutLooking(char letter, std::string_view dosName) const {
  if (!isPlainName(dosName)) throw DosError(dos::kBadFileName, "bad file name");
  if (letter >= 'a' && letter <= 'd') letter = static_cast<char>(letter - 32);
  const auto it = dirs_.find(letter);
  std::string p = it != dirs_.end() ? it->second.native() : std::string(".");
  if (p.empty() || p.back() != '/') p += '/';
  p += dosName;
  return p;
}

DosFile::DosFile(const Drives& drives, char letter, std::string dosName, bool createMissing)
    : drives_(drives), letter_(letter), name_(std::move(dosName)), createMissing_(createMissing) {
  open();
}

DosFile::~DosFile() {
  if (fd_ >= 0) ::close(fd_);
}

// Tries read-write, then creation if allowed, then read-only. In the last case the error is kept
// in writeError_ and surfaces at the first write, so files on a read-only disk can still be read.
void DosFile::open() {
  // The directory is looked at only when the file does not open: a pass that
  // opens every employer's index file makes one system call for each.
  path_ = drives_.pathWithoutLooking(letter_, name_);
  writeError_ = 0;
  writeErrno_ = 0;
  int fd = ::open(path_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno != ELOOP) {
    const int err = errno;
    drives_.directory(letter_);  // a missing or unreadable one: no disk in the drive
    // The directory check makes system calls of its own, and the next test needs the errno of the
    // failed open.
    errno = err;
  }
  if (fd < 0 && errno == ENOENT) {
    if (!createMissing_) throw DosError(dos::kFileNotFound, path_);
    drives_.fault(FileOp::kCreate, name_);
    fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  }
  if (fd < 0) {
    const int err = errno;
    // ELOOP here means O_NOFOLLOW met a link at the name. Counted as permission denied, it leads
    // to the read-only open below, which does follow links: a linked file can be read but not
    // written.
    const int number = err == ELOOP ? dos::kPermissionDenied : dos::fromErrno(err);
    if (number != dos::kPermissionDenied && number != dos::kDiskFull) throw systemError(err, path_);
    // Readable but not writable: open it for looking. O_NONBLOCK so a link to a
    // pipe cannot hang the opening.
    writeError_ = number;
    writeErrno_ = err;
    fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // ENOENT is accepted: the file could not be created, or the link leads nowhere. fd_ then stays
    // -1, and the file has length 0 and reads as zero bytes.
    if (fd < 0 && errno != ENOENT) throw systemError(errno, path_);
  }
  fd_ = fd;
}

void DosFile::checkWritable() const {
  if (writeError_ == 0) return;
  DosError e(writeError_, path_);
  e.systemError = writeErrno_;
  throw e;
}

void DosFile::reopen() {
  if (fd_ >= 0) ::close(fd_);
  // Cleared before open(), which may throw; the destructor would otherwise close the old number a
  // second time.
  fd_ = -1;
  open();
}

int64_t DosFile::length() const {
  if (fd_ < 0) return 0;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw systemError(errno, path_);
  return st.st_size;
}

std::string DosFile::read(int64_t offset, size_t n) const {
  std::string buf(n, '\0');
  readInto(offset, buf.data(), n);
  return buf;
}

// pread may return fewer bytes than asked, hence the loop. With 128 bytes wanted and 100 left in
// the file, the first call gives 100, the next 0, and the last 28 are zeroed.
void DosFile::readInto(int64_t offset, char* to, size_t n) const {
  size_t got = 0;
  while (fd_ >= 0 && got < n) {
    ssize_t r = ::pread(fd_, to + got, n - got, offset + static_cast<int64_t>(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      throw systemError(errno, path_);
    }
    if (r == 0) break;  // past the end: the rest reads as zero bytes
    got += static_cast<size_t>(r);
  }
  if (got < n) std::memset(to + got, 0, n - got);
}

void DosFile::write(int64_t offset, std::string_view bytes) {
  drives_.fault(FileOp::kWrite, name_);
  // Also covers an fd_ of -1, since open() returns with that only when writeError_ is set.
  checkWritable();
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t r = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<int64_t>(done));
    if (r < 0) {
      if (errno == EINTR) continue;
      throw systemError(errno, path_);
    }
    done += static_cast<size_t>(r);
  }
}

void DosFile::sync() {
  drives_.fault(FileOp::kSync, name_);
  if (writeError_ != 0) return;  // never written
  if (::fsync(fd_) != 0) throw systemError(errno, path_);
}

namespace dosfs {

// A failed lookup counts as absent, but a bad name or a drive that is not ready still throws from
// path().
bool exists(const Drives& d, char letter, std::string_view name) {
  std::error_code ec;
  return std::filesystem::exists(d.path(letter, name), ec);
}

std::string readAll(const Drives& d, char letter, std::string_view name) {
  return hostfs::readAll(d.path(letter, name));
}

// lstat looks at the link itself, not its target. A rename over a link would replace the link and
// leave the target with its old content. A missing file passes.
void refuseLink(const Drives& d, char letter, std::string_view name) {
  auto p = d.path(letter, name);
  struct stat st {};
  if (::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) throw DosError(dos::kPermissionDenied, p.string());
}

void replace(const Drives& d, char letter, std::string_view name, std::string_view content) {
  Replacement r(d, letter, name);
  r.write(content);
  r.commit();
}

Replacement::Replacement(const Drives& d, char letter, std::string_view name)
    : drives_(d), letter_(letter), name_(name) {
  refuseLink(d, letter, name);
  // The callback holds this object's address, so the Replacement must stay where it was built
  // while file_ is in use.
  file_ = std::make_unique<hostfs::TempFile>(d.path(letter, name), [this](FileOp op) { drives_.fault(op, name_); });
}

Replacement::~Replacement() = default;

void Replacement::write(std::string_view bytes) { file_->write(bytes); }

// If finish() throws, the rename is not reached and the old file keeps its name. The directory
// comes last because the rename is a change to the directory.
void Replacement::commit() {
  file_->finish();
  file_->renameOver(drives_.path(letter_, name_));
  syncDirectory(drives_, letter_);
}

// An existing file under the new name is replaced, as POSIX rename does.
void rename(const Drives& d, char letter, std::string_view from, std::string_view to) {
  auto a = d.path(letter, from), b = d.path(letter, to);
  d.fault(FileOp::kRename, std::string(to));
  if (::rename(a.c_str(), b.c_str()) != 0) throw systemError(errno, b.string());
}

void remove(const Drives& d, char letter, std::string_view name) {
  auto p = d.path(letter, name);
  d.fault(FileOp::kRemove, std::string(name));
  // A file already gone counts as removed, so a repeated removal does no harm.
  if (::unlink(p.c_str()) != 0 && errno != ENOENT) throw systemError(errno, p.string());
}

void syncDirectory(const Drives& d, char letter) {
  auto dir = d.directory(letter);
  d.fault(FileOp::kSync, ".");
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw systemError(errno, dir.string());
  ::fsync(fd);  // some file systems refuse to sync a directory; the rename still stands
  ::close(fd);
}

}  // namespace dosfs

// Returns false only when another holder has the lock; a directory that cannot be opened throws.
// Any lock this object held is released first.
bool DriveLock::acquire(const Drives& d, char letter, bool markRun) {
  release();
  auto dir = d.directory(letter);
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) throw systemError(errno, dir.string());
  struct stat st {};
  if (::fstat(dirFd, &st) != 0) {
    int e = errno;
    ::close(dirFd);
    throw systemError(e, dir.string());
  }
  int fd = -1;
  bool created = false;
  if (markRun) {
    fd = ::openat(dirFd, kLockName, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    // Opening first without O_CREAT shows whether the file was there; a file just created is empty
    // too, but says nothing about the run before.
    created = fd < 0 && errno == ENOENT;
    if (created) fd = ::openat(dirFd, kLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  }
  const bool writable = fd >= 0;
  // flock needs no write access, so a read-only descriptor will do, or the directory's own when
  // the lock file cannot be opened.
  if (fd < 0) fd = ::openat(dirFd, kLockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    fd = dirFd;
  } else {
    ::close(dirFd);
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      ::close(fd);
      return false;
    }
    break;  // a file system without locks: work on unlocked rather than not at all
  }
  fd_ = fd;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  // The lock file holds "R" from here until a release empties it: found not
  // empty, the holder before ended without a release (it was killed) and may
  // have left files behind. A disk without the file cannot tell. A holder that
  // only reads opens the file for reading, when it is there at all.
  char mark = 0;
  // The mark must be read before "R" is written below, or this run would find its own. After a
  // killed holder pread returns 1, so true; after a release the file is empty and it returns 0, so
  // false. A read error gives true.
  uncleanEnd_ = created || !writable || ::pread(fd_, &mark, 1, 0) != 0;
  writable_ = writable && markRun;
  if (writable_ && ::pwrite(fd_, "R", 1, 0) != 1) uncleanEnd_ = true;
  return true;
}

void DriveLock::release() {
  if (fd_ >= 0) {
    // Emptied while the lock is still held: after the close another run may take it and write its
    // own mark. A holder that only reads leaves the mark alone.
    if (writable_) (void)::ftruncate(fd_, 0);
    ::close(fd_);
  }
  fd_ = -1;
  writable_ = false;
}

bool DriveLock::sameDirectory(const Drives& d, char letter) const {
  struct stat st {};
  try {
    auto dir = d.directory(letter);
    if (::stat(dir.c_str(), &st) != 0) return false;
  } catch (const DosError&) {
    return false;
  }
  // Device and inode are compared, not paths, so two letters mapped to one directory match even
  // through a link.
  return st.st_dev == device_ && st.st_ino == inode_;
}

}  // namespace formsmith
