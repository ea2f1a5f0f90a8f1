/*
 * Runs a program body inside a TerminalSession, turns the way it ends into an exit code, and can
 * replace the process by another program midway. runInTerminal publishes its session through
 * gSession, so that execHandOver, called during the run, can prepare the handover and cancel it
 * when the exec fails. Outside a run gSession is null and both steps are skipped.
 */
#include "platform/real_terminal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "platform/dos_error.h"
#include "platform/terminal_session.h"

namespace formsmith {

namespace {

// The session of the run in progress, for execHandOver.
TerminalSession* gSession = nullptr;

struct ActiveSession {
  explicit ActiveSession(TerminalSession& s) { gSession = &s; }
  ~ActiveSession() { gSession = nullptr; }
};

}  // namespace

int runInTerminal(const std::function<int(Console&, const TerminalInfo&)>& body) {
  std::string failure;
  int code = 1;
  // The session is gone, and the terminal restored, before a handler below runs.
  try {
    TerminalSession session;
    ActiveSession active(session);
    code = body(session.console(), TerminalInfo{session.colours()});
  } catch (const EndOfRun& e) {
    code = e.exitCode;
  } catch (const std::exception& e) {
    failure = e.what();
    code = 1;
  } catch (...) {
    failure = "FORMSMITH stopped on an unexpected error.";
    code = 1;
  }
  if (!failure.empty()) std::cerr << failure << std::endl;
  return code;
}

void execHandOver(const std::filesystem::path& program, const std::vector<std::string>& args) {
  std::string path = program.string();
  // argv points into path and copies, so neither may change once their pointers are taken.
  std::vector<char*> argv;
  argv.push_back(path.data());
  std::vector<std::string> copies(args);
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  if (gSession) gSession->prepareHandOver();
  // A successful execv discards unwritten stdio buffers, so they go out first.
  std::fflush(nullptr);
  ::execv(path.c_str(), argv.data());
  // Saved at once, since the calls in cancelHandOver may change errno.
  int err = errno;
  if (gSession) gSession->cancelHandOver();
  int number = (err == ENOENT || err == ENOTDIR) ? dos::kFileNotFound : dos::fromErrno(err);
  throw DosError(number, "cannot start " + path);
}

std::filesystem::path ownDirectory(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

}  // namespace formsmith
