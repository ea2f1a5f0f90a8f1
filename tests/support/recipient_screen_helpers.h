#pragma once
// What the recipient screen's tests write and look at: index files of crafted
// records, the bars as rows of text, the colours of a cell.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "formgen/store/catalogue.h"
#include "support/formgen_harness.h"

namespace formsmith::testing {

inline void writeIndex(Harness& h, const std::string& file, const std::vector<Record>& rs) {
  std::string bytes;
  for (const Record& r : rs) bytes += r.bytes();
  h.dir.write(file, bytes);
}

// n recipients with the last names R001.. in order.
inline std::vector<Record> numberedRecipients(int n) {
  std::vector<Record> rs;
  for (int i = 1; i <= n; ++i) {
    char last[16];
    std::snprintf(last, sizeof last, "R%03d", i);
    rs.push_back(recipientRecord(last, "A", 1, i, "ID" + std::to_string(i)));
  }
  return rs;
}

inline std::string bar(std::initializer_list<std::pair<int, std::string>> items) {
  std::string row(80, ' ');
  for (const auto& [col, text] : items) row.replace(static_cast<size_t>(col - 1), text.size(), text);
  return row;
}

inline std::string formName(int t) { return std::string(formInfo(t).name); }

inline void expectColours(Harness& h, int row, int col, int fg, int bg) {
  EXPECT_EQ(h.video().at(row, col).fg, fg) << row << "," << col;
  EXPECT_EQ(h.video().at(row, col).bg, bg) << row << "," << col;
}

}  // namespace formsmith::testing
