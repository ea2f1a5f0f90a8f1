#pragma once
// Running the built prnview and reading back where pdftotext finds each word.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace formsmith::testing {

inline const std::string kPrnview = std::string(FORMSMITH_BUILD_DIR) + "/prnview";

struct Word {
  int page = 0;  // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs a shell command in dir with in.bin on its standard input; the paths the
// tests make hold no shell specials.
inline Outcome shell(const TempDir& dir, const std::string& command, const std::string& input = "") {
  dir.write("in.bin", input);
  std::string full = "cd '" + dir.path().string() + "' && " + command + " < in.bin > out.bin 2> err.txt";
  int rc = std::system(full.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.read("out.bin"), dir.read("err.txt")};
}

// A word as pdftotext writes it into its XHTML, entities and all, in plain text.
inline std::string unescaped(std::string s) {
  static const std::pair<const char*, char> kEntities[] = {
      {"&apos;", '\''}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
  for (const auto& [entity, c] : kEntities)
    for (size_t at; (at = s.find(entity)) != std::string::npos;) s.replace(at, std::strlen(entity), 1, c);
  return s;
}

inline std::vector<Word> wordsOf(const TempDir& dir, const std::string& pdf) {
  Outcome o = shell(dir, "pdftotext -bbox '" + pdf + "' -");
  std::vector<Word> words;
  static const std::regex page("<page "),
      word("<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>");
  int pageNo = 0;
  size_t pos = 0;
  while (true) {
    size_t nl = o.out.find('\n', pos);
    std::string line = o.out.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    std::smatch m;
    if (std::regex_search(line, page)) ++pageNo;
    if (std::regex_search(line, m, word))
      words.push_back({pageNo, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), unescaped(m[5])});
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return words;
}

inline int pageCount(const TempDir& dir, const std::string& pdf) {
  Outcome o = shell(dir, "pdfinfo '" + pdf + "'");
  std::smatch m;
  static const std::regex pages("Pages:\\s+([0-9]+)");
  return o.status == 0 && std::regex_search(o.out, m, pages) ? std::stoi(m[1]) : -1;
}

// "W x H" in points, of the first page.
inline std::string pageSize(const TempDir& dir, const std::string& pdf) {
  Outcome o = shell(dir, "pdfinfo '" + pdf + "'");
  std::smatch m;
  static const std::regex size("Page size:\\s+([0-9.]+ x [0-9.]+) pts");
  return o.status == 0 && std::regex_search(o.out, m, size) ? std::string(m[1]) : "";
}

// The W-2 test pattern as FORMGEN is to send it: printed at columns H + n, each
// line ended with CR LF, then 9 empty lines and the Form Feed Code.
struct PatternItem {
  int line, column;
  const char* text;
};
// clang-format off
inline const PatternItem kW2Pattern[] = {
    {1, 5, "10001"},
    {3, 37, "X   X   X   X   X   X   X   X"},
    {4, 5, "VELMAR SOFTWARE"},
    {5, 5, "BOX 1187 HARBOUR POINT STATION"}, {5, 40, "00000000.00"}, {5, 55, "00000000.00"},
    {6, 5, "FAIRHOLM, NJ 07004"},
    {7, 40, "00000000.00"}, {7, 55, "00000000.00"},
    {9, 5, "113-56789"}, {9, 22, "112-987654"}, {9, 40, "00000000.00"}, {9, 55, "00000000.00"},
    {11, 5, "000-000-000"}, {11, 22, "11-123456"}, {11, 40, "00000000.00"}, {11, 55, "00000000.00"},
    {13, 5, "JOHN Q. DOE"}, {13, 40, "00000000.00"}, {13, 55, "00000000.00"},
    {15, 5, "MAIN ST."},
    {16, 5, "ANYWHERE, USA"}, {16, 37, "OTHER"}, {16, 53, "OTHER"},
    {17, 40, "00000000.00"}, {17, 55, "00000000.00"},
    {22, 3, " 000000.00"}, {22, 14, " 000000.00"}, {22, 27, "NY"}, {22, 36, " 000000.00"},
    {22, 47, " 000000.00"}, {22, 60, "NYC"},
    {24, 3, " 000000.00"}, {24, 14, " 000000.00"}, {24, 27, "NJ"}, {24, 36, " 000000.00"},
    {24, 47, " 000000.00"}, {24, 60, "NEWARK"},
};
// clang-format on

struct PatternSettings {
  int horizontal = 0;
  int vertical = 0;
  bool laser = false;
  std::string laserMove = "*p-123Y";
  char formFeed = 12;
};

inline std::string w2TestPattern(const PatternSettings& s) {
  std::string out;
  if (s.laser) {
    out += "\x1b&l66P\x1b&l62F\x1b&a1R";
    if (!s.laserMove.empty()) out += "\x1b" + s.laserMove;
  } else {
    for (int i = 0; i < s.vertical; ++i) out += "\r\n";
  }
  for (int line = 1; line <= 25; ++line) {
    std::string text;
    for (const PatternItem& item : kW2Pattern) {
      if (item.line != line) continue;
      size_t column = static_cast<size_t>(std::max(1, item.column + s.horizontal));
      if (text.size() >= column) {
        out += text + "\r\n";
        text.clear();
      }
      text.append(column - 1 - text.size(), ' ');
      text += item.text;
    }
    out += text + "\r\n";
  }
  for (int i = 0; i < 9; ++i) out += "\r\n";
  out += s.formFeed;
  return out;
}

}  // namespace formsmith::testing
