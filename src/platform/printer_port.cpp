#include "platform/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace formsmith {

namespace {

// Writes to a descriptor opened without blocking, waiting at most timeoutMs each
// time the other end takes nothing. 0 when all is written, else the error number:
// 24 when the wait ran out, 27 for a full disk, 25 for any other failure.
int writeWithin(int fd, std::string_view bytes, int timeoutMs) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t r = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (r >= 0) {
      done += static_cast<size_t>(r);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == ENOSPC) return dos::kOutOfPaper;
    if (errno != EAGAIN) return dos::kDeviceFault;
    pollfd p{fd, POLLOUT, 0};
    const int n = ::poll(&p, 1, timeoutMs);
    if (n == 0) return dos::kDeviceTimeout;
    if (n < 0 && errno != EINTR) return dos::kDeviceFault;
  }
  return 0;
}

// A pipe holds one page, as a printer's own buffer would, rather than the 64 KiB
// the system gives it: what the pipe holds still prints after the operator's Esc.
void holdOnePage(int fd) { ::fcntl(fd, F_SETPIPE_SZ, 4096); }

// Keeps PRINTER.LOG to its last kPrinterLogMost bytes, cut at a line start, so
// that a command that reports every job does not fill the disk over the years.
void trimLog() {
  const int log = ::open(kPrinterLogName, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (log < 0) return;
  struct stat st {};
  if (::fstat(log, &st) == 0 && st.st_size > static_cast<off_t>(kPrinterLogMost)) {
    std::string tail(kPrinterLogMost, '\0');
    if (::pread(log, tail.data(), tail.size(), st.st_size - static_cast<off_t>(tail.size())) ==
        static_cast<ssize_t>(tail.size())) {
      const size_t line = tail.find('\n');
      if (line != std::string::npos) tail.erase(0, line + 1);
      if (::pwrite(log, tail.data(), tail.size(), 0) == static_cast<ssize_t>(tail.size()))
        (void)::ftruncate(log, static_cast<off_t>(tail.size()));
    }
  }
  ::close(log);
}

// A file, or a device or pipe path: a device that stops taking bytes times out
// like a command does.
class FilePrinter : public PrinterPort {
 public:
  FilePrinter(std::string path, int timeoutMs) : path_(std::move(path)), timeoutMs_(timeoutMs) {}
  ~FilePrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void open() override {
    if (fd_ >= 0) ::close(fd_);
    // Without blocking, so that a pipe nobody reads fails at once instead of
    // waiting for a reader.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) throw DosError(dos::kDeviceFault, "cannot open the printer " + path_);
    struct stat st {};
    regular_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    if (::fstat(fd_, &st) == 0 && S_ISFIFO(st.st_mode)) holdOnePage(fd_);
  }
  bool takesAtOnce() const override { return regular_; }
  std::string destination() const override { return (regular_ ? "file " : "device ") + path_; }
  void write(std::string_view bytes) override {
    if (fd_ < 0) throw DosError(dos::kDeviceFault, "printer not open");
    if (const int number = writeWithin(fd_, bytes, timeoutMs_)) throw DosError(number, "printer write " + path_);
  }
  void close() override {
    if (fd_ < 0) return;
    const int rc = ::close(fd_);
    const int err = errno;
    fd_ = -1;
    if (rc != 0) throw DosError(err == ENOSPC ? dos::kOutOfPaper : dos::kDeviceFault, "printer close");
  }

 private:
  std::string path_;
  int timeoutMs_;
  int fd_ = -1;
  bool regular_ = false;
};

// The operator's own printing command, given in their environment: running it
// is the purpose of the setting. Its output goes to the log, never the screen;
// a command that stops reading for longer than the time-out is killed, so a job
// never waits for ever on a dead printer. A preview is prnview started the same
// way without a shell.
class CommandPrinter : public PrinterPort {
 public:
  CommandPrinter(std::vector<std::string> argv, std::string shown, bool preview, int timeoutMs)
      : argv_(std::move(argv)), shown_(std::move(shown)), preview_(preview), timeoutMs_(timeoutMs) {}
  ~CommandPrinter() override {
    try {
      close();
    } catch (...) {}
  }
  void open() override {
    close();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw DosError(dos::kDeviceFault, "printer pipe");
    trimLog();
    const int log = ::open(kPrinterLogName, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    struct stat logStat {};
    logStart_ = log >= 0 && ::fstat(log, &logStat) == 0 ? logStat.st_size : -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[0], 0);
    const int out = log >= 0 ? log : fds[0];  // no log: the command's output has nowhere to go
    if (log >= 0) {
      posix_spawn_file_actions_adddup2(&fa, out, 1);
      posix_spawn_file_actions_adddup2(&fa, out, 2);
    } else {
      posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    }
    // A group of its own, so that a time-out ends everything the command started.
    // A SIGCHLD ignored by whoever started the program would have the command
    // reaped unseen, its exit status lost and a failed job taken for printed.
    struct sigaction child {};
    if (sigaction(SIGCHLD, nullptr, &child) == 0 && child.sa_handler == SIG_IGN) {
      child.sa_handler = SIG_DFL;
      sigaction(SIGCHLD, &child, nullptr);
    }
    // The command gets the broken pipes this program ignores back as signals, as
    // a shell pipeline expects.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    std::vector<char*> argv;
    for (std::string& a : argv_) argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool onPath = argv_[0].find('/') == std::string::npos;
    int rc = (onPath ? posix_spawnp : posix_spawn)(&pid_, argv_[0].c_str(), &fa, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[0]);
    if (log >= 0) ::close(log);
    if (rc != 0) {
      ::close(fds[1]);
      pid_ = -1;
      throw DosError(dos::kDeviceFault, "cannot start the printer command " + argv_[0]);
    }
    fd_ = fds[1];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    holdOnePage(fd_);
  }
  bool isPreview() const override { return preview_; }
  std::string destination() const override { return shown_; }
  // The log from where it stood when the job's command was started.
  std::string jobOutput() const override {
    if (logStart_ < 0) return "";
    const int log = ::open(kPrinterLogName, O_RDONLY | O_CLOEXEC);
    if (log < 0) return "";
    std::string out(kMostJobOutput, '\0');
    const ssize_t n = ::pread(log, out.data(), out.size(), logStart_);
    ::close(log);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
  }
  // A broken pipe (the command ended) is an EPIPE here: SIGPIPE is ignored from
  // the start of the program.
  void write(std::string_view bytes) override {
    if (fd_ < 0) throw DosError(dos::kDeviceFault, "printer not open");
    writeWithTimeout(bytes);
  }
  // The job is printed when the command has read every byte of it and exited
  // with 0: one that ends with bytes unread (|true, |head -c 10) did not take the
  // job, whatever its exit status.
  void close() override {
    if (pid_ <= 0) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = -1;
      return;
    }
    const pid_t pid = pid_;
    pid_ = -1;
    int status = 0;
    const Reading r = waitUntilRead(pid, status);
    ::close(fd_);
    fd_ = -1;
    if (r == Reading::kStopped || (r == Reading::kAllRead && !reapWithin(pid, timeoutMs_, status))) {
      ::kill(-pid, SIGKILL);
      reapWithin(pid, -1, status);
      throw DosError(dos::kDeviceTimeout, "the printer command did not finish");
    }
    if (r == Reading::kEndedUnread)
      throw DosError(dos::kDeviceFault, "the printer command ended before it read the job");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw DosError(dos::kDeviceFault, "the printer command failed");
  }

 private:
  enum class Reading { kAllRead, kEndedUnread, kEndedAllRead, kStopped };
  // Waits while the pipe still holds bytes of the job and the command runs, at
  // most the printer time-out without a byte taken.
  Reading waitUntilRead(pid_t pid, int& status) {
    auto unread = [this] {
      int n = 0;
      return ::ioctl(fd_, FIONREAD, &n) == 0 ? n : 0;
    };
    int left = unread(), waited = 0;
    for (int pause = 1; left > 0; pause = std::min(pause * 2, 20)) {
      const pid_t r = ::waitpid(pid, &status, WNOHANG);
      if (r == pid || (r < 0 && errno != EINTR)) return unread() > 0 ? Reading::kEndedUnread : Reading::kEndedAllRead;
      if (waited >= timeoutMs_) return Reading::kStopped;
      std::this_thread::sleep_for(std::chrono::milliseconds(pause));
      waited += pause;
      const int now = unread();
      if (now < left) waited = 0;  // the command is taking bytes: the time-out counts from here
      left = now;
    }
    return Reading::kAllRead;
  }
  void writeWithTimeout(std::string_view bytes) {
    if (const int number = writeWithin(fd_, bytes, timeoutMs_))
      abandon(number == dos::kDeviceTimeout ? number : dos::kDeviceFault);
  }
  // The job is given up: the command is ended and reaped, and the error raised.
  [[noreturn]] void abandon(int number) {
    ::close(fd_);
    fd_ = -1;
    if (pid_ > 0) {
      int status = 0;
      if (number == dos::kDeviceTimeout || !reapWithin(pid_, 1000, status)) {
        ::kill(-pid_, SIGKILL);
        reapWithin(pid_, -1, status);
      }
      pid_ = -1;
    }
    throw DosError(number,
                   number == dos::kDeviceTimeout ? "the printer command stopped reading" : "printer pipe broken");
  }
  // Waits for the child up to ms (negative: for ever); false when it still runs.
  static bool reapWithin(pid_t pid, int ms, int& status) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (auto pause = std::chrono::microseconds(200);; pause = std::min(pause * 2, std::chrono::microseconds(20000))) {
      const pid_t r = ::waitpid(pid, &status, ms < 0 ? 0 : WNOHANG);
      if (r == pid) return true;
      if (r < 0 && errno != EINTR) return true;  // already gone
      if (ms >= 0 && std::chrono::steady_clock::now() >= end) return false;
      if (ms >= 0) std::this_thread::sleep_for(pause);
    }
  }

  static constexpr size_t kMostJobOutput = size_t{64} << 10;
  std::vector<std::string> argv_;
  std::string shown_;
  bool preview_;
  int timeoutMs_;
  int fd_ = -1;
  pid_t pid_ = -1;
  off_t logStart_ = -1;
};

}  // namespace

void ignoreBrokenPipes() { ::signal(SIGPIPE, SIG_IGN); }

int printerTimeoutMs() {
  const char* t = std::getenv("FORMSMITH_PRINTER_TIMEOUT");
  if (t) {
    char* end = nullptr;
    const double seconds = std::strtod(t, &end);
    if (end != t && seconds > 0 && seconds < 86400) return static_cast<int>(seconds * 1000);
  }
  return kDefaultPrinterTimeoutMs;
}

std::string spoolerRequestId(std::string_view output) {
  constexpr std::string_view kSays = "request id is ";
  const size_t at = output.rfind(kSays);
  if (at == std::string_view::npos) return "";
  const size_t from = at + kSays.size();
  const size_t end = std::min(output.find_first_of(" \t\r\n", from), output.size());
  return std::string(output.substr(from, end - from));
}

std::unique_ptr<PrinterPort> printerTo(const std::string& destination, int timeoutMs, const PreviewProgram& preview) {
  if (!destination.empty() && destination[0] == '|') {
    std::string command = destination.substr(1);
    return std::make_unique<CommandPrinter>(std::vector<std::string>{"/bin/sh", "-c", command}, "command " + command,
                                            false, timeoutMs);
  }
  if (destination.starts_with(kPreviewPrefix)) {
    const std::string pattern = destination.substr(kPreviewPrefix.size());
    std::vector<std::string> argv = {preview.program};
    argv.insert(argv.end(), preview.arguments.begin(), preview.arguments.end());
    argv.insert(argv.end(), {"-o", pattern});
    return std::make_unique<CommandPrinter>(std::move(argv), "preview " + pattern, true, timeoutMs);
  }
  return std::make_unique<FilePrinter>(destination.empty() ? "LPT1.PRN" : destination, timeoutMs);
}

std::unique_ptr<PrinterPort> printerTo(const std::string& destination) {
  return printerTo(destination, printerTimeoutMs());
}

std::unique_ptr<PrinterPort> printerFromEnvironment(const PreviewProgram& preview) {
  const char* p = std::getenv("FORMSMITH_PRINTER");
  return printerTo(p ? p : "", printerTimeoutMs(), preview);
}

}  // namespace formsmith
