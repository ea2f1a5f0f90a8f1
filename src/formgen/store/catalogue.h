#pragma once
// The constant form catalogue: names, record lengths, field counts, and where
// every entry field sits on its screen.
#include <span>
#include <string_view>

namespace formsmith {

inline constexpr int kFormTypes = 9;

struct ScreenField {
  int row, col, length, kind;  // kind 1 text, 2 amount; 0 for rows not on a screen
};
inline constexpr int kText = 1, kAmount = 2;

struct FormInfo {
  std::string_view name;  // exactly 9 characters
  int recordLength;
  int fieldCount;
  // Field Layout Table: rows 1..fieldCount, then the Company Name Position
  // (index 0 is row 1).
  std::span<const ScreenField> layout;
  const ScreenField& field(int entry) const { return layout[entry - 1]; }
  const ScreenField& companyNamePosition() const { return layout[fieldCount]; }
};

bool isFormType(int formType);
// Form Type 1..9.
const FormInfo& formInfo(int formType);
// Employer Screen Table, entries 1..12.
const ScreenField& employerScreenField(int entry);
// Form Check Column, Form Types 3..9.
int formCheckColumn(int formType);
int summaryTotalCount(int formType);

}  // namespace formsmith
