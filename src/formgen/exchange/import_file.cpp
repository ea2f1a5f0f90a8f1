/*
 * Opens a file for import, refuses it unless it is a regular file within the size limit, and then
 * hands its bytes to the CSV reader piece by piece. The constructor checks the descriptor it has
 * just opened, not the path again, so the file that was examined is the one that is read. source()
 * reads through that same descriptor, and the limit is tested again on the running total.
 */
#include "formgen/exchange/import_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "formgen/exchange/data_import.h"

namespace formsmith {

namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Rounds up, so a file one byte over 64 MB is reported as 65 MB and not as the limit itself.
std::string megabytes(int64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

}  // namespace

ImportFile::ImportFile(const std::filesystem::path& path) : name_(path.string()) {
  // O_NONBLOCK: opening a pipe that has no writer must not wait for one.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) throw ImportError(name_, 0, std::string("cannot be read: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw ImportError(name_, 0, std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode))
    throw ImportError(name_, 0, std::string("is ") + kindOf(st.st_mode) + ", not a file to import");
  if (st.st_size > kMostBytes)
    throw ImportError(
        name_, 0,
        "is " + megabytes(st.st_size) + ", larger than any exchange file (at most " + megabytes(kMostBytes) + ")");
}

ImportFile::~ImportFile() {
  if (fd_ >= 0) ::close(fd_);
}

csv::Reader::Source ImportFile::source() {
  // The returned function holds `this`, so the ImportFile must outlive it.
  return [this](char* to, size_t room) -> size_t {
    for (;;) {
      const ssize_t n = ::read(fd_, to, room);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw ImportError(name_, 0, std::string("cannot be read: ") + std::strerror(errno));
      read_ += n;
      // A file that grows while it is read.
      if (read_ > kMostBytes)
        throw ImportError(name_, 0, "is larger than any exchange file (at most " + megabytes(kMostBytes) + ")");
      return static_cast<size_t>(n);
    }
  };
}

}  // namespace formsmith
