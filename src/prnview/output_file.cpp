/*
 * Writes bytes to standard output, to a device or FIFO in place, or to a temporary file that takes
 * its final name only on commit(). The constructor chooses among them, and write() then treats
 * them alike. A non-empty temp_ marks a file still to be renamed or removed, and ownFd_ a
 * descriptor that must be closed here. The first failure is kept in error_, and commit() throws it
 * instead of installing a damaged file.
 */
#include "prnview/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace formsmith::prnview {

namespace {

// More jobs than this in one directory are a mistake, not a session.
constexpr int kMostNumbers = 999999;

std::string reason() { return std::strerror(errno); }

}  // namespace

std::string numberedName(std::string_view pattern, int n) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      out += pattern[i];
      continue;
    }
    // A "%" at the very end yields the null character here and is refused like any other stray
    // one.
    char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (next == 'n') {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%03d", n);
      out += digits;
    } else if (next == '%') {
      out += '%';
    } else {
      throw std::invalid_argument("-o " + std::string(pattern) + ": only %n (the job's number) and %% may follow a %");
    }
    ++i;
  }
  return out;
}

OutputFile::OutputFile(const std::string& name) : pattern_(name), name_(name) {
  if (name == "-") {
    fd_ = STDOUT_FILENO;
    name_ = "standard output";
    return;
  }
  name_ = numberedName(name, 1);
  // Two numbers give different names only if a real "%n" is present: "a-%n" differs, while "a%%n"
  // is "a%n" both times.
  numbered_ = name_ != numberedName(name, 2);
  if (numbered_) {
    openReplacement();
    return;
  }
  struct stat st {};
  if (::stat(name_.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    throw std::runtime_error("cannot write " + name_ + ": it is a directory");
  if (::stat(name_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // No O_CREAT: should the device be gone by now, nothing is made in its place.
    int fd = ::open(name_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + name_ + ": " + reason());
    // Asked again of the open descriptor, since the path may have come to mean another file after
    // the stat above.
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
      if (::isatty(fd)) {
        ::close(fd);
        throw std::invalid_argument(name_ + " is a terminal; name a PDF file");
      }
      fd_ = fd;
      ownFd_ = true;
      return;
    }
    ::close(fd);  // a regular file after all: replaced as one
  }
  openReplacement();
}

OutputFile::~OutputFile() {
  if (ownFd_ && fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

// mkstemp creates the name exclusively: a link planted at a guessed temporary
// name is never followed.
void OutputFile::openReplacement() {
  // Beside the target, so that the rename stays within one file system.
  std::string tmp = name_ + ".XXXXXX";
  fd_ = ::mkstemp(tmp.data());
  if (fd_ < 0) throw std::runtime_error("cannot create a file beside " + name_ + ": " + reason());
  ownFd_ = true;
  temp_ = tmp;
  // The mask can be read only by setting it, so it is put back at once. mkstemp makes the file
  // private; with a mask of 022 it becomes 0644, like an ordinary new file.
  mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd_, 0666 & ~mask) != 0) throw std::runtime_error("cannot set the mode of " + temp_ + ": " + reason());
}

void OutputFile::fail(const std::string& what) {
  // reason() reads errno, so this must directly follow the call that failed.
  if (error_.empty()) error_ = what + " " + name_ + ": " + reason();
}

bool OutputFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot write");
      return false;
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void OutputFile::commit() {
  if (!error_.empty()) throw std::runtime_error(error_);
  if (temp_.empty()) {
    if (ownFd_) {
      int rc = ::close(fd_);
      // Keeps the destructor from closing the descriptor a second time, when its number could
      // belong to another file.
      fd_ = -1;
      if (rc != 0) fail("cannot write");
    }
    if (!error_.empty()) throw std::runtime_error(error_);
    return;
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (::fsync(fd_) != 0) fail("cannot write");
  int rc = ::close(fd_);
  fd_ = -1;
  if (rc != 0) fail("cannot write");
  if (!error_.empty()) throw std::runtime_error(error_);
  if (numbered_) return installNumbered();
  if (::rename(temp_.c_str(), name_.c_str()) != 0)
    throw std::runtime_error("cannot replace " + name_ + ": " + reason());
  // Nothing is left under the temporary name, so the destructor has nothing to remove.
  temp_.clear();
}

// The first free number is taken without replacing a file another job put there
// in the meantime.
void OutputFile::installNumbered() {
  for (int n = 1; n <= kMostNumbers; ++n) {
    const std::string candidate = numberedName(pattern_, n);
    int rc = ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
      // A file system without that rename: a hard link claims the name as surely.
      rc = ::link(temp_.c_str(), candidate.c_str());
      // The link only adds a second name, so the temporary one is removed separately.
      if (rc == 0) {
        ::unlink(temp_.c_str());
      } else if (errno != EEXIST) {
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) == 0) continue;
        rc = ::rename(temp_.c_str(), candidate.c_str());
      }
    }
    if (rc == 0) {
      name_ = candidate;
      temp_.clear();
      return;
    }
    // A taken name moves on to the next number: with 001 and 002 present, the file becomes 003.
    if (errno != EEXIST) throw std::runtime_error("cannot create " + candidate + ": " + reason());
  }
  throw std::runtime_error("no free number left for " + pattern_);
}

}  // namespace formsmith::prnview
