#include "platform/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace formsmith {

namespace {

void writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t r = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      throw DosError(errno == ENOSPC ? dos::kOutOfPaper : dos::kDeviceFault, "printer write");
    }
    done += static_cast<size_t>(r);
  }
}

class FilePrinter : public PrinterPort {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void open() override {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw DosError(dos::kDeviceFault, "cannot open the printer " + path_);
  }
  void write(std::string_view bytes) override {
    if (fd_ < 0) throw DosError(dos::kDeviceFault, "printer not open");
    writeAll(fd_, bytes);
  }
  void close() override {
    if (fd_ >= 0 && ::close(fd_) != 0) {
      fd_ = -1;
      throw DosError(dos::kDeviceFault, "printer close");
    }
    fd_ = -1;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// The operator's own printing command, given in their environment: running it
// is the purpose of the setting.
class CommandPrinter : public PrinterPort {
 public:
  explicit CommandPrinter(std::string command) : command_(std::move(command)) {}
  ~CommandPrinter() override {
    try {
      close();
    } catch (...) {
    }
  }
  void open() override {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw DosError(dos::kDeviceFault, "printer pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[0], 0);
    const char* argv[] = {"/bin/sh", "-c", command_.c_str(), nullptr};
    int rc = posix_spawn(&pid_, "/bin/sh", &fa, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[0]);
    if (rc != 0) {
      ::close(fds[1]);
      pid_ = -1;
      throw DosError(dos::kDeviceFault, "cannot start the printer command");
    }
    fd_ = fds[1];
  }
  void write(std::string_view bytes) override {
    if (fd_ < 0) throw DosError(dos::kDeviceFault, "printer not open");
    // A command that exits early must fail the job, not kill the program.
    struct sigaction ign{}, old{};
    ign.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ign, &old);
    try {
      writeAll(fd_, bytes);
    } catch (...) {
      sigaction(SIGPIPE, &old, nullptr);
      throw;
    }
    sigaction(SIGPIPE, &old, nullptr);
  }
  void close() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (pid_ > 0) {
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      pid_ = -1;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw DosError(dos::kDeviceFault, "the printer command failed");
    }
  }

 private:
  std::string command_;
  int fd_ = -1;
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<PrinterPort> printerTo(const std::string& destination) {
  if (!destination.empty() && destination[0] == '|')
    return std::make_unique<CommandPrinter>(destination.substr(1));
  return std::make_unique<FilePrinter>(destination.empty() ? "LPT1.PRN" : destination);
}

std::unique_ptr<PrinterPort> printerFromEnvironment() {
  const char* p = std::getenv("FORMSMITH_PRINTER");
  return printerTo(p ? p : "");
}

}  // namespace formsmith
