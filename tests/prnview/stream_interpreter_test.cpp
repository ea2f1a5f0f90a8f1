/*
 * Checks how a printer's byte stream becomes pages of placed text, without drawing a PDF. A stream
 * goes through run() to interpret(), and summary() turns the positions back into columns and
 * lines, so that an expected result is one short string. Pitch, skipped codes and clipped
 * characters are not in that string and are asserted on the Rendering. The test in pieces drives
 * StreamInterpreter itself: feed() in stream order, then finish(), with the pages arriving through
 * a callback.
 */
#include "prnview/stream_interpreter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace formsmith::prnview {
namespace {

double round2(double v) { return std::round(v * 100) / 100; }

// A page as "TEXT@column,line" items; a PCL page counts its lines from the top of
// the sheet as well, so one grid serves both kinds of printer.
std::string summary(const Rendering& r) {
  std::ostringstream out;
  // A page without runs adds no text, only its separator, so two blank sheets before A read as " |
  // | A@1,1".
  for (size_t p = 0; p < r.pages.size(); ++p) {
    if (p) out << " | ";
    bool first = true;
    for (const TextRun& run : r.pages[p].runs) {
      if (!first) out << " ";
      first = false;
      out << run.bytes << "@" << round2((run.x - kLeftEdge) / kNormalAdvance + 1) << ","
          << round2((run.baseline - kBaselineInLine) / kLineHeight + 1);
    }
  }
  return out.str();
}

// Without codes the defaults apply, and tests below rely on them: 27 15 turns condensed print on,
// 27 18 128 turns it off.
Rendering run(std::string_view bytes, const PrinterCodes& codes = {}) { return interpret(bytes, codes); }

std::string newLines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\r\n";
  return s;
}

struct Case {
  const char* name;
  std::string bytes;
  std::string expected;
  long skipped = 0;
};

TEST(StreamInterpreter, PlacesTextOnTheGridOfAPrinter) {
  // Joined on as a string of its own because a \x escape takes in all the hex digits after it:
  // "\x1b0A" would be one number, not ESC, 0 and A.
  const std::string esc = "\x1b";
  // clang-format off
  const Case cases[] = {
      {"crlf", "AB\r\nCD", "AB@1,1 CD@1,2"},
      {"lone CR returns to column 1", "AB\rCD", "AB@1,1 CD@1,1"},
      {"lone LF keeps the column", "AB\nCD", "AB@1,1 CD@3,2"},
      {"blanks move on", "    10001  X", "10001@5,1 X@12,1"},
      {"high bytes are text", "\xC9\xCD\xBB", "\xC9\xCD\xBB@1,1"},
      {"a form feed starts a page", "A\x0c" "B", "A@1,1 | B@1,1"},
      {"a form feed goes back to column 1", "  A\x0c  B", "A@3,1 | B@3,1"},
      {"a trailing form feed adds no page", "A\r\n\x0c", "A@1,1"},
      {"form feeds on empty pages feed blank sheets", "\x0c\x0c" "A", " |  | A@1,1"},
      {"line 67 is line 1 of the next form", "A" + std::string(66, '\n') + "B", "A@1,1 | B@2,1"},
      {"unknown control codes take no room", "A\x07\x01" "B\x7f", "AB@1,1", 3},
      {"a lone ESC", "A" + esc, "A@1,1", 1},
      {"ESC and one byte", esc + "@A", "A@1,1", 1},
      {"ESC before a control code lets the code act", esc + "\r\nA", "A@1,2", 1},
      {"an unknown PCL sequence", esc + "(s3B" + esc + "(8UA", "A@1,1", 2},
      {"data of a PCL data command is not text", esc + "*b3WxyzA", "A@1,1", 1},
      {"transparent print data is not text", esc + "&p2XxyA", "A@1,1", 1},
      {"a broken-off sequence gives its byte back", esc + "&a\rA", "A@1,1", 1},
      {"the page length command moves to the top margin", esc + "&l66PA", "A@1,4"},
      {"row 1 of a PCL page", esc + "&l66P" + esc + "&l62F" + esc + "&a1RA", "A@1,5"},
      {"combined PCL commands", esc + "&l66p62F" + esc + "&a1r+2RA", "A@1,7"},
      {"a page length command ejects a marked page", "A" + esc + "&l66PB", "A@1,1 | B@1,4"},
      {"a PCL page starts below the top margin", esc + "&a0RA\x0c" "B", "A@1,4 | B@1,4"},
      {"moves stay on the sheet", esc + "&a-200RA" + esc + "*p+99999YB", "A@1,0.25 B@2,66.25"},
      {"ESC and a digit is a two-byte sequence", esc + "0A", "A@1,1", 1},
      {"DEL is no text", "A\x7f" "B", "AB@1,1", 1},
      {"a data command carries at most 32767 bytes", esc + "*b99999W" + std::string(32767, 'x') + "A", "A@1,1", 1},
      {"a negative data count still carries its bytes", esc + "*b-3WxyzA", "A@1,1", 1},
      {"a page longer than 17 inches is refused", esc + "&l103PA", "A@1,1", 1},
      {"a page of 17 inches is taken", esc + "&l102PA", "A@1,4"},
      {"a page of three lines is all top margin", esc + "&l3PA", ""},
      {"a signed page length is refused", esc + "&l+66PA", "A@1,1", 1},
      {"a text length of 0 is refused", esc + "&l66P" + esc + "&l0FA\r\nB", "A@1,4 B@1,5", 1},
      {"a text length past the page is refused", esc + "&l66P" + esc + "&l64FA" + newLines(60) + "B",
       "A@1,4 | B@1,4", 1},
      {"a text length that fits is taken", esc + "&l66P" + esc + "&l63FA" + newLines(60) + "B",
       "A@1,4 B@1,64"},
  };
  // clang-format on
  for (const Case& c : cases) {
    Rendering r = run(c.bytes);
    EXPECT_EQ(summary(r), c.expected) << c.name;
    // A sequence counts once, its data bytes included. A broken-off one counts too, although the
    // control code that broke it still acts.
    EXPECT_EQ(r.skipped, c.skipped) << c.name;
  }
}

TEST(StreamInterpreter, LaserMovesAreInDotsOf300PerInch) {
  const double dot = 72.0 / 300;
  const std::string setup = "\x1b&l66P\x1b&l62F\x1b&a1R";
  double row1 = run(setup + "X").pages[0].runs[0].baseline;
  EXPECT_DOUBLE_EQ(row1, lineBaseline(5));
  // A signed value moves from the current position: -123 dots of 0.24 points raise the baseline by
  // 29.52 points.
  EXPECT_NEAR(run(setup + "\x1b*p-123YX").pages[0].runs[0].baseline, row1 - 123 * dot, 1e-9);
  EXPECT_NEAR(run(setup + "\x1b*p-100YX").pages[0].runs[0].baseline, row1 - 100 * dot, 1e-9);
  // Unsigned: from the top margin.
  EXPECT_NEAR(run(setup + "\x1b*p77YX").pages[0].runs[0].baseline, 3 * kLineHeight + 77 * dot, 1e-9);
  EXPECT_NEAR(run(setup + "\x1b*p+1.5YX").pages[0].runs[0].baseline, row1 + 1.5 * dot, 1e-9);
}

TEST(StreamInterpreter, APclPageHoldsItsTextLength) {
  const std::string setup = "\x1b&l66P\x1b&l62F";
  std::string lines61 = setup + "A";
  for (int i = 0; i < 61; ++i) lines61 += "\r\n";
  EXPECT_EQ(summary(run(lines61 + "B")), "A@1,4 B@1,65");
  EXPECT_EQ(summary(run(lines61 + "\r\nB")), "A@1,4 | B@1,4");
  // Without a text length command the default leaves half an inch at the bottom.
  std::string lines59 = "\x1b&l66PA";
  for (int i = 0; i < 59; ++i) lines59 += "\r\n";
  EXPECT_EQ(summary(run(lines59 + "B")), "A@1,4 B@1,63");
  EXPECT_EQ(summary(run(lines59 + "\r\nB")), "A@1,4 | B@1,4");
}

TEST(StreamInterpreter, CondensedCodesSwitchThePitch) {
  Rendering r =
      run("AB\x1b\x0f"
          "CD\x1b\x12\x80"
          "EF");
  ASSERT_EQ(r.pages[0].runs.size(), 3u);
  const auto& runs = r.pages[0].runs;
  EXPECT_EQ(runs[1].bytes, "CD");
  EXPECT_DOUBLE_EQ(runs[1].x, columnX(3));
  EXPECT_DOUBLE_EQ(runs[1].advance, kCondensedAdvance);
  EXPECT_EQ(runs[2].bytes, "EF");  // the 128 of the cancel codes is not printed
  EXPECT_DOUBLE_EQ(runs[2].x, columnX(3) + 2 * kCondensedAdvance);
  EXPECT_DOUBLE_EQ(runs[2].advance, kNormalAdvance);
  EXPECT_EQ(r.skipped, 0);

  // Configured codes of any bytes; the longer of two that both match wins, and
  // the configured Form Feed Code ejects beside byte 12.
  PrinterCodes codes;
  codes.condensedOn = {65, 66};
  codes.condensedOff = {65, 66, 67};
  codes.formFeed = '#';
  // AB turns condensed print on and ABC turns it off. Were the shorter one taken at ABCY, the C
  // would be printed and Y stay condensed. X is one condensed column wide, which puts Y at 1 + 10
  // / 17.1 = 1.58.
  Rendering c =
      run("ABX"
          "ABCY#Z\x0cW",
          codes);
  EXPECT_EQ(summary(c), "X@1,1 Y@1.58,1 | Z@1,1 | W@1,1");
  EXPECT_DOUBLE_EQ(c.pages[0].runs[0].advance, kCondensedAdvance);
  EXPECT_DOUBLE_EQ(c.pages[0].runs[1].advance, kNormalAdvance);
}

TEST(StreamInterpreter, CondensedLinesOf132ColumnsFitTheSheet) {
  Rendering r = run("\x1b\x0f" + std::string(132, '9') + "\r\n\x1b\x12\x80" + std::string(80, '8'));
  ASSERT_EQ(r.pages[0].runs.size(), 2u);
  const TextRun& wide = r.pages[0].runs[0];
  EXPECT_EQ(wide.bytes.size(), 132u);
  EXPECT_LE(wide.x + 132 * wide.advance, kPageWidth);
  EXPECT_EQ(r.pages[0].runs[1].bytes.size(), 80u);
  EXPECT_EQ(r.clipped, 0);
  // What runs past the right edge of the sheet is not printed, but counted.
  Rendering over = run(std::string(85, 'x'));
  // Between the left edge at 18 points and the right at 612 there is room for 82.5 columns of 7.2
  // points. Only whole characters are printed, so 3 of the 85 are lost.
  EXPECT_EQ(over.pages[0].runs[0].bytes.size(), 82u);
  EXPECT_EQ(over.clipped, 3);
}

TEST(StreamInterpreter, AStreamOfFormFeedsStopsAtThePageLimit) {
  Rendering r = run(std::string(kMaxPages + 5, '\x0c') + "A");
  EXPECT_EQ(r.pages.size(), kMaxPages);
  EXPECT_TRUE(r.truncated);
  // Exactly the most pages, each ended by its form feed, is no cut.
  std::string most;
  for (size_t i = 0; i < kMaxPages; ++i) most += "A\x0c";
  // The line end after the last form feed prints nothing, so it must not count as the start of a
  // page past the limit.
  Rendering whole = run(most + "\r\n");
  EXPECT_EQ(whole.pages.size(), kMaxPages);
  EXPECT_FALSE(whole.truncated);
  Rendering empty = run("");
  EXPECT_EQ(empty.pages.size(), 1u);
  EXPECT_FALSE(empty.truncated);
}

// Fed in pieces cut anywhere, however long the stream, the pages are those of
// the stream read at once, and each is handed over before the stream ends.
TEST(StreamInterpreter, PiecesGiveThePagesOfTheWholeStream) {
  std::string stream;
  const std::string esc = "\x1b";
  for (int page = 0; stream.size() < 3 * StreamInterpreter::kLookahead; ++page) {
    stream += esc + "&l66p62F" + esc + "&a1R" + esc + "*p-123Y" + "PAGE " + std::to_string(page) + "\r\n";
    // The data command and the byte 7 add two skips to each page, so a sequence misread across a
    // cut shows in the count as well as in the text.
    stream += "\x1b\x0f" + std::string(100, 'c') + "\x1b\x12\x80" + esc + "*b5Wdata!" + "\x07 X\r\n";
    for (int line = 0; line < 40; ++line) stream += "  LINE " + std::to_string(line) + "   00000000.00\r\n";
    stream += "\x0c";
  }
  const Rendering whole = run(stream);
  ASSERT_GT(whole.pages.size(), 50u);
  // Pieces of 3 bytes split the escape sequences, their numbers and their data.
  for (size_t piece : {size_t(1) << 16, size_t(7777), size_t(3)}) {
    Rendering pieces;
    size_t pagesWhenLastFed = 0;
    StreamInterpreter in({}, [&](const Page& p) { pieces.pages.push_back(p); });
    for (size_t at = 0; at < stream.size(); at += piece) {
      in.feed(std::string_view(stream).substr(at, piece));
      // Taken before finish() hands over what is left. An interpreter that kept its pages until
      // then would leave 0 here and fail the last check below.
      pagesWhenLastFed = pieces.pages.size();
    }
    StreamCounts counts = in.finish();
    pieces.skipped = counts.skipped;
    EXPECT_EQ(summary(pieces), summary(whole)) << "pieces of " << piece;
    EXPECT_EQ(counts.skipped, whole.skipped) << "pieces of " << piece;
    EXPECT_EQ(counts.pages, whole.pages.size());
    EXPECT_GT(pagesWhenLastFed, whole.pages.size() / 2) << "pieces of " << piece;
  }
}

// The preview reads a code text as FORMGEN does: a blank inside a number, and a
// list FORMGEN refuses (it then sends no code at all).
TEST(PrinterCodeText, ReadsAsFormgenReadsIt) {
  using Codes = std::vector<uint8_t>;
  EXPECT_EQ(parseCodeText("27.15"), Codes({27, 15}));
  EXPECT_EQ(parseCodeText("27.1 5"), Codes({27, 15}));
  // One number too large for a byte refuses the whole list; the result is no value, not a
  // shortened list.
  EXPECT_EQ(parseCodeText("256"), std::nullopt);
  EXPECT_EQ(parseCodeText("1.2.3.4.5.6.7.8.9.10.11.12"), std::nullopt);
}

}  // namespace
}  // namespace formsmith::prnview
