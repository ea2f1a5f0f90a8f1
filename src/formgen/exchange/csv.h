#pragma once
// Comma-separated values as RFC 4180 has them: fields with a comma, a quote or
// a line break are quoted, quotes inside doubled, records end with CR LF.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace formsmith::csv {

// One record, with its line end.
std::string line(const std::vector<std::string>& fields);
// The same appended to `to`.
void appendLine(std::string& to, const std::vector<std::string>& fields);
// The same of texts of any kind.
void appendFields(std::string& to, std::initializer_list<std::string_view> fields);
// One field of a record built field by field: after a comma unless it is the
// first, in quotes should it need them.
void appendField(std::string& to, std::string_view field, bool first);
// For a record built field by field in place: the field that runs from `from`
// to the end of `line` put in quotes, should it need them.
void quoteFrom(std::string& line, size_t from);

struct Row {
  int line;  // the line the record starts on, from 1
  std::vector<std::string> fields;
};

// A text that is not well-formed CSV.
struct ParseError : std::runtime_error {
  ParseError(int line, const std::string& reason) : std::runtime_error(reason), line(line) {}
  int line;
};

// No field of an exchange file is longer than a few dozen characters, nor a
// record wider than a few dozen fields: a text past these is not one, and
// reading it stops there, so that a hostile file cannot make one record take
// the memory.
inline constexpr size_t kMostFieldBytes = 1024;
inline constexpr size_t kMostFields = 256;

// The records of a text one at a time, as they are read from their source (a
// leading byte-order mark is skipped; CR LF and LF both end a record; an empty
// line is no record).
class Reader {
 public:
  // Fills up to `room` bytes at `to`; 0 at the end of the text.
  using Source = std::function<size_t(char* to, size_t room)>;
  explicit Reader(Source source);
  explicit Reader(std::string_view text);

  // The next record into `row`; false at the end. Throws ParseError.
  bool next(Row& row);

 private:
  // The next byte, or -1 at the end.
  int peek() { return at_ < size_ ? static_cast<unsigned char>(buffer_[at_]) : refill(); }
  // peek() where the buffer is used up: the next chunk read in.
  int refill();
  void take() { ++at_; }
  void skipByteOrderMark();
  // One byte more of a field; a field may not grow past kMostFieldBytes.
  void add(std::string& field, char c) const {
    if (field.size() == kMostFieldBytes) fieldTooLong();
    field.push_back(c);
  }
  [[noreturn]] void fieldTooLong() const;
  // A field, quoted or not, up to the comma or line end after it.
  void takeQuoted(std::string& field);
  void takeUnquoted(std::string& field);
  // Takes into `field` every byte up to the next comma, quote, CR or LF.
  void takePlain(std::string& field);
  bool takeComma();
  bool atLineEnd();
  void skipLineEnd();
  Source source_;
  std::string buffer_;
  size_t at_ = 0, size_ = 0;
  bool ended_ = false;
  bool started_ = false;
  int line_ = 1;
};

// Every record of a text.
std::vector<Row> parse(std::string_view text);

}  // namespace formsmith::csv
