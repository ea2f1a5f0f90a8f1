#include "platform/ncurses_screen.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <set>

#include "platform/cp437.h"
#include "pty_helper.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace formsmith {
namespace {

// ncurses on a pseudo-terminal of the given type, set up as a run sets it up.
class ScreenOnPty {
 public:
  explicit ScreenOnPty(const char* term) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    out_ = fdopen(dup(pty.slave), "w");
    in_ = fdopen(dup(pty.slave), "r");
    screen_ = newterm(term, out_, in_);
    if (!screen_) throw std::runtime_error("newterm");
    set_term(screen_);
    raw();
    noecho();
    nonl();
  }
  ~ScreenOnPty() {
    endwin();
    delscreen(screen_);
    std::fclose(out_);
    std::fclose(in_);
  }

  // The character and look that ncurses holds for a cell (rows and columns from 1).
  struct Held {
    char32_t ch;
    attr_t attrs;
    int fg, bg;
  };
  Held held(int row, int col) {
    cchar_t cc;
    mvwin_wch(stdscr, row - 1, col - 1, &cc);
    wchar_t text[CCHARW_MAX + 1];
    attr_t attrs;
    short shortPair;
    int pair = 0;
    getcchar(&cc, text, &attrs, &shortPair, &pair);
    int fg = -1, bg = -1;
    extended_pair_content(pair, &fg, &bg);
    return {static_cast<char32_t>(text[0]), attrs & (A_BOLD | A_REVERSE | A_BLINK), fg, bg};
  }

  testing::Pty pty;

 private:
  FILE* out_;
  FILE* in_;
  SCREEN* screen_;
};

// The output with its escape sequences taken out: what the terminal shows as text.
std::string textOf(const std::string& out) {
  std::string text;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '\x1b') {
      text.push_back(out[i]);
      continue;
    }
    if (++i >= out.size()) break;
    if (out[i] == '[') {
      while (++i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7e)) {
      }
    } else if (out[i] == '(' || out[i] == ')') {
      ++i;
    }
  }
  return text;
}

std::set<char32_t> codePoints(const std::string& utf8) {
  std::set<char32_t> seen;
  for (size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    int len = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
    char32_t c = len == 1 ? b : b & (0x3f >> (len - 1));
    for (int k = 1; k < len && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3f);
    seen.insert(c);
    i += len;
  }
  return seen;
}

TEST(NcursesScreen, DrawsEveryCodeAsItsGlyphAndNeverAControlByte) {
  ScreenOnPty s("xterm-256color");
  NcursesScreen screen;
  VideoMemory video;
  for (int i = 0; i < 256; ++i) video.at(1 + i / 64, 1 + i % 64).ch = static_cast<uint8_t>(i);
  screen.present(video);
  for (int i = 0; i < 256; ++i)
    ASSERT_EQ(s.held(1 + i / 64, 1 + i % 64).ch, cp437::glyph(static_cast<uint8_t>(i))) << "code " << i;

  std::string text = textOf(s.pty.output());
  for (unsigned char b : text)
    EXPECT_TRUE(b >= 0x20 || b == '\r' || b == '\n' || b == '\b') << "control byte " << int(b);
  EXPECT_EQ(text.find('\x7f'), std::string::npos);
  auto shown = codePoints(text);
  for (int i = 1; i < 256; ++i)
    EXPECT_TRUE(shown.count(cp437::glyph(static_cast<uint8_t>(i)))) << "code " << i << " not sent";
}

TEST(NcursesScreen, ColoursOnASixteenColourTerminal) {
  ScreenOnPty s("xterm-256color");
  NcursesScreen screen;
  EXPECT_EQ(screen.terminalColours(), 256);
  VideoMemory video;
  video.at(1, 1) = {'A', 15, 1, false};
  video.at(1, 2) = {'B', 1, 15, false};
  video.at(1, 3) = {'C', 14, 4, true};
  video.at(1, 4) = {'D', 7, 0, false};
  screen.present(video);
  auto a = s.held(1, 1), b = s.held(1, 2), c = s.held(1, 3), d = s.held(1, 4);
  EXPECT_EQ(std::tuple(a.fg, a.bg, a.attrs), std::tuple(15, 4, attr_t(A_NORMAL)));
  EXPECT_EQ(std::tuple(b.fg, b.bg, b.attrs), std::tuple(4, 15, attr_t(A_NORMAL)));
  EXPECT_EQ(std::tuple(c.fg, c.bg, c.attrs), std::tuple(11, 1, attr_t(A_BLINK)));
  EXPECT_EQ(std::tuple(d.fg, d.bg), std::tuple(7, 0));
}

TEST(NcursesScreen, EightColourTerminalKeepsEveryCombinationApart) {
  ScreenOnPty s("xterm");
  NcursesScreen screen;
  EXPECT_EQ(screen.terminalColours(), 8);
  // All 256 combinations at once: 64 pairs must carry them without one cell
  // taking another's colours.
  VideoMemory video;
  for (int fg = 0; fg < 16; ++fg)
    for (int bg = 0; bg < 16; ++bg) video.at(1 + fg, 1 + bg) = {'x', uint8_t(fg), uint8_t(bg), false};
  screen.present(video);
  for (int fg = 0; fg < 16; ++fg)
    for (int bg = 0; bg < 16; ++bg) {
      auto h = s.held(1 + fg, 1 + bg);
      const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
      EXPECT_EQ(h.fg, ansi[fg & 7]) << fg << " on " << bg;
      EXPECT_EQ(h.bg, ansi[bg & 7]) << fg << " on " << bg;
      EXPECT_EQ(h.attrs, fg >= 8 ? attr_t(A_BOLD) : attr_t(A_NORMAL)) << fg << " on " << bg;
    }
}

TEST(NcursesScreen, MonochromeTerminalUsesReverseForLightBackgrounds) {
  ScreenOnPty s("vt100");
  NcursesScreen screen;
  EXPECT_EQ(screen.terminalColours(), 0);
  VideoMemory video;
  video.at(1, 1) = {'A', 0, 7, false};
  video.at(1, 2) = {'B', 7, 0, false};
  video.at(1, 3) = {'C', 15, 0, false};
  screen.present(video);
  EXPECT_EQ(s.held(1, 1).attrs, attr_t(A_REVERSE));
  EXPECT_EQ(s.held(1, 2).attrs, attr_t(A_NORMAL));
  EXPECT_EQ(s.held(1, 3).attrs, attr_t(A_BOLD));
}

// A list screen: a marker bar on one row moving down one row.
VideoMemory listScreen(int markedRow) {
  VideoMemory video;
  video.setColours(15, 1);
  video.clear();
  for (int r = 3; r <= 20; ++r) video.printAt(r, 4, "EMPLOYER NUMBER " + std::to_string(r));
  video.at(markedRow, 2) = {0x10, 10, 1, false};
  return video;
}

TEST(NcursesScreen, SendsOnlyWhatChanged) {
  ScreenOnPty s("xterm-256color");
  NcursesScreen screen;
  screen.present(listScreen(5));
  EXPECT_GT(s.pty.output().size(), 300u);

  screen.present(listScreen(5));
  EXPECT_EQ(s.pty.output(), "");

  VideoMemory moved = listScreen(6);
  moved.printAt(22, 10, "X");
  screen.present(moved);
  std::string out = s.pty.output();
  EXPECT_LT(out.size(), 100u) << out.size() << " bytes";
  EXPECT_NE(out.find("\xe2\x96\xba"), std::string::npos);  // the marker, drawn anew
}

TEST(NcursesScreen, CursorShownOnlyWhenWanted) {
  ScreenOnPty s("xterm-256color");
  NcursesScreen screen;
  VideoMemory video;
  screen.present(video);
  EXPECT_NE(s.pty.output().find("\x1b[?25l"), std::string::npos);

  video.showCursor(true);
  video.locate(10, 20);
  screen.present(video);
  std::string out = s.pty.output();
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos);
  EXPECT_NE(out.find("\x1b[10;20H"), std::string::npos);

  video.showCursor(false);
  screen.present(video);
  EXPECT_NE(s.pty.output().find("\x1b[?25l"), std::string::npos);
}

TEST(NcursesScreen, SmallWindowShowsOnlyTheRequestThenComesBackWhole) {
  ScreenOnPty s("xterm-256color");
  NcursesScreen screen;
  VideoMemory video = listScreen(5);
  screen.present(video);
  s.pty.output();

  screen.windowResized(24, 80);
  EXPECT_FALSE(screen.windowLargeEnough());
  std::string out = s.pty.output();
  EXPECT_NE(out.find(NcursesScreen::kEnlargeRequest), std::string::npos);
  EXPECT_EQ(out.find("EMPLOYER"), std::string::npos);

  video.printAt(21, 4, "CHANGED WHILE SMALL");
  screen.present(video);
  EXPECT_EQ(textOf(s.pty.output()).find("CHANGED"), std::string::npos);

  screen.windowResized(30, 100);
  EXPECT_TRUE(screen.windowLargeEnough());
  out = textOf(s.pty.output());
  for (int r = 3; r <= 20; ++r)
    EXPECT_NE(out.find("NUMBER " + std::to_string(r)), std::string::npos) << "row " << r;
  EXPECT_NE(out.find("CHANGED WHILE SMALL"), std::string::npos);
  EXPECT_EQ(s.held(5, 2).ch, cp437::glyph(0x10));
}

}  // namespace
}  // namespace formsmith
