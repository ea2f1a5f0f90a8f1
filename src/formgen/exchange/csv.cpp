#include "formgen/exchange/csv.h"

namespace formsmith::csv {

std::string line(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out.push_back(',');
    const std::string& f = fields[i];
    if (f.find_first_of(",\"\r\n") == std::string::npos) {
      out += f;
      continue;
    }
    out.push_back('"');
    for (char c : f) {
      if (c == '"') out.push_back('"');
      out.push_back(c);
    }
    out.push_back('"');
  }
  out += "\r\n";
  return out;
}

std::vector<Row> parse(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<Row> rows;
  size_t i = 0;
  int lineNo = 1;
  const size_t n = text.size();
  auto atLineEnd = [&](size_t k) { return k >= n || text[k] == '\n' || (text[k] == '\r' && k + 1 < n && text[k + 1] == '\n'); };
  auto skipLineEnd = [&]() {
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;
    ++lineNo;
  };
  while (i < n) {
    if (atLineEnd(i)) {  // an empty line
      skipLineEnd();
      continue;
    }
    Row row{lineNo, {}};
    for (;;) {
      std::string field;
      if (i < n && text[i] == '"') {
        const int opened = lineNo;
        ++i;
        for (;;) {
          if (i >= n) throw ParseError(opened, "a quoted field is not closed");
          const char c = text[i++];
          if (c == '"') {
            if (i < n && text[i] == '"') {
              field.push_back('"');
              ++i;
              continue;
            }
            break;
          }
          if (c == '\n') ++lineNo;
          field.push_back(c);
        }
        if (!(i >= n || text[i] == ',' || atLineEnd(i)))
          throw ParseError(lineNo, "text after the closing quote of a field");
      } else {
        while (i < n && text[i] != ',' && !atLineEnd(i)) {
          if (text[i] == '"') throw ParseError(lineNo, "a quote inside a field that is not quoted");
          if (text[i] == '\r') throw ParseError(lineNo, "a carriage return without a line feed");
          field.push_back(text[i++]);
        }
      }
      row.fields.push_back(std::move(field));
      if (i < n && text[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    rows.push_back(std::move(row));
    if (i < n) skipLineEnd();
  }
  return rows;
}

}  // namespace formsmith::csv
