#include "platform/ncurses_screen.h"

#include <unistd.h>

#include "platform/cell_colours.h"
#include "platform/cp437.h"
#include "platform/window_title.h"

// Last, and without its function-like macros (clear, erase, move ...), which
// would otherwise rewrite our own names.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace formsmith {

const std::string NcursesScreen::kEnlargeRequest = "Please enlarge this window to at least 80 columns by 25 rows.";

NcursesScreen::NcursesScreen(bool useColours) : rows_(LINES), cols_(COLS) {
  if (useColours && has_colors() && start_color() == OK) {
    colours_ = COLORS;
    palette_ = paletteFor(COLORS, COLOR_PAIRS);
    int needed = fixedPairCount(palette_);
    fixedPairs_ = COLOR_PAIRS >= needed;
    if (COLOR_PAIRS == needed) {
      // Every pair is needed, pair 0 too: make it light grey on black, sent as
      // such rather than as the terminal's own default colours.
      assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    } else {
      // Pair 0 becomes the terminal's own default, which ncurses returns to
      // after every refresh: the cheapest reset.
      use_default_colors();
      pairOffset_ = 1;
    }
    if (fixedPairs_) pairReady_.assign(needed + pairOffset_, false);
  }
  leaveok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  // Finish every refresh even with keys waiting: present() comes only before a
  // key wait, so a refresh cut short would stay cut short.
  typeahead(-1);
}

void NcursesScreen::present(const VideoMemory& video) {
  for (int r = 1; r <= VideoMemory::kRows; ++r)
    for (int c = 1; c <= VideoMemory::kCols; ++c) wanted_[(r - 1) * VideoMemory::kCols + (c - 1)] = video.at(r, c);
  cursorWanted_ = video.cursorVisible();
  cursorRow_ = video.cursorRow();
  cursorCol_ = video.cursorCol();
  if (!windowLargeEnough()) {
    if (!requestShown_) showEnlargeRequest();
    return;
  }
  draw();
}

void NcursesScreen::bell() { ::beep(); }

void NcursesScreen::setTitle(const std::string& title) {
  if (titleFd_ < 0) return;
  std::string seq = titleSequence(title);
  // Best effort: a title that does not get through changes nothing else.
  [[maybe_unused]] auto n = ::write(titleFd_, seq.data(), seq.size());
}

void NcursesScreen::repaint() {
  clearok(curscr, TRUE);
  cursorShown_ = -1;  // whoever had the terminal may have shown or hidden it
  if (!windowLargeEnough()) {
    showEnlargeRequest();
    return;
  }
  drawnValid_ = false;
  draw();
}

bool NcursesScreen::windowLargeEnough() const { return formsmith::windowLargeEnough(rows_, cols_); }

void NcursesScreen::windowResized(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  resizeterm(rows, cols);
  if (!windowLargeEnough()) {
    showEnlargeRequest();
    return;
  }
  // Whatever the terminal did to its contents while resizing, send every cell.
  clearok(stdscr, TRUE);
  drawnValid_ = false;
  draw();
}

void NcursesScreen::draw() {
  if (requestShown_) {
    werase(stdscr);
    requestShown_ = false;
    drawnValid_ = false;
  }
  for (int i = 0; i < kCells; ++i)
    if (!drawnValid_ || wanted_[i] != drawn_[i]) drawCell(i);
  drawn_ = wanted_;
  drawnValid_ = true;
  if (cursorWanted_) wmove(stdscr, cursorRow_ - 1, cursorCol_ - 1);
  leaveok(stdscr, cursorWanted_ ? FALSE : TRUE);
  showCursor(cursorWanted_);
  wrefresh(stdscr);
}

void NcursesScreen::drawCell(int index) {
  const Cell& cell = wanted_[index];
  CellLook look = cellLook(cell.fg, cell.bg, palette_);
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.reverse) attrs |= A_REVERSE;
  if (look.underline) attrs |= A_UNDERLINE;
  if (cell.blink) attrs |= A_BLINK;
  int pair = palette_ == 0 ? 0 : pairFor(look.fg, look.bg, look.pair);
  wchar_t text[2] = {static_cast<wchar_t>(cp437::glyph(cell.ch)), L'\0'};
  cchar_t cc;
  setcchar(&cc, text, attrs, static_cast<short>(pair), &pair);
  // The bottom-right cell reports ERR (the cursor cannot move past it) but is set.
  mvwadd_wch(stdscr, index / VideoMemory::kCols, index % VideoMemory::kCols, &cc);
}

int NcursesScreen::pairFor(int fg, int bg, int fixedPair) {
  if (!fixedPairs_) {
    // Fewer pairs than combinations: let ncurses share them out.
    int p = alloc_pair(fg, bg);
    return p < 0 ? 0 : p;
  }
  int pair = fixedPair + pairOffset_;
  if (pair != 0 && !pairReady_[pair]) {
    init_extended_pair(pair, fg, bg);
    pairReady_[pair] = true;
  }
  return pair;
}

std::vector<std::string> NcursesScreen::wrapped(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    // A word wider than the window (never in our request at 20 columns or more)
    // is broken rather than cut.
    while (static_cast<int>(word.size()) > width && width > 0) {
      if (!line.empty()) lines.push_back(line), line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (!word.empty()) line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void NcursesScreen::showEnlargeRequest() {
  werase(stdscr);
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  std::vector<std::string> lines = wrapped(kEnlargeRequest, cols_);
  for (int r = 0; r < static_cast<int>(lines.size()) && r < rows_; ++r)
    mvwaddnstr(stdscr, r, 0, lines[r].c_str(), cols_);
  leaveok(stdscr, TRUE);
  showCursor(false);
  wrefresh(stdscr);
  requestShown_ = true;
}

void NcursesScreen::showCursor(bool on) {
  if (cursorShown_ == static_cast<int>(on)) return;
  curs_set(on ? 1 : 0);
  cursorShown_ = on;
}

}  // namespace formsmith
