#pragma once
// A printer byte stream turned into what it puts on paper: pages of positioned text
// runs. Pure, so its geometry can be checked without drawing anything.
//
// Geometry (PDF points, 72 to the inch, origin at the top left of the sheet):
// letter paper, 6 lines per inch, 10 characters per inch (17.1 condensed), column 1
// at the left edge of a PCL printer's logical page. A run's baseline sits three
// quarters of a line below the top of its line, where a PCL printer puts it.
#include <cstdint>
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
  std::string bytes;    // code page 437, no blanks or control codes
};

struct Page {
  double height = kPageLines * kLineHeight;
  std::vector<TextRun> runs;
};

struct Rendering {
  std::vector<Page> pages;  // never empty
  long skipped = 0;         // control codes and sequences not understood
  long clipped = 0;         // characters that would fall off the sheet
  bool truncated = false;   // more than kMaxPages pages were asked for
};

Rendering interpret(std::string_view bytes, const PrinterCodes& codes);

}  // namespace formsmith::prnview
