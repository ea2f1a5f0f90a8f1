// The built prnview, checked by where pdftotext finds the printed words.
#include <gtest/gtest.h>

#include <sys/stat.h>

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
constexpr size_t kMaxPagesWrittenOut = 10000;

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
  return " 7  1  0  0  0  0  " + std::to_string(formFeed) + " ," + cancel + "," + condensed + ",A,A,N\r\n";
}

TEST(Prnview, TheW2TestPatternLinesUpWithItsOffsets) {
  struct Case {
    int horizontal, vertical;
  } cases[] = {{0, 0}, {3, 0}, {-2, 0}, {0, 2}};
  const PatternItem checked[] = {
      {1, 5, "10001"}, {4, 5, "VELMAR"}, {7, 40, "00000000.00"}, {16, 53, "OTHER"}, {24, 60, "NEWARK"}};
  TempDir dir;
  double at0 = 0;
  for (const Case& c : cases) {
    auto words = preview(dir, w2TestPattern({.horizontal = c.horizontal, .vertical = c.vertical}));
    for (const PatternItem& item : checked) {
      int line = item.line + c.vertical;
      const Word* w = nullptr;
      for (const Word& cand : words)
        if (cand.text == item.text && lineOf(cand) == line &&
            std::abs(columnOf(cand) - (item.column + c.horizontal)) <= 0.5)
          w = &cand;
      EXPECT_NE(w, nullptr) << item.text << " at column " << item.column + c.horizontal << " of line " << line << " (H "
                            << c.horizontal << ", V " << c.vertical << ")";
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
  } cases[] = {
      {"*p-123Y", 123.0 / 300 * 72}, {"*p-173Y", 173.0 / 300 * 72}, {"*p77Y", (1.75 * kLineHeight) - 77.0 / 300 * 72}};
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
  for (const char* version : {"--version", "-V"}) {
    Outcome o = shell(dir, "'" + kPrnview + "' " + version);
    EXPECT_EQ(o.status, 0) << version;
    EXPECT_EQ(o.out.rfind("prnview ", 0), 0u) << version;
  }

  // Standard input to standard output; what it skipped is counted.
  Outcome piped = shell(dir, "'" + kPrnview + "'", "\x1b(s3BA\x07\r\n");
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(piped.err, "prnview: 2 control codes or sequences not understood, skipped\n");
  EXPECT_EQ(shell(dir, "'" + kPrnview + "' -o one.pdf", "\x07").err,
            "prnview: 1 control code or sequence not understood, skipped\n");
  // A file named on the command line.
  dir.write("JOB.PRN", "FROM A FILE");
  Outcome named = shell(dir, "'" + kPrnview + "' JOB.PRN -o named.pdf");
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.err, "");
  EXPECT_NE(find(wordsOf(dir, "named.pdf"), "FILE"), nullptr);
}

TEST(Prnview, TheOutputIsReplacedWholeThroughALink) {
  TempDir dir;
  dir.write("view.pdf", "old contents");
  dir.write("elsewhere", "old contents");
  std::filesystem::create_symlink(dir / "elsewhere", dir / "linked.pdf");
  for (const char* name : {"view.pdf", "linked.pdf"}) {
    Outcome o = shell(dir, "'" + kPrnview + "' -o " + name, "NEW");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(dir.read(name).rfind("%PDF-", 0), 0u) << name;
    EXPECT_NE(find(wordsOf(dir, name), "NEW"), nullptr) << name;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "linked.pdf"));
  EXPECT_NE(find(wordsOf(dir, "elsewhere"), "NEW"), nullptr);
  // No temporary file is left beside them.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().find(".NEW.") != std::string::npos) ++files;
  EXPECT_EQ(files, 0);
}

// As the printer of FORMGEN: a plain name is replaced by each job, a name with
// %n keeps every job, numbered on from the files already there.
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

  dir.write("job-002.pdf", "kept");
  auto numbered = printerTo("|cd '" + dir.path().string() + "' && '" + kPrnview + "' -o job-%n.pdf");
  for (const char* job : {"ONE", "TWO", "THREE"}) {
    numbered->open();
    numbered->write(std::string(job) + "\r\n\x0c");
    numbered->close();
  }
  EXPECT_NE(find(wordsOf(dir, "job-001.pdf"), "ONE"), nullptr);
  EXPECT_EQ(dir.read("job-002.pdf"), "kept");
  EXPECT_NE(find(wordsOf(dir, "job-003.pdf"), "TWO"), nullptr);
  EXPECT_NE(find(wordsOf(dir, "job-004.pdf"), "THREE"), nullptr);
  EXPECT_FALSE(dir.exists("job-005.pdf"));
  Outcome percent = shell(dir, "'" + kPrnview + "' -o '100%%-%n.pdf'", "P");
  EXPECT_EQ(percent.status, 0) << percent.err;
  EXPECT_TRUE(dir.exists("100%-001.pdf"));
  Outcome bad = shell(dir, "'" + kPrnview + "' -o 'job-%d.pdf'", "P");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("%n"), std::string::npos) << bad.err;
}

// A device or a FIFO is written in place, never replaced by a file.
// The preview destination: prnview by exec, never a shell, so a directory name
// with blanks, quotes and a dollar stays whole; the codes it is handed, not those of
// the GEN.DAT where it runs, say what condensed print is.
TEST(Prnview, ThePreviewDestinationDrawsWithTheCodesItIsHanded) {
  TempDir dir;
  std::filesystem::create_directory(dir / "my \"previews\" $HOME");
  dir.write("GEN.DAT", genDat(12, "27.18.128", "27.15"));
  const std::string old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const std::string job = "\x1b\x63SMALL\r\n\x0c";  // condensed on by ESC c
  auto drawn = [&](const std::vector<std::string>& arguments) {
    auto printer = printerTo("preview:my \"previews\" $HOME/job-%n.pdf", 10000, {kPrnview, arguments});
    EXPECT_TRUE(printer->isPreview());
    EXPECT_EQ(printer->destination(), "preview my \"previews\" $HOME/job-%n.pdf");
    printer->open();
    printer->write(job);
    printer->close();
    return printer->jobOutput();
  };
  const std::string handed = drawn({"--condensed=27.99", "--cancel-condensed=27.18.128", "--form-feed=12"});
  const std::string fromGenDat = drawn({});
  std::filesystem::current_path(old);
  EXPECT_EQ(handed, "");
  EXPECT_NE(fromGenDat.find("not understood"), std::string::npos) << fromGenDat;
  EXPECT_NE(find(wordsOf(dir, "my \"previews\" $HOME/job-001.pdf"), "SMALL"), nullptr);
  EXPECT_TRUE(dir.exists("my \"previews\" $HOME/job-002.pdf"));
  // No prnview where it is looked for: the job fails as a printer does.
  auto missing = printerTo("preview:job.pdf", 10000, {(dir / "no-prnview").string(), {}});
  try {
    missing->open();
    missing->write(job);
    missing->close();
    ADD_FAILURE() << "a preview without prnview printed";
  } catch (const DosError& e) {
    EXPECT_EQ(e.number, dos::kDeviceFault);
  }
}

TEST(Prnview, WritesIntoADeviceOrAFifo) {
  TempDir dir;
  Outcome null = shell(dir, "'" + kPrnview + "' -o /dev/null", "GONE");
  EXPECT_EQ(null.status, 0) << null.err;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  Outcome fifo =
      shell(dir, "{ cat pipe > from-pipe.pdf & c=$!; '" + kPrnview + "' -o pipe; rc=$?; wait $c; exit $rc; }", "PIPED");
  EXPECT_EQ(fifo.status, 0) << fifo.err;
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
  EXPECT_NE(find(wordsOf(dir, "from-pipe.pdf"), "PIPED"), nullptr);
  // Standard output named as a file, when it is a pipe; prnview's own status in rc.txt.
  auto throughStdout = [&](const std::string& reader, const std::string& input) {
    Outcome o = shell(dir, "{ { '" + kPrnview + "' -o /proc/self/fd/1; echo $? > rc.txt; } | " + reader + "; }", input);
    return std::pair(dir.read("rc.txt"), o.err);
  };
  auto [selfStatus, selfErr] = throughStdout("cat > through-stdout.pdf", "SELF");
  EXPECT_EQ(selfStatus, "0\n") << selfErr;
  EXPECT_NE(find(wordsOf(dir, "through-stdout.pdf"), "SELF"), nullptr);
  // A reader that leaves early fails the job.
  auto [closedStatus, closedErr] = throughStdout("head -c 1 > /dev/null", [] {
    std::string pages;
    for (int i = 0; i < 3000; ++i) pages += "PAGE " + std::to_string(i) + "\r\n\x0c";
    return pages;
  }());
  EXPECT_EQ(closedStatus, "1\n");
  EXPECT_NE(closedErr.find("cannot write /proc/self/fd/1"), std::string::npos) << closedErr;
}

// A stream cut at the page limit is a failed job: the pages before the cut are
// still drawn. (Exactly the most pages is no cut: stream_interpreter_test.)
TEST(Prnview, AStreamCutAtThePageLimitExitsOne) {
  TempDir dir;
  std::string pages;
  for (size_t i = 0; i < kMaxPagesWrittenOut; ++i) pages += "P\x0c";
  Outcome cut = shell(dir, "'" + kPrnview + "' -o cut.pdf", pages + "ONE MORE");
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.err, "prnview: stopped after 10000 pages; the rest of the stream is not drawn\n");
  EXPECT_EQ(pageCount(dir, "cut.pdf"), static_cast<int>(kMaxPagesWrittenOut));
}

// The ruler stands beside the sheet: line numbers left of column 1, column
// numbers in a strip of one line above the sheet, so that the sheet itself moves
// down by that line and nothing printed on line 1 or in column 1 is covered.
TEST(Prnview, TheRulerStandsClearOfLineOneAndColumnOne) {
  TempDir dir;
  auto words = preview(dir, "X\r\n\r\n\r\n\r\nY", "--ruler --grid");
  constexpr int kStripLines = 1;
  const Word* x = find(words, "X");
  const Word* y = find(words, "Y");
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(lineOf(*x) - kStripLines, 1);
  EXPECT_NEAR(columnOf(*x), 1, 0.5);
  EXPECT_EQ(lineOf(*y) - kStripLines, 5);
  int lineNumbers = 0, columnNumbers = 0;
  for (const Word& w : words) {
    if (&w == x || &w == y) continue;
    EXPECT_TRUE(w.xMax <= x->xMin || w.yMax <= x->yMin) << "ruler text " << w.text << " covers line 1 or column 1";
    if (w.xMax <= kLeftEdge) {
      ++lineNumbers;
      EXPECT_EQ(lineOf(w) - kStripLines, std::stoi(w.text)) << "line number " << w.text;
    } else {
      ++columnNumbers;
      int c = std::stoi(w.text);
      EXPECT_EQ(c % 10, 0) << w.text;
      EXPECT_NEAR((w.xMin + w.xMax) / 2, columnX(c) + kNormalAdvance / 2, 0.5) << "column " << c;
      EXPECT_LE(w.yMax, kStripLines * kLineHeight) << "column " << c;
    }
  }
  EXPECT_EQ(lineNumbers, 66);
  EXPECT_EQ(columnNumbers, 8);
  EXPECT_EQ(pageSize(dir, "view.pdf"), "612 x 804");  // letter, and the strip
}

}  // namespace
}  // namespace formsmith::testing
