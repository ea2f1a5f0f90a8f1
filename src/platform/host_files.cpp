#include "platform/host_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace formsmith::hostfs {

std::string readAll(const std::filesystem::path& p) {
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw DosError(dos::fromErrno(errno), p.string());
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      throw DosError(dos::fromErrno(e), p.string());
    }
    if (r == 0) break;
    out.append(buf, static_cast<size_t>(r));
  }
  ::close(fd);
  return out;
}

void writeSynced(const std::filesystem::path& p, std::string_view content,
                 const std::function<void(FileOp)>& hook) {
  auto fault = [&](FileOp op) {
    if (hook) hook(op);
  };
  fault(FileOp::kWrite);
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw DosError(dos::fromErrno(errno), p.string());
  auto fail = [&](int e) {
    ::close(fd);
    ::unlink(p.c_str());
    throw DosError(dos::fromErrno(e), p.string());
  };
  size_t done = 0;
  while (done < content.size()) {
    ssize_t r = ::write(fd, content.data() + done, content.size() - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<size_t>(r);
  }
  fault(FileOp::kSync);
  if (::fsync(fd) != 0) fail(errno);
  ::close(fd);
}

void replace(const std::filesystem::path& p, std::string_view content,
             const std::function<void(FileOp)>& hook) {
  std::filesystem::path tmp = p;
  tmp += ".NEW";
  writeSynced(tmp, content, hook);
  if (hook) hook(FileOp::kRename);
  if (::rename(tmp.c_str(), p.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    throw DosError(dos::fromErrno(e), p.string());
  }
}

}  // namespace formsmith::hostfs
