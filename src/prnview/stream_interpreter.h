#pragma once
// A printer byte stream turned into what it puts on paper: pages of positioned text
// runs. Pure, so its geometry can be checked without drawing anything.
//
// Geometry (PDF points, 72 to the inch, origin at the top left of the sheet):
// letter paper, 6 lines per inch, 10 characters per inch (17.1 condensed), column 1
// at the left edge of a PCL printer's logical page. A run's baseline sits three
// quarters of a line below the top of its line, where a PCL printer puts it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formsmith::prnview {

inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kLineHeight = kPointsPerInch / 6;
inline constexpr double kNormalAdvance = kPointsPerInch / 10;
inline constexpr double kCondensedAdvance = kPointsPerInch / 17.1;
inline constexpr double kDotSize = kPointsPerInch / 300;
inline constexpr double kPageWidth = 8.5 * kPointsPerInch;
inline constexpr int kPageLines = 66;
inline constexpr double kLeftEdge = 0.25 * kPointsPerInch;
inline constexpr double kBaselineInLine = 0.75 * kLineHeight;
// A PCL printer's default top margin and the bottom margin of its default text length.
inline constexpr int kPclTopMarginLines = 3;
inline constexpr int kPclBottomMarginLines = 3;
// Beyond this the rest of the stream is dropped: a stream of nothing but form
// feeds must not make a file nobody can open.
inline constexpr size_t kMaxPages = 10000;

// x of column c (from 1) in normal print, and the baseline of line n (from 1) of
// a page fed as plain text.
constexpr double columnX(int c) { return kLeftEdge + (c - 1) * kNormalAdvance; }
constexpr double lineBaseline(int n) { return (n - 1) * kLineHeight + kBaselineInLine; }

// The bytes a switch or an eject is made of, as the operator configured them.
struct PrinterCodes {
  std::vector<uint8_t> condensedOn{27, 15};
  std::vector<uint8_t> condensedOff{27, 18, 128};
  // The configured Form Feed Code; byte 12 ejects whatever this holds.
  int formFeed = 12;
};

// Parses a code text as the settings hold it and FORMGEN reads it (decimal byte
// values separated by "."). Nothing where FORMGEN refuses the text: a value
// outside 0..255, or more codes than its list holds.
std::optional<std::vector<uint8_t>> parseCodeText(std::string_view text);

struct TextRun {
  double x = 0;         // origin of the first character
  double baseline = 0;  // from the top of the sheet
  double advance = kNormalAdvance;
  std::string bytes;  // code page 437, no blanks or control codes
};

struct Page {
  double height = kPageLines * kLineHeight;
  std::vector<TextRun> runs;
};

// What a stream held besides its pages.
struct StreamCounts {
  size_t pages = 0;        // handed to the sink, never 0 once the stream has ended
  long skipped = 0;        // control codes and sequences not understood
  long clipped = 0;        // characters that would fall off the sheet
  bool truncated = false;  // the stream asked for more than kMaxPages pages
};

// Reads a stream piece by piece and hands each page to the sink as soon as it is
// complete, so that a job of any length is held one page at a time. The pieces
// may be cut anywhere: the result is that of the whole stream read at once, for
// every sequence shorter than kLookahead.
class StreamInterpreter {
 public:
  using PageSink = std::function<void(const Page&)>;
  // Longer than any data command (32767 bytes) with its sequence.
  static constexpr size_t kLookahead = 64 * 1024;

  StreamInterpreter(const PrinterCodes& codes, PageSink sink);

  // The next bytes of the stream; false once the page limit has stopped it, when
  // the rest of the stream need not be read.
  bool feed(std::string_view bytes);
  // The end of the stream: the last page goes to the sink.
  StreamCounts finish();

 private:
  Page& page() { return page_; }
  double firstLine() const { return topMargin_ + kBaselineInLine; }
  void process(bool atEnd);
  bool startsWith(const std::vector<uint8_t>& seq) const;
  void step();
  void print(uint8_t b);
  void lineFeed();
  void eject();
  void emit();
  void cut();
  void enterPcl();
  void moveTo(double y);
  void escape();
  struct PclValue {
    double value = 0;
    bool signedValue = false;  // a "+" or "-" makes a move relative
  };
  PclValue readValue(size_t& p) const;
  void pclCommand(uint8_t prefix, uint8_t group, uint8_t command, const PclValue& v);

  const PrinterCodes codes_;
  PageSink sink_;
  std::string buffer_;  // the bytes not yet read, from pos_ on
  std::string_view in_;
  size_t pos_ = 0;
  Page page_;
  StreamCounts counts_;
  bool full_ = false;  // the last page allowed has been handed over
  bool stopped_ = false;
  bool pcl_ = false;
  double x_ = kLeftEdge;
  double y_ = 0;
  double advance_ = kNormalAdvance;
  double topMargin_ = 0;
  double pageHeight_ = kPageLines * kLineHeight;
  int textLength_ = kPageLines;
};

// The whole stream at once, every page kept (for tests and small streams).
struct Rendering {
  std::vector<Page> pages;  // never empty
  long skipped = 0;
  long clipped = 0;
  bool truncated = false;
};

Rendering interpret(std::string_view bytes, const PrinterCodes& codes);

}  // namespace formsmith::prnview
