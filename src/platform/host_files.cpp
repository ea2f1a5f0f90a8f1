/*
 * Reads whole or partial files and replaces them through a temporary sibling. TempFile carries a
 * replacement through create, write, finish and rename in that order, and a non-empty path_ means
 * it still owns a name to unlink. Failures after creation go through fail(), which removes the
 * sibling before throwing. The name test and the name maker share one mark and suffix length.
 */
#include "platform/host_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "platform/dos_error.h"

namespace formsmith::hostfs {

FileReader::FileReader(const std::filesystem::path& p) : where_(p.string()) {
  fd_ = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw systemError(errno, where_);
  struct stat st {};
  // Anything but a regular file keeps size 0, so the size is a hint and readers must go on to a
  // read of 0.
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = static_cast<size_t>(st.st_size);
}

FileReader::~FileReader() { ::close(fd_); }

size_t FileReader::read(char* to, size_t n) {
  for (;;) {
    // The position is kept in at_ and not in the descriptor, which is why a seek needs no system
    // call.
    const ssize_t r = ::pread(fd_, to, n, static_cast<off_t>(at_));
    if (r >= 0) {
      at_ += static_cast<size_t>(r);
      return static_cast<size_t>(r);
    }
    if (errno != EINTR) throw systemError(errno, where_);
  }
}

std::string readAll(const std::filesystem::path& p) {
  // Read straight into a string as long as the file and a byte more, so a large
  // file is neither copied nor grown on the way; one that grows meanwhile is read
  // to its end all the same.
  FileReader file(p);
  std::string out(file.size() + 1, '\0');
  size_t have = 0;
  for (;;) {
    // A full buffer must grow first: a read of 0 bytes returns 0 and would pass for the end. A
    // 100-byte file gets 101 bytes, so its second read asks for 1, gets 0 and ends without
    // growing.
    if (have == out.size()) out.resize(std::max<size_t>(size_t{1} << 16, out.size() * 2));
    const size_t r = file.read(out.data() + have, out.size() - have);
    if (r == 0) break;
    have += r;
  }
  out.resize(have);
  return out;
}

namespace {

constexpr std::string_view kTempMark = ".NEW.";
constexpr int kTempLetters = 6;

std::string uniqueSuffix() {
  static std::mt19937_64 rng(std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32));
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string s;
  for (int i = 0; i < kTempLetters; ++i) s += kChars[rng() % 36];
  return s;
}

}  // namespace

bool isTempNameOf(std::string_view name, std::string_view base) {
  if (name.size() != base.size() + kTempMark.size() + kTempLetters) return false;
  if (name.substr(0, base.size()) != base || name.substr(base.size(), kTempMark.size()) != kTempMark) return false;
  for (char c : name.substr(base.size() + kTempMark.size()))
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

bool isTempName(std::string_view name) {
  const size_t tail = kTempMark.size() + kTempLetters;
  // The tail is 11 characters, so "GEN.DAT.NEW.ABC123" (18) is tested against the base "GEN.DAT".
  // An empty base is refused.
  return name.size() > tail && isTempNameOf(name, name.substr(0, name.size() - tail));
}

int createTempBeside(const std::filesystem::path& target, std::filesystem::path& made, mode_t mode) {
  for (int attempt = 0;; ++attempt) {
    std::filesystem::path p = target;
    p += std::string(kTempMark) + uniqueSuffix();
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      made = std::move(p);
      return fd;
    }
    // Only a name collision is retried; `made` stays untouched on failure.
    if (errno != EEXIST || attempt > 100) throw systemError(errno, p.string());
  }
}

TempFile::TempFile(const std::filesystem::path& target, std::function<void(FileOp)> hook) : hook_(std::move(hook)) {
  if (hook_) hook_(FileOp::kWrite);
  fd_ = createTempBeside(target, path_);
}

TempFile::~TempFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!path_.empty()) ::unlink(path_.c_str());
}

// Takes the error by value because close and unlink may change errno. Clearing path_ keeps the
// destructor from unlinking again.
void TempFile::fail(int err) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::string where = path_.string();
  ::unlink(path_.c_str());
  path_.clear();
  throw systemError(err, where);
}

void TempFile::write(std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t r = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    // A write may take only part of the bytes; the loop goes on from there.
    done += static_cast<size_t>(r);
  }
}

void TempFile::finish() {
  if (hook_) hook_(FileOp::kSync);
  if (::fsync(fd_) != 0) fail(errno);
  if (::close(fd_) != 0) {
    // The descriptor is given up even when close fails, so fail() must not close it again.
    fd_ = -1;
    fail(errno);
  }
  fd_ = -1;
}

void TempFile::renameOver(const std::filesystem::path& to) {
  if (hook_) hook_(FileOp::kRename);
  if (::rename(path_.c_str(), to.c_str()) != 0) fail(errno);
  // The name now belongs to the target; the destructor must not unlink it.
  path_.clear();
}

void TempFile::renameToNew(const std::filesystem::path& to) {
  if (hook_) hook_(FileOp::kRename);
  int rc = ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without it: a hard link refuses an existing name just as well.
    rc = ::link(path_.c_str(), to.c_str());
    if (rc == 0) {
      ::unlink(path_.c_str());
    } else if (errno == EPERM || errno == EOPNOTSUPP) {
      struct stat st {};
      // lstat also finds a dangling link. rc is still -1 here, so setting errno is enough to reach
      // fail().
      if (::lstat(to.c_str(), &st) == 0)
        errno = EEXIST;
      else
        rc = ::rename(path_.c_str(), to.c_str());
    }
  }
  if (rc != 0) fail(errno);
  path_.clear();
}

void replace(const std::filesystem::path& p, std::string_view content, const std::function<void(FileOp)>& hook) {
  TempFile tmp(p, hook);
  tmp.write(content);
  tmp.finish();
  tmp.renameOver(p);
}

}  // namespace formsmith::hostfs
