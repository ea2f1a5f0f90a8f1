#pragma once
// Comma-separated values as RFC 4180 has them: fields with a comma, a quote or
// a line break are quoted, quotes inside doubled, records end with CR LF.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace formsmith::csv {

// One record, with its line end.
std::string line(const std::vector<std::string>& fields);

struct Row {
  int line;  // the line the record starts on, from 1
  std::vector<std::string> fields;
};

// A text that is not well-formed CSV.
struct ParseError : std::runtime_error {
  ParseError(int line, const std::string& reason) : std::runtime_error(reason), line(line) {}
  int line;
};

// Every record of a text (a leading byte-order mark is skipped; CR LF and LF
// both end a record; an empty line is no record).
std::vector<Row> parse(std::string_view text);

}  // namespace formsmith::csv
