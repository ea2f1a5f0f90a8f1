/*
 * Runs real ncurses on a pseudo-terminal and checks how a text-mode screen image reaches the
 * terminal. A test fills a VideoMemory and presents it, then looks at two places: the cells
 * ncurses holds, and the bytes that arrived at the other end of the pseudo-terminal. Reading the
 * output also consumes it, so each read covers what was sent since the one before, and some reads
 * serve just to discard earlier output. ScreenOnPty has to be created before the NcursesScreen,
 * since it makes the ncurses screen that the latter draws on.
 */
#include "platform/ncurses_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <set>
#include <vector>

#include "platform/cp437.h"
#include "pty_helper.h"

// Both must be defined before curses.h is included: the first exposes the wide-character calls
// used below, the second keeps curses from defining macros with common names that would clash with
// C++ code.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace formsmith {
namespace {

// ncurses on a pseudo-terminal of the given type, set up as a run sets it up.
class ScreenOnPty {
 public:
  explicit ScreenOnPty(const char* term) {
    // ncurses takes the character encoding from the locale, so a UTF-8 one must be in force before
    // newterm, or line-drawing glyphs could not be sent as UTF-8.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // The streams get duplicates because fclose closes the descriptor under it, and the one in pty
    // must stay open.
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
    // endwin still writes to the terminal, so the streams are closed last. The pty member outlives
    // this body.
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
    // ncurses counts from 0, the callers from 1.
    mvwin_wch(stdscr, row - 1, col - 1, &cc);
    wchar_t text[CCHARW_MAX + 1];
    attr_t attrs;
    short shortPair;
    // The pair number is fetched as an int, because a short may be too small for the pairs of a
    // terminal with many colours.
    int pair = 0;
    getcchar(&cc, text, &attrs, &shortPair, &pair);
    int fg = -1, bg = -1;
    extended_pair_content(pair, &fg, &bg);
    // The mask drops the colour bits, and underline too; a test that cares about underline has to
    // look at the bytes sent.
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
      // Advancing before the test steps over the "[", which is itself in the range of final bytes.
      // For ESC [ 1 ; 5 H A the loop stops at H, and only A is kept.
      while (++i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7e)) {}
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
    // The mask keeps the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4.
    // E2 96 BA starts as 2, becomes 0x96 and ends as 0x25ba.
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
  // Four rows of 64 codes; code 100 lands in row 2, column 37.
  for (int i = 0; i < 256; ++i) video.at(1 + i / 64, 1 + i % 64).ch = static_cast<uint8_t>(i);
  screen.present(video);
  for (int i = 0; i < 256; ++i)
    ASSERT_EQ(s.held(1 + i / 64, 1 + i % 64).ch, cp437::glyph(static_cast<uint8_t>(i))) << "code " << i;

  std::string text = textOf(s.pty.output());
  for (unsigned char b : text)
    EXPECT_TRUE(b >= 0x20 || b == '\r' || b == '\n' || b == '\b') << "control byte " << int(b);
  // DEL is above 0x20, so the loop before lets it through and it needs its own check.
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
  // The adapter's colours and the terminal's number red and blue the other way round: 1 becomes 4
  // and 4 becomes 1. Bright colours keep their offset of 8, so 14, which is 8 + 6, becomes 8 + 3 =
  // 11.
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
      // Only eight colours exist, so the low three bits choose the colour and a bright foreground
      // is shown by bold. A bright background falls back to its plain colour: 14 on 9 is held as
      // bold 3 on 4.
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
  // The marker is a single cell, so screens for two different rows differ in exactly two cells.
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

  // Three cells change: the old marker, the new one and the X. That must cost far less than the
  // full screen sent first.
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
  // Terminal positions count from 1 as locate does, so row 10, column 20 appears unchanged in the
  // sequence.
  EXPECT_NE(out.find("\x1b[10;20H"), std::string::npos);

  video.showCursor(false);
  screen.present(video);
  EXPECT_NE(s.pty.output().find("\x1b[?25l"), std::string::npos);
}

// Every SGR sequence's parameters, in the order sent ("1;7" for ESC [ 1 ; 7 m).
std::vector<std::string> sgrParameters(const std::string& out) {
  std::vector<std::string> found;
  for (size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
    size_t end = out.find_first_not_of("0123456789;:", i + 2);
    // Other sequences are passed over: ESC [ ? 25 l stops at the "?", which is not an "m". ESC [ m
    // is recorded as an empty string.
    if (end != std::string::npos && out[end] == 'm') found.push_back(out.substr(i + 2, end - i - 2));
  }
  return found;
}

// Whether an SGR parameter list selects a colour: 30-49 and 90-107, which take in
// 38;5;n, 38;2;r;g;b and their background forms.
bool selectsColour(const std::string& params) {
  std::string p = params;
  for (char& c : p)
    if (c == ':') c = ';';
  size_t at = 0;
  // Using <= lets an empty list, or an empty last parameter, take one more turn and count as 0,
  // which also keeps stoi from throwing. For "1;44" the turns give 1, then 44, which is a colour.
  while (at <= p.size()) {
    size_t end = p.find(';', at);
    if (end == std::string::npos) end = p.size();
    int n = end > at ? std::stoi(p.substr(at, end - at)) : 0;
    if ((n >= 30 && n <= 49) || (n >= 90 && n <= 107)) return true;
    at = end + 1;
  }
  return false;
}

TEST(NcursesScreen, WithoutColoursOnlyAttributesAreSentEvenToAColourTerminal) {
  ScreenOnPty s("xterm-256color");
  // What ncurses sent while starting up is kept and joined to the later output, so that a colour
  // sent during setup is caught as well.
  std::string start = s.pty.output();
  NcursesScreen screen(false);
  EXPECT_EQ(screen.terminalColours(), 0);
  VideoMemory video;
  video.at(1, 1) = {'N', 7, 0, false};   // normal
  video.at(1, 2) = {'B', 15, 0, false};  // bright: bold
  video.at(1, 3) = {'R', 0, 7, false};   // reverse pair
  video.at(1, 4) = {'U', 1, 0, false};   // underlined, as a monochrome adapter shows it
  video.at(1, 5) = {'K', 7, 0, true};    // blinking
  video.at(1, 6) = {'G', 2, 0, false};   // the marker green on black
  video.at(1, 7) = {'I', 0, 2, false};   // an ID black on green
  screen.present(video);
  EXPECT_EQ(s.held(1, 2).attrs, attr_t(A_BOLD));
  EXPECT_EQ(s.held(1, 3).attrs, attr_t(A_REVERSE));
  EXPECT_EQ(s.held(1, 5).attrs, attr_t(A_BLINK));
  EXPECT_EQ(s.held(1, 7).attrs, attr_t(A_REVERSE));
  std::string out = start + s.pty.output();
  std::set<std::string> sent;
  for (const std::string& p : sgrParameters(out)) {
    EXPECT_FALSE(selectsColour(p)) << "colour sent: ESC[" << p << "m";
    sent.insert(p);
  }
  // Semicolons around both sides make whole parameters match: "1" is found in "0;1" but not in
  // "11". The 4 is the underline that held() leaves out.
  for (const char* attr : {"1", "7", "4", "5"})
    EXPECT_TRUE(std::any_of(
        sent.begin(), sent.end(),
        [&](const std::string& p) { return (";" + p + ";").find(std::string(";") + attr + ";") != std::string::npos; }))
        << "no SGR " << attr;
}

TEST(NcursesScreen, ColourParametersAreRecognised) {
  // The check above must see colours where ncurses sends them.
  ScreenOnPty s("xterm-256color");
  NcursesScreen screen;
  VideoMemory video;
  video.at(1, 1) = {'A', 14, 4, false};
  screen.present(video);
  auto params = sgrParameters(s.pty.output());
  EXPECT_TRUE(std::any_of(params.begin(), params.end(), selectsColour));
  EXPECT_FALSE(selectsColour("0;1;7"));
  EXPECT_TRUE(selectsColour("38;5;11"));
  EXPECT_TRUE(selectsColour("1;44"));
  EXPECT_TRUE(selectsColour("97"));
}

TEST(NcursesScreen, EnlargeRequestIsWrappedAtAnyWidthFromTwentyColumns) {
  const std::string& request = NcursesScreen::kEnlargeRequest;
  for (int width = 20; width <= 80; ++width) {
    auto lines = NcursesScreen::wrapped(request, width);
    std::string joined;
    for (const auto& l : lines) {
      EXPECT_LE(static_cast<int>(l.size()), width) << l;
      joined += (joined.empty() ? "" : " ") + l;
    }
    // Joining the lines with single spaces must restore the text, so wrapping may break only at
    // spaces and lose nothing else.
    EXPECT_EQ(joined, request) << "width " << width;
    EXPECT_EQ(lines.size() == 1, width >= static_cast<int>(request.size())) << "width " << width;
  }

  ScreenOnPty s("xterm-256color");
  NcursesScreen screen;
  screen.present(listScreen(5));
  s.pty.output();
  // The arguments are rows, then columns. The request is expected from the top left corner, one
  // wrapped line to a row.
  screen.windowResized(12, 20);
  auto lines = NcursesScreen::wrapped(request, 20);
  for (int r = 1; r <= static_cast<int>(lines.size()); ++r)
    for (int c = 1; c <= static_cast<int>(lines[r - 1].size()); ++c)
      EXPECT_EQ(s.held(r, c).ch, static_cast<char32_t>(lines[r - 1][c - 1])) << r << "," << c;
}

TEST(NcursesScreen, RepaintSendsEveryCellAgain) {
  ScreenOnPty s("xterm-256color");
  NcursesScreen screen;
  screen.present(listScreen(5));
  s.pty.output();
  screen.present(listScreen(5));
  EXPECT_EQ(s.pty.output(), "");
  // No image is passed in, so the rows found below must come from what the screen kept from the
  // last present.
  screen.repaint();
  std::string out = textOf(s.pty.output());
  for (int r = 3; r <= 20; ++r) EXPECT_NE(out.find("NUMBER " + std::to_string(r)), std::string::npos) << "row " << r;
  EXPECT_NE(out.find("\xe2\x96\xba"), std::string::npos);
}

TEST(NcursesScreen, SmallWindowShowsOnlyTheRequestThenComesBackWhole) {
  ScreenOnPty s("xterm-256color");
  NcursesScreen screen;
  VideoMemory video = listScreen(5);
  screen.present(video);
  s.pty.output();

  // The resize draws by itself; the request is expected without another present.
  screen.windowResized(24, 80);
  EXPECT_FALSE(screen.windowLargeEnough());
  std::string out = s.pty.output();
  EXPECT_NE(out.find(NcursesScreen::kEnlargeRequest), std::string::npos);
  EXPECT_EQ(out.find("EMPLOYER"), std::string::npos);

  // A present in a small window sends none of the image, but its contents must be remembered.
  video.printAt(21, 4, "CHANGED WHILE SMALL");
  screen.present(video);
  EXPECT_EQ(textOf(s.pty.output()).find("CHANGED"), std::string::npos);

  // Growing again has to bring back the latest image, including the row changed meanwhile, with no
  // further present.
  screen.windowResized(30, 100);
  EXPECT_TRUE(screen.windowLargeEnough());
  out = textOf(s.pty.output());
  for (int r = 3; r <= 20; ++r) EXPECT_NE(out.find("NUMBER " + std::to_string(r)), std::string::npos) << "row " << r;
  EXPECT_NE(out.find("CHANGED WHILE SMALL"), std::string::npos);
  EXPECT_EQ(s.held(5, 2).ch, cp437::glyph(0x10));
}

}  // namespace
}  // namespace formsmith
