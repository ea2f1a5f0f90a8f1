// The built prnview, checked by where pdftotext finds the printed words.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/printer_port.h"
#include "prnview_support.h"

namespace formsmith::testing {
namespace {

// The printer's geometry in PDF points, written out here rather than taken from
// the program: 10 columns and 6 lines to the inch, column 1 a quarter inch in.
constexpr double kNormalAdvance = 72.0 / 10;
constexpr double kLineHeight = 72.0 / 6;
constexpr double kLeftEdge = 72.0 / 4;
constexpr double kPageWidth = 8.5 * 72;
constexpr double columnX(int c) { return kLeftEdge + (c - 1) * kNormalAdvance; }

double columnOf(const Word& w) { return (w.xMin - kLeftEdge) / kNormalAdvance + 1; }
int lineOf(const Word& w) { return static_cast<int>(std::floor((w.yMin + w.yMax) / 2 / kLineHeight)) + 1; }

const Word* find(const std::vector<Word>& words, const std::string& text, int page = 1) {
  for (const Word& w : words)
    if (w.text == text && w.page == page) return &w;
  return nullptr;
}

std::vector<Word> preview(const TempDir& dir, const std::string& bytes, const std::string& options = "") {
  Outcome o = shell(dir, "'" + kPrnview + "' " + options + " -o view.pdf", bytes);
  EXPECT_EQ(o.status, 0) << o.err;
  return wordsOf(dir, "view.pdf");
}

// A GEN.DAT as LAUNCH writes it, with the given printer codes.
std::string genDat(int formFeed, const std::string& cancel, const std::string& condensed) {
  return " 7  1  0  0  0  0  " + std::to_string(formFeed) + " ," + cancel + "," + condensed +
         ",A,A,N\r\n";
}

TEST(Prnview, TheW2TestPatternLinesUpWithItsOffsets) {
  struct Case {
    int horizontal, vertical;
  } cases[] = {{0, 0}, {3, 0}, {-2, 0}, {0, 2}};
  const PatternItem checked[] = {{1, 5, "10001"}, {4, 5, "VELMAR"}, {7, 40, "00000000.00"},
                                 {16, 53, "OTHER"}, {24, 60, "NEWARK"}};
  TempDir dir;
  double at0 = 0;
  for (const Case& c : cases) {
    auto words = preview(dir, w2TestPattern({.horizontal = c.horizontal, .vertical = c.vertical}));
    for (const PatternItem& item : checked) {
      int line = item.line + c.vertical;
      const Word* w = nullptr;
      for (const Word& cand : words)
        if (cand.text == item.text && lineOf(cand) == line && std::abs(columnOf(cand) - (item.column + c.horizontal)) <= 0.5)
          w = &cand;
      EXPECT_NE(w, nullptr) << item.text << " at column " << item.column + c.horizontal << " of line "
                            << line << " (H " << c.horizontal << ", V " << c.vertical << ")";
    }
    const Word* control = find(words, "10001");
    ASSERT_NE(control, nullptr);
    if (c.horizontal == 0 && c.vertical == 0) at0 = control->xMin;
    if (c.horizontal == 3) {
      EXPECT_NEAR(control->xMin - at0, 0.3 * 72, 0.01);
    }
  }
}

TEST(Prnview, AFormFeedStartsANewPage) {
  TempDir dir;
  std::string two = w2TestPattern({}) + w2TestPattern({});
  auto words = preview(dir, two);
  EXPECT_EQ(pageCount(dir, "view.pdf"), 2);
  for (int page : {1, 2}) {
    const Word* w = find(words, "10001", page);
    ASSERT_NE(w, nullptr) << "page " << page;
    EXPECT_EQ(lineOf(*w), 1);
    EXPECT_NEAR(columnOf(*w), 5, 0.5);
  }
  // The Form Feed Code of GEN.DAT ejects too: named, or found in the current
  // directory. Not taken for one, it is a "#" and the next pattern runs on.
  std::string hashes = w2TestPattern({.formFeed = '#'}) + w2TestPattern({.formFeed = '#'});
  auto secondOnNewPage = [&](const std::string& options) {
    const std::vector<Word> words = preview(dir, hashes, options);
    const Word* w = find(words, "10001", 2);
    return w && lineOf(*w) == 1 && std::abs(columnOf(*w) - 5) <= 0.5;
  };
  dir.write("SETTINGS.DAT", genDat('#', "27.18.128", "27.15"));
  EXPECT_TRUE(secondOnNewPage("--gen-dat=SETTINGS.DAT"));
  EXPECT_FALSE(secondOnNewPage(""));
  dir.write("GEN.DAT", genDat('#', "27.18.128", "27.15"));
  EXPECT_TRUE(secondOnNewPage(""));
  EXPECT_FALSE(secondOnNewPage("--form-feed=12"));
}

TEST(Prnview, CondensedLinesOf132ColumnsFitThePage) {
  TempDir dir;
  std::string digits;
  for (int i = 0; i < 132; ++i) digits += static_cast<char>('0' + (i + 1) % 10);
  std::string wide80(80, 'W');
  dir.write("GEN.DAT", genDat(12, "27.80", "27.77"));
  auto words = preview(dir, "\x1bM" + digits + "\r\n\x1bP" + wide80 + "\r\n");
  const Word* condensed = find(words, digits);
  const Word* normal = find(words, wide80);
  ASSERT_NE(condensed, nullptr);
  ASSERT_NE(normal, nullptr);
  EXPECT_NEAR(condensed->xMin, columnX(1), 0.01);
  EXPECT_NEAR(condensed->xMax - condensed->xMin, 132 * 72 / 17.1, 0.5);
  EXPECT_LE(condensed->xMax, kPageWidth);
  EXPECT_EQ(lineOf(*condensed), 1);
  EXPECT_NEAR(normal->xMax - normal->xMin, 80 * kNormalAdvance, 0.5);
  EXPECT_EQ(lineOf(*normal), 2);
  // The same codes given as options.
  std::filesystem::remove(dir / "GEN.DAT");
  words = preview(dir, "\x1bM" + digits + "\r\n", "--condensed=27.77 --cancel-condensed=27.80");
  ASSERT_NE(find(words, digits), nullptr);
  EXPECT_NEAR(find(words, digits)->xMax - find(words, digits)->xMin, 132 * 72 / 17.1, 0.5);
}

TEST(Prnview, TheLaserMoveRaisesTheText) {
  TempDir dir;
  auto rowOne = preview(dir, w2TestPattern({.laser = true, .laserMove = ""}));
  const Word* base = find(rowOne, "10001");
  ASSERT_NE(base, nullptr);
  // Row 1 below the half-inch top margin: line 5 of the sheet.
  EXPECT_EQ(lineOf(*base), 5);
  struct Case {
    const char* move;
    double raisedBy;  // points
  } cases[] = {{"*p-123Y", 123.0 / 300 * 72}, {"*p-173Y", 173.0 / 300 * 72},
               {"*p77Y", (1.75 * kLineHeight) - 77.0 / 300 * 72}};
  for (const Case& c : cases) {
    auto words = preview(dir, w2TestPattern({.laser = true, .laserMove = c.move}));
    const Word* w = find(words, "10001");
    ASSERT_NE(w, nullptr) << c.move;
    EXPECT_NEAR(base->yMin - w->yMin, c.raisedBy, 0.02) << c.move;
    EXPECT_NEAR(w->xMin, base->xMin, 0.01) << c.move;
  }
}

TEST(Prnview, CommandLine) {
  TempDir dir;
  Outcome bad = shell(dir, "'" + kPrnview + "' --frobnicate -o x.pdf");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "prnview: unknown option --frobnicate (prnview --help lists the options)\n");
  EXPECT_FALSE(dir.exists("x.pdf"));
  for (const char* opts : {"--form-feed=300", "--condensed=27.999", "--gen-dat=MISSING.DAT", "a b"}) {
    Outcome o = shell(dir, "'" + kPrnview + "' " + opts + " -o x.pdf");
    EXPECT_EQ(o.status, 2) << opts;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << opts << ": " << o.err;
  }
  std::filesystem::create_directory(dir / "A.DIR");
  for (const char* input : {"NO-SUCH.PRN", "A.DIR"}) {
    Outcome o = shell(dir, "'" + kPrnview + "' " + input + " -o x.pdf");
    EXPECT_EQ(o.status, 1) << input;
    EXPECT_FALSE(dir.exists("x.pdf")) << input;
  }

  Outcome help = shell(dir, "'" + kPrnview + "' --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--ruler"), std::string::npos);
  EXPECT_EQ(shell(dir, "'" + kPrnview + "' --version").status, 0);

  // Standard input to standard output; what it skipped is counted.
  Outcome piped = shell(dir, "'" + kPrnview + "'", "\x1b(s3BA\x07\r\n");
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(piped.err, "prnview: 2 control codes or sequences not understood, skipped\n");
  // A file named on the command line.
  dir.write("JOB.PRN", "FROM A FILE");
  Outcome named = shell(dir, "'" + kPrnview + "' JOB.PRN -o named.pdf");
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.err, "");
  EXPECT_NE(find(wordsOf(dir, "named.pdf"), "FILE"), nullptr);
}

TEST(Prnview, TheOutputIsReplacedWholeAndALinkIsNotFollowed) {
  TempDir dir;
  dir.write("view.pdf", "old contents");
  dir.write("elsewhere", "keep me");
  std::filesystem::create_symlink(dir / "elsewhere", dir / "linked.pdf");
  for (const char* name : {"view.pdf", "linked.pdf"}) {
    Outcome o = shell(dir, "'" + kPrnview + "' -o " + name, "NEW");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(dir.read(name).rfind("%PDF-", 0), 0u) << name;
    EXPECT_NE(find(wordsOf(dir, name), "NEW"), nullptr) << name;
  }
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "linked.pdf"));
  EXPECT_EQ(dir.read("elsewhere"), "keep me");
  // No temporary file is left beside them.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().find(".pdf.") != std::string::npos) ++files;
  EXPECT_EQ(files, 0);
}

TEST(Prnview, AsThePrinterEveryJobIsAPdfOfItsOwn) {
  TempDir dir;
  auto printer = printerTo("|cd '" + dir.path().string() + "' && '" + kPrnview + "' -o preview.pdf");
  printer->open();
  printer->write("FIRST JOB\r\n\x0c");
  printer->close();
  auto first = wordsOf(dir, "preview.pdf");
  EXPECT_NE(find(first, "FIRST"), nullptr);
  printer->open();
  printer->write("SECOND\r\n\x0cPAGE TWO\r\n\x0c");
  printer->close();
  auto second = wordsOf(dir, "preview.pdf");
  EXPECT_EQ(find(second, "FIRST"), nullptr);
  EXPECT_NE(find(second, "SECOND", 1), nullptr);
  EXPECT_NE(find(second, "TWO", 2), nullptr);
  EXPECT_EQ(pageCount(dir, "preview.pdf"), 2);
}

TEST(Prnview, TheRulerNumbersLinesAndColumns) {
  TempDir dir;
  auto words = preview(dir, "\r\n\r\n\r\n\r\nX", "--ruler --grid");
  int lineNumbers = 0;
  for (const Word& w : words)
    if (w.xMax <= kLeftEdge) {
      ++lineNumbers;
      EXPECT_EQ(lineOf(w), std::stoi(w.text)) << "line number " << w.text;
    }
  EXPECT_EQ(lineNumbers, 66);
  for (int c = 10; c <= 80; c += 10) {
    const Word* w = nullptr;
    for (const Word& cand : words)
      if (cand.text == std::to_string(c) && cand.xMin > kLeftEdge) w = &cand;
    ASSERT_NE(w, nullptr) << "column " << c;
    EXPECT_NEAR((w->xMin + w->xMax) / 2, columnX(c) + kNormalAdvance / 2, 0.5) << "column " << c;
    EXPECT_LT(w->yMax, kLineHeight);
  }
  const Word* x = find(words, "X");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(lineOf(*x), 5);
}

}  // namespace
}  // namespace formsmith::testing
