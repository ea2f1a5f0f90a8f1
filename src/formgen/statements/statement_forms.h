#pragma once
// What a recipient statement on plain paper shows for each Form Type: its title,
// its copies, and every box with its number, its caption written out in full and
// the fields it holds. Each box sits where the form's screen picture has it,
// given by the picture's rows and the columns of its side lines, so a reader who
// knows the screen finds every box in its place on the paper.
#include <array>
#include <span>
#include <string_view>

#include "formgen/store/field_tables.h"

namespace formsmith {

enum class Shows : unsigned char {
  kNothing,
  kAmount,    // the amount of an entry, right-aligned with two decimals; nothing for zero
  kLoss,      // the same with a negative amount in parentheses
  kText,      // the text of an entry
  kPercent,   // the text of an entry followed by "%"
  kName,      // the recipient's first and last name (entries 1 and 2)
  kEmployer,  // a field of the employer record (its entry number)
  kPayer,     // the employer's name, street address and city, three lines
  kChoice,    // a check box of a marker naming one of several by a digit
  kMark,      // a check box marked by any character typed into its marker
};

struct StatementValue {
  Shows shows = Shows::kNothing;
  int entry = 0;             // an Entry Buffer entry, or an employer field for kEmployer
  int choice = 0;            // the marker's digit that marks this check box (kChoice)
  std::string_view label{};  // beside a check box
  bool sameLine = false;     // on the line of the value before it (a description and its amount)
};

namespace shows {
constexpr StatementValue amount(int entry) { return {Shows::kAmount, entry}; }
constexpr StatementValue loss(int entry) { return {Shows::kLoss, entry}; }
constexpr StatementValue text(int entry) { return {Shows::kText, entry}; }
constexpr StatementValue percent(int entry) { return {Shows::kPercent, entry}; }
constexpr StatementValue name() { return {Shows::kName, 1}; }
constexpr StatementValue employerField(const Field& f) { return {Shows::kEmployer, f.entry}; }
constexpr StatementValue payer() { return {Shows::kPayer}; }
constexpr StatementValue choice(int entry, int digit, std::string_view label) {
  return {Shows::kChoice, entry, digit, label};
}
constexpr StatementValue mark(int entry, std::string_view label) { return {Shows::kMark, entry, 0, label}; }
// An amount on the line of the description before it.
constexpr StatementValue amountBeside(int entry) { return {Shows::kAmount, entry, 0, {}, true}; }
}  // namespace shows

struct StatementBox {
  int top, bottom;          // the picture's rows it covers
  int left, right;          // the picture's columns of its side lines
  std::string_view number;  // as the picture numbers it; empty for a box without one
  std::string_view caption;
  std::array<StatementValue, 7> values{};
};

struct StatementCopy {
  std::string_view name;    // "Copy B"
  std::string_view legend;  // who it is for
};

struct StatementForm {
  int formType;
  std::string_view form;   // "Form W-2"
  std::string_view title;  // the form's name
  std::span<const StatementCopy> copies;
  int perSheet;  // statements to a US-letter sheet, one above the other
  std::span<const StatementBox> boxes;
};

inline constexpr std::string_view kStatementYear = "1990";

// Form Type 1..9; std::out_of_range for any other.
const StatementForm& statementForm(int formType);

}  // namespace formsmith
