#include "platform/terminal_session.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/key_sequences.h"
#include "platform/machine_info.h"
#include "platform/tty_modes.h"
#include "platform/window_title.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace formsmith {

namespace {

// Only the character type: the numeric locale stays "C", so amounts keep their
// decimal point whatever the user's language.
void useUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

std::string terminfoString(const char* cap) {
  char* s = tigetstr(cap);
  // (char*)-1 is terminfo's own answer for a capability that is not a string.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};  // NOLINT(performance-no-int-to-ptr)
  return s;
}

void sendTerminfo(const char* cap) {
  std::string s = terminfoString(cap);
  if (!s.empty()) putp(s.c_str());
}

// Set while the title the user had is kept on the terminal's title stack: the
// program handed the terminal to saved it, and the last one puts it back.
constexpr const char* kTitleSavedVariable = "FORMSMITH_TITLE_SAVED";

bool soundWanted() {
  const char* s = std::getenv("FORMSMITH_SOUND");
  return !(s && std::strcmp(s, "off") == 0);
}

// Refused before anything reaches the terminal: without cursor addressing (an
// editor's shell buffer, TERM=dumb, unset or unknown) the 80x25 screen would come
// out as a stream of frame characters.
void requireCursorAddressing(int fd) {
  const char* term = std::getenv("TERM");
  const std::string remedy = ": set TERM, e.g. TERM=xterm.";
  if (!term || !*term) throw std::runtime_error("TERM is not set, so the screen cannot be drawn" + remedy);
  int status = 0;
  if (setupterm(term, fd, &status) != OK)
    throw std::runtime_error(std::string("The terminal type \"") + term + "\" is unknown" + remedy);
  const bool addressable = !terminfoString("cup").empty();
  del_curterm(cur_term);
  if (!addressable)
    throw std::runtime_error(std::string("The terminal \"") + term + "\" cannot place the cursor" + remedy);
}

}  // namespace

TerminalSession::TerminalSession() {
  useUtf8Characters();
  openTerminal();
  requireCursorAddressing(outFd_);

  // The modes to give back at the very end: the shell's own, handed down by the
  // program that started this one, or as found.
  const char* handed = std::getenv(kHandedOverModesVariable);
  auto modes = handed ? decodeModes(handed) : std::nullopt;
  if (handed) ::unsetenv(kHandedOverModesVariable);
  if (modes)
    shellModes_ = *modes;
  else if (::tcgetattr(inFd_, &shellModes_) != 0)
    throw std::runtime_error("the terminal's modes cannot be read");
  restore_.push([this] { ::tcsetattr(inFd_, TCSADRAIN, &shellModes_); });

  // Before ncurses starts, so that it leaves these signals to us.
  signals_.emplace();
  restore_.push([this] { signals_.reset(); });

  startCurses();

  screen_.emplace(colourSequencesAllowed());
  setUpTitle();
  speaker_.emplace(&*screen_, soundWanted());
  keyboard_.emplace(inFd_, keySequences(terminfoString), *signals_, *screen_, *speaker_);
  keyboard_->setTerminalControl(this);
  console_.emplace(*screen_, *keyboard_, *speaker_);

  crash_.emplace(outFd_, shellModes_,
                 terminfoString("sgr0") + terminfoString("cnorm") + terminfoString("rmkx") + terminfoString("rmcup"));
  restore_.push([this] { crash_.reset(); });
}

TerminalSession::~TerminalSession() { restore_.unwind(); }

void TerminalSession::openTerminal() {
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
    inFd_ = STDIN_FILENO;
    outFd_ = STDOUT_FILENO;
    return;
  }
  // Redirected: the screen and the keys still belong to the terminal.
  int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw std::runtime_error("FORMSMITH needs a terminal to run in.");
  inFd_ = outFd_ = fd;
  restore_.push([fd] { ::close(fd); });
}

void TerminalSession::startCurses() {
  // ncurses gets its own descriptors, closed when another program takes over.
  FILE* out = ::fdopen(::fcntl(outFd_, F_DUPFD_CLOEXEC, 0), "w");
  FILE* in = ::fdopen(::fcntl(inFd_, F_DUPFD_CLOEXEC, 0), "r");
  if (out) restore_.push([out] { std::fclose(out); });
  if (in) restore_.push([in] { std::fclose(in); });
  if (!out || !in) throw std::runtime_error("the terminal cannot be opened");

  curses_ = newterm(nullptr, out, in);
  if (!curses_) throw std::runtime_error("The terminal cannot be set up: set TERM, e.g. TERM=xterm.");
  set_term(curses_);
  restore_.push([this] {
    endwin();
    delscreen(curses_);
  });

  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // our decoder reads the keys

  // Keypad-transmit mode makes the terminfo key strings the ones the terminal sends.
  sendTerminfo("smkx");
  restore_.push([] { sendTerminfo("rmkx"); });
}

void TerminalSession::setUpTitle() {
  bool saved = std::getenv(kTitleSavedVariable) != nullptr;
  ::unsetenv(kTitleSavedVariable);
  const char* term = std::getenv("TERM");
  int xt = tigetflag("XT");
  if (!terminalTakesTitle(term ? term : "", xt > 0, !terminfoString("tsl").empty())) return;
  screen_->setTitleOutput(outFd_);
  // The user's own title goes on the terminal's title stack (xterm's window
  // operations 22 and 23; terminals without them ignore both) and comes back at
  // the end of the last program.
  constexpr char kPush[] = "[22;0t", kPop[] = "[23;0t";
  int fd = outFd_;
  if (!saved) [[maybe_unused]]
    auto n = ::write(fd, kPush, sizeof kPush - 1);
  titleSaved_ = true;
  restore_.push([this, fd, kPop] {
    if (titleSaved_) [[maybe_unused]]
      auto n = ::write(fd, kPop, sizeof kPop - 1);
  });
}

void TerminalSession::prepareHandOver() {
  console_->present();
  ::setenv(kHandedOverModesVariable, encodeModes(shellModes_).c_str(), 1);
  if (titleSaved_) ::setenv(kTitleSavedVariable, "1", 1);
}

void TerminalSession::cancelHandOver() {
  ::unsetenv(kHandedOverModesVariable);
  ::unsetenv(kTitleSavedVariable);
}

void TerminalSession::suspend() {
  termios running{};
  ::tcgetattr(inFd_, &running);
  // The terminal as the shell had it: keypad mode off, the normal screen, the
  // shell's modes.
  sendTerminfo("rmkx");
  endwin();
  ::tcsetattr(inFd_, TCSADRAIN, &shellModes_);

  // Stopped as the terminal's own suspend key would stop us: the whole job, so
  // that the shell (and make, when started from it) sees it stopped.
  struct sigaction stop {
  }, ours{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &ours);
  ::kill(0, SIGTSTP);
  ::sigaction(SIGTSTP, &ours, nullptr);

  // Continued: our modes again, and every cell, since the shell used the screen.
  ::tcsetattr(inFd_, TCSADRAIN, &running);
  sendTerminfo("smkx");
  winsize ws{};
  if (::ioctl(inFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != LINES || ws.ws_col != COLS)) {
    screen_->windowResized(ws.ws_row, ws.ws_col);  // resized while stopped: drawn anew
  } else {
    screen_->repaint();
  }
}

void TerminalSession::repaint() { screen_->repaint(); }

}  // namespace formsmith
