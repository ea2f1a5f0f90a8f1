#include "platform/tty_keyboard.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <chrono>
#include <csignal>

#include "platform/headless.h"
#include "pty_helper.h"

namespace formsmith {
namespace {

using keys::KeyText;

class FakeWindow : public WindowSizeListener {
 public:
  void windowResized(int rows, int cols) override {
    this->rows = rows;
    this->cols = cols;
  }
  bool windowLargeEnough() const override { return formsmith::windowLargeEnough(rows, cols); }
  int rows = 25, cols = 80;
};

class TtyKeyboardTest : public ::testing::Test {
 protected:
  TtyKeyboardTest() {
    termios t;
    tcgetattr(pty.slave, &t);
    cfmakeraw(&t);
    tcsetattr(pty.slave, TCSANOW, &t);
  }

  // Types at the terminal and waits until the bytes have reached the program's
  // side, so a poll that follows sees them.
  void type(const std::string& bytes) {
    int before = waiting();
    pty.type(bytes);
    while (waiting() < before + static_cast<int>(bytes.size())) usleep(1000);
  }
  int waiting() {
    int n = 0;
    ioctl(pty.slave, FIONREAD, &n);
    return n;
  }

  testing::Pty pty;
  SignalWatch signals;
  FakeWindow window;
  HeadlessTerminal bellOut;
  Speaker speaker{&bellOut, true};
  TtyKeyboard keyboard{pty.slave, commonKeySequences(), signals, window, speaker};
};

TEST_F(TtyKeyboardTest, DeliversDecodedKeysInOrder) {
  type("a\x1b[A\xc3\xa9\r\x1b[21~");
  EXPECT_EQ(keyboard.poll(-1), KeyText("a"));
  EXPECT_EQ(keyboard.poll(-1), keys::kUp);
  EXPECT_EQ(keyboard.poll(0), KeyText("\x82"));
  EXPECT_EQ(keyboard.poll(0), keys::kEnter);
  EXPECT_EQ(keyboard.poll(0), keys::kF10);
  EXPECT_EQ(keyboard.poll(0), std::nullopt);
}

// A print job glances once per record; a key typed between two glances is found
// by a later one (at most a millisecond on), never lost, and a signal is seen at
// once.
TEST_F(TtyKeyboardTest, AGlanceMissesNothingForLong) {
  EXPECT_EQ(keyboard.glance(), std::nullopt);
  type("x");
  std::optional<KeyText> got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!got && std::chrono::steady_clock::now() < deadline) {
    got = keyboard.glance();
    if (!got) usleep(100);
  }
  EXPECT_EQ(got, KeyText("x"));
  EXPECT_EQ(keyboard.glance(), std::nullopt);
  std::raise(SIGTERM);
  EXPECT_THROW(keyboard.glance(), EndOfRun);
}

TEST_F(TtyKeyboardTest, NothingWaitingMeansNothingWhenTheTimeRunsOut) {
  EXPECT_EQ(keyboard.poll(0), std::nullopt);
  EXPECT_EQ(keyboard.poll(20), std::nullopt);
}

TEST_F(TtyKeyboardTest, LoneEscIsReleasedAfterTheDelay) {
  type("\x1b");
  EXPECT_EQ(keyboard.poll(-1), keys::kEsc);
  type("\x1b");
  EXPECT_EQ(keyboard.poll(5000), keys::kEsc);
  // The glance that reads it returns it: a Pause Check sees the Esc typed
  // before it, not a later one.
  type("\x1b");
  EXPECT_EQ(keyboard.glance(), keys::kEsc);
  type("\x1b[A");
  EXPECT_EQ(keyboard.glance(), keys::kUp);
}

TEST_F(TtyKeyboardTest, RefusedCharacterBeepsAndIsDropped) {
  type(
      "\xe2\x82\xac"
      "b");
  EXPECT_EQ(keyboard.poll(-1), KeyText("b"));
  EXPECT_EQ(speaker.events(), (std::vector<SoundEvent>{{SoundEvent::kBeep, 0, 0}}));
  EXPECT_EQ(bellOut.bells, 1);
}

TEST_F(TtyKeyboardTest, CtrlCEndsTheRunLikeSigint) {
  type("\x03");
  try {
    keyboard.poll(-1);
    FAIL() << "no EndOfRun";
  } catch (const EndOfRun& e) {
    EXPECT_EQ(e.exitCode, 130);
  }
}

class FakeControl : public TerminalControl {
 public:
  void suspend() override { ++suspends; }
  void repaint() override { ++repaints; }
  int suspends = 0, repaints = 0;
};

// Ctrl-Z and Ctrl-L are no key of any screen: typed, they suspend and repaint and
// never reach the program, and SIGTSTP and SIGCONT from outside do the same.
TEST_F(TtyKeyboardTest, SuspendAndRepaintKeysAndSignalsGoToTheControl) {
  FakeControl control;
  keyboard.setTerminalControl(&control);
  type(
      "\x1a"
      "a"
      "\x0c"
      "b");
  EXPECT_EQ(keyboard.poll(-1), KeyText("a"));
  EXPECT_EQ(control.suspends, 1);
  EXPECT_EQ(keyboard.poll(-1), KeyText("b"));
  EXPECT_EQ(control.repaints, 1);

  std::raise(SIGTSTP);
  EXPECT_EQ(keyboard.poll(0), std::nullopt);
  EXPECT_EQ(control.suspends, 2);
  EXPECT_EQ(control.repaints, 1);

  std::raise(SIGCONT);
  EXPECT_EQ(keyboard.poll(0), std::nullopt);
  EXPECT_EQ(control.repaints, 2);
  EXPECT_EQ(control.suspends, 2);

  // Without a control (tests, headless hosts) they are still no keys.
  keyboard.setTerminalControl(nullptr);
  type(
      "\x1a\x0c"
      "c");
  EXPECT_EQ(keyboard.poll(-1), KeyText("c"));
}

TEST(TtyKeyboardSignals, EndingSignalEndsTheRunWithItsCode) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sig);
    testing::Pty pty;
    SignalWatch signals;
    FakeWindow window;
    Speaker speaker;
    TtyKeyboard keyboard{pty.slave, commonKeySequences(), signals, window, speaker};
    std::raise(sig);
    try {
      keyboard.poll(-1);
      FAIL() << "no EndOfRun";
    } catch (const EndOfRun& e) {
      EXPECT_EQ(e.exitCode, 128 + sig);
    }
  }
}

TEST_F(TtyKeyboardTest, KeysTypedWhileTheWindowIsTooSmallAreDiscarded) {
  pty.resize(20, 70);
  std::raise(SIGWINCH);
  type("ab\x1b[A");
  EXPECT_EQ(keyboard.poll(0), std::nullopt);
  EXPECT_EQ(window.rows, 20);
  EXPECT_EQ(window.cols, 70);

  pty.resize(25, 80);
  std::raise(SIGWINCH);
  type("c");
  EXPECT_EQ(keyboard.poll(-1), KeyText("c"));
  EXPECT_TRUE(window.windowLargeEnough());
}

TEST(TtyKeyboardHangUp, ClosedTerminalEndsTheRunAsSighup) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  SignalWatch signals;
  FakeWindow window;
  Speaker speaker;
  TtyKeyboard keyboard{fds[0], commonKeySequences(), signals, window, speaker};
  close(fds[1]);
  try {
    keyboard.poll(-1);
    FAIL() << "no EndOfRun";
  } catch (const EndOfRun& e) {
    EXPECT_EQ(e.exitCode, 128 + SIGHUP);
  }
  close(fds[0]);
}

}  // namespace
}  // namespace formsmith
