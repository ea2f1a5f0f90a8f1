#pragma once
// Field values between their record bytes (PC character set, amounts as the
// amount editor leaves them) and the texts of a CSV file (UTF-8, amounts as plain
// numbers with two decimals).
#include <string>
#include <string_view>

namespace formsmith {

// A stored text, trimmed as a field taken into an edit buffer is, in UTF-8.
std::string exportText(std::string_view stored);
// A stored amount as its number with two decimals: "1234.50", "-3.00", "0.00".
std::string exportAmount(std::string_view stored);
// The same two appended to `out`, for a row built in place.
void appendExportText(std::string& out, std::string_view stored);
void appendExportAmount(std::string& out, std::string_view stored);

// The result of taking a CSV value in: the field text, or why it cannot be one.
struct Imported {
  std::string text;
  std::string error;  // empty when the value is good
};

// A text of at most maxLength PC characters (trailing blanks do not count; they
// are the padding every text gets), without its trailing blanks.
Imported importText(std::string_view utf8, int maxLength);
// An amount right-justified to its screen length with two decimals, exactly as the
// amount editor leaves one; an empty value is zero ("0.00").
Imported importAmount(std::string_view value, int screenLength);

}  // namespace formsmith
