/*
 * Writes and reads comma-separated records. For writing, a field is appended as it is and then
 * quoted in place if its text calls for it. For reading, Reader draws chunks from a source
 * function into one buffer, and next builds a record from it field by field, quoted or plain.
 * Malformed input ends in a ParseError that carries a line number. parse runs a Reader over a text
 * in memory and collects its rows.
 */
#include "formgen/exchange/csv.h"

#include <algorithm>
#include <cstring>

namespace formsmith::csv {

std::string line(const std::vector<std::string>& fields) {
  std::string out;
  appendLine(out, fields);
  return out;
}

void appendLine(std::string& out, const std::vector<std::string>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) appendField(out, fields[i], i == 0);
  out += "\r\n";
}

void appendFields(std::string& out, std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (std::string_view f : fields) {
    appendField(out, f, first);
    first = false;
  }
  out += "\r\n";
}

void appendField(std::string& out, std::string_view field, bool first) {
  if (!first) out.push_back(',');
  const size_t from = out.size();
  out += field;
  quoteFrom(out, from);
}

// Everything from `from` to the end of the line is taken as one field, so this must run before
// anything else is appended. The field is copied out because the line is rewritten in place: a"b
// becomes "a""b".
void quoteFrom(std::string& line, size_t from) {
  const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
  if (std::none_of(line.begin() + static_cast<std::ptrdiff_t>(from), line.end(), special)) return;
  const std::string field = line.substr(from);
  line.resize(from);
  line.push_back('"');
  for (char c : field) {
    if (c == '"') line.push_back('"');
    line.push_back(c);
  }
  line.push_back('"');
}

namespace {
constexpr size_t kChunk = 1 << 16;
}

Reader::Reader(Source source) : source_(std::move(source)) {}

// The source keeps only a view, so the text must outlive the reader. Each call removes from the
// view what it delivered, and the 0 returned once it is used up signals the end.
Reader::Reader(std::string_view text)
    : source_([text](char* to, size_t room) mutable {
        const size_t n = std::min(room, text.size());
        std::memcpy(to, text.data(), n);
        text.remove_prefix(n);
        return n;
      }) {}

// Overwrites the buffer, so it may run only when each byte in it has been taken. The first new
// byte is returned as 0..255, which keeps it distinct from the -1 for the end. Once the source has
// given 0 bytes it is not asked again.
int Reader::refill() {
  if (ended_) return -1;
  buffer_.resize(kChunk);
  size_ = source_(buffer_.data(), kChunk);
  at_ = 0;
  if (size_ == 0) {
    ended_ = true;
    return -1;
  }
  return static_cast<unsigned char>(buffer_[at_]);
}

void Reader::fieldTooLong() const {
  throw ParseError(line_, "a field longer than " + std::to_string(kMostFieldBytes) + " bytes");
}

// A CR counts as a line end only with its LF, which may lie in the next chunk.
bool Reader::atLineEnd() {
  const int c = peek();
  if (c == -1 || c == '\n') return true;
  if (c != '\r') return false;
  // The CR is the last byte in the buffer, and refill would overwrite it. It is moved to the front
  // and the next chunk is read in behind it; if nothing comes, size_ is 1 and the CR is no line
  // end.
  if (at_ + 1 == size_) {
    // Keep the CR and read on behind it.
    std::string rest = buffer_.substr(at_, 1);
    buffer_.resize(kChunk + 1);
    buffer_[0] = rest[0];
    const size_t got = ended_ ? 0 : source_(buffer_.data() + 1, kChunk);
    if (got == 0) ended_ = true;
    at_ = 0;
    size_ = 1 + got;
  }
  return at_ + 1 < size_ && buffer_[at_ + 1] == '\n';
}

void Reader::skipLineEnd() {
  if (peek() == '\r') take();
  if (peek() == '\n') take();
  ++line_;
}

void Reader::takePlain(std::string& field) {
  // A run that reaches the end of the buffer goes on in the next chunk. A comma, quote, CR or LF
  // ends it and is left for the caller to judge.
  while (peek() != -1) {
    const char* from = buffer_.data() + at_;
    const char* end = buffer_.data() + size_;
    const char* stop = from;
    while (stop < end && *stop != ',' && *stop != '"' && *stop != '\r' && *stop != '\n') ++stop;
    const auto n = static_cast<size_t>(stop - from);
    // Checked before the append, so the field does not grow past the limit even by one run.
    if (field.size() + n > kMostFieldBytes) fieldTooLong();
    field.append(from, n);
    at_ += n;
    if (stop < end) return;
  }
}

// Only the whole mark is skipped: a text that merely starts with its first byte
// or two keeps them. The mark may come in pieces, so enough is read to tell.
void Reader::skipByteOrderMark() {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (peek() == -1) return;
  // New bytes go behind those already there and at_ stays put, so a text without the mark loses
  // nothing.
  while (size_ - at_ < kMark.size() && !ended_) {
    buffer_.resize(size_ + kChunk);
    const size_t got = source_(buffer_.data() + size_, kChunk);
    if (got == 0) ended_ = true;
    size_ += got;
  }
  if (std::string_view(buffer_.data() + at_, size_ - at_).starts_with(kMark)) at_ += kMark.size();
}

// From the opening quote to the byte after the closing one.
void Reader::takeQuoted(std::string& field) {
  // An unclosed quote is noticed only at the end of the input, so the error names the line where
  // the field opened.
  const int opened = line_;
  take();
  for (;;) {
    const int c = peek();
    if (c == -1) throw ParseError(opened, "a quoted field is not closed");
    take();
    // The quote is already taken here, and the byte after it decides. Another quote means a
    // doubled one: one is added and the second dropped below, so "a""b" reads as a"b. Commas and
    // line breaks before the closing quote belong to the field.
    if (c == '"' && peek() != '"') break;  // the closing quote
    if (c == '\n') ++line_;
    add(field, static_cast<char>(c));
    if (c == '"') take();  // the second of a doubled quote
  }
  if (!(peek() == ',' || atLineEnd())) throw ParseError(line_, "text after the closing quote of a field");
}

void Reader::takeUnquoted(std::string& field) {
  takePlain(field);
  if (peek() == '"') throw ParseError(line_, "a quote inside a field that is not quoted");
  if (peek() == '\r' && !atLineEnd()) throw ParseError(line_, "a carriage return without a line feed");
}

bool Reader::takeComma() {
  if (peek() != ',') return false;
  take();
  return true;
}

bool Reader::next(Row& row) {
  if (!started_) {
    started_ = true;
    skipByteOrderMark();
  }
  while (peek() != -1 && atLineEnd()) skipLineEnd();  // empty lines
  // Blank lines have been skipped by now, so input that ends in them gives no further record.
  if (peek() == -1) return false;
  // Noted before the fields are read, since a quoted field with line breaks moves line_ on.
  row.line = line_;
  size_t used = 0;  // the strings of the last record are used again, with their room
  // A comma calls for another field even when nothing follows it: a line "a," gives two fields,
  // the second empty.
  do {
    if (used == kMostFields)
      throw ParseError(line_, "more than " + std::to_string(kMostFields) + " fields in a record");
    std::string& field = used < row.fields.size() ? row.fields[used] : row.fields.emplace_back();
    field.clear();
    ++used;
    if (peek() == '"')
      takeQuoted(field);
    else
      takeUnquoted(field);
  } while (takeComma());
  // Drops the strings left over when the record before had more fields.
  row.fields.resize(used);
  // The last record may end without a line end.
  if (peek() != -1) skipLineEnd();
  return true;
}

std::vector<Row> parse(std::string_view text) {
  Reader reader(text);
  std::vector<Row> rows;
  Row row;
  while (reader.next(row)) rows.push_back(row);
  return rows;
}

}  // namespace formsmith::csv
