#include "platform/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iterator>

#include "platform/host_files.h"

namespace formsmith::hostfs {

namespace {

constexpr size_t kBuffer = size_t{1} << 16;
// When this process started: a temporary file last written before it cannot be
// one of ours.
const time_t kStarted = ::time(nullptr);
constexpr int kMostLinks = 40;

// The temporary files standing, for the signal handler: it may only read plain
// memory and call unlink and _exit.
constexpr int kSlots = 32;
struct Slot {
  volatile std::sig_atomic_t used;
  char path[PATH_MAX];
};
Slot gSlots[kSlots];
int gStanding = 0;
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
bool gCaught[std::size(kStopSignals)];

extern "C" void removeTemporariesAndEnd(int signal) {
  for (Slot& s : gSlots)
    if (s.used) ::unlink(s.path);
  ::_exit(128 + signal);
}

// Catches the stop signals nobody else handles (a job with its own handling,
// such as the export's, keeps it).
void catchStopSignals() {
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    struct sigaction old {};
    sigaction(kStopSignals[i], nullptr, &old);
    if (old.sa_handler != SIG_DFL) continue;
    struct sigaction a {};
    a.sa_handler = removeTemporariesAndEnd;
    sigemptyset(&a.sa_mask);
    for (int s : kStopSignals) sigaddset(&a.sa_mask, s);
    sigaction(kStopSignals[i], &a, nullptr);
    gCaught[i] = true;
  }
}

void releaseStopSignals() {
  for (size_t i = 0; i < std::size(kStopSignals); ++i)
    if (std::exchange(gCaught[i], false)) std::signal(kStopSignals[i], SIG_DFL);
}

struct StopSignalsHeld {
  StopSignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kStopSignals) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &before);
  }
  ~StopSignalsHeld() { sigprocmask(SIG_SETMASK, &before, nullptr); }
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;
  sigset_t before;
};

int standing(const std::filesystem::path& p) {
  if (p.native().size() >= PATH_MAX) return -1;  // left to the sweep of a later job
  for (int i = 0; i < kSlots; ++i) {
    if (gSlots[i].used) continue;
    std::memcpy(gSlots[i].path, p.c_str(), p.native().size() + 1);
    gSlots[i].used = 1;
    if (gStanding++ == 0) catchStopSignals();
    return i;
  }
  return -1;
}

void gone(int& slot) {
  if (slot < 0) return;
  gSlots[slot].used = 0;
  slot = -1;
  if (--gStanding == 0) releaseStopSignals();
}

// The name a chain of symbolic links ends at; a link that names nothing yet
// ends at the name it holds.
std::filesystem::path endOfLinks(const std::filesystem::path& name) {
  std::filesystem::path p = name;
  for (int i = 0; i < kMostLinks; ++i) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
    if (n < 0 || static_cast<size_t>(n) >= sizeof buf) return p;
    const std::filesystem::path to(std::string(buf, static_cast<size_t>(n)));
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  throw OutputRefused("its symbolic links go round in a circle");
}

const char* refusal(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a directory";
  if (S_ISSOCK(mode)) return "it is a socket";
  if (S_ISBLK(mode)) return "it is a block device (a whole disk)";
  return "it is neither a file nor a device";
}

}  // namespace

std::optional<std::string> refusedOutput(const std::filesystem::path& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return std::nullopt;
  if (S_ISREG(st.st_mode) || S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return std::nullopt;
  return refusal(st.st_mode);
}

OutputFile::OutputFile(const std::filesystem::path& name, std::function<void(FileOp)> hook) : hook_(std::move(hook)) {
  struct stat st {};
  const bool exists = ::stat(name.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) throw systemError(errno, name.string());
  if (exists && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    // No O_CREAT: should the device be gone by now, nothing is made in its place.
    fd_ = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw systemError(errno, name.string());
    target_ = name;
    return;
  }
  if (exists && !S_ISREG(st.st_mode)) throw OutputRefused(refusal(st.st_mode));
  target_ = endOfLinks(name);
  struct stat end {};
  if (exists && (::stat(target_.c_str(), &end) != 0 || end.st_ino != st.st_ino || end.st_dev != st.st_dev)) {
    // A regular file behind a link that names no path (/proc/self/fd/N of a
    // deleted file): only the open file reaches it.
    fd_ = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw systemError(errno, name.string());
    target_ = name;
    return;
  }
  sweepStaleTemporaries(target_.parent_path(), kStarted);
  if (hook_) hook_(FileOp::kWrite);
  {
    // A stop signal waits until the new file is on the list it removes.
    const StopSignalsHeld held;
    fd_ = createTempBeside(target_, temp_, 0666);
    slot_ = standing(temp_);
  }
  ::flock(fd_, LOCK_EX | LOCK_NB);  // ours alone: made with O_EXCL
  if (exists && ::fchmod(fd_, st.st_mode & 07777) != 0) fail(errno);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
  gone(slot_);
}

void OutputFile::fail(int err) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  const std::string where = temp_.empty() ? target_.string() : temp_.string();
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  gone(slot_);
  throw systemError(err, where);
}

void OutputFile::flush() {
  if (buffer_.empty()) return;
  if (hook_) hook_(FileOp::kWrite);
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    rest.remove_prefix(static_cast<size_t>(n));
  }
  buffer_.clear();
}

void OutputFile::write(std::string_view bytes) {
  if (fd_ < 0) throw DosError(dos::kDeviceIoError, target_.string() + " is closed");
  if (buffer_.size() + bytes.size() > kBuffer) flush();
  if (bytes.size() >= kBuffer) {
    buffer_ = bytes;
    return flush();
  }
  buffer_ += bytes;
}

void OutputFile::finishTemporary() {
  flush();
  if (!temp_.empty()) {
    if (hook_) hook_(FileOp::kSync);
    if (::fsync(fd_) != 0) fail(errno);
  }
  const int rc = ::close(fd_);
  fd_ = -1;
  if (rc != 0) fail(errno);
}

void OutputFile::forgetTemporary() {
  temp_.clear();
  gone(slot_);
}

void OutputFile::commit() {
  finishTemporary();
  if (temp_.empty()) return;
  if (hook_) hook_(FileOp::kRename);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) fail(errno);
  forgetTemporary();
}

void OutputFile::commitAsNew(const std::filesystem::path& to) {
  if (fd_ >= 0) finishTemporary();
  if (temp_.empty()) return;
  if (hook_) hook_(FileOp::kRename);
  int rc = ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
    // A file system without that rename: a hard link claims the name as surely.
    rc = ::link(temp_.c_str(), to.c_str());
    if (rc == 0) ::unlink(temp_.c_str());
  }
  if (rc != 0) throw systemError(errno, to.string());  // the temporary file stays for another name
  target_ = to;
  forgetTemporary();
}

void sweepStaleTemporaries(const std::filesystem::path& dir, time_t before) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec)) {
    if (!isTempName(entry.path().filename().native())) continue;
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // Held by its writer while it is written; a killed writer holds nothing.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < before && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(entry.path().c_str());
    ::close(fd);
  }
}

}  // namespace formsmith::hostfs
