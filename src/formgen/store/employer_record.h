#pragma once
// Employer records as the employer information screen and the import build
// them: the edit buffer's texts into their fields, and the Recipient File Name of
// a new employer.
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formgen/store/field_tables.h"
#include "formgen/store/record_layouts.h"

namespace formsmith {

// The employer fields' entries the code needs by name.
inline constexpr int kEmployerElements = static_cast<int>(std::size(fields::kEmployerFields));
inline constexpr int kRecipientCountElement = employer::kRecipientCount.entry;
inline constexpr int kRecipientFileNameElement = employer::kRecipientFileName.entry;

// Employer Edit Buffer: one text per employer field, index 1..12 (0 unused); 9 is
// never used (the count is held apart), 10 is the Recipient File Name.
using EmployerEditBuffer = std::array<std::string, kEmployerElements + 1>;

// The Recipient File Names the live employers hold, kept as their numbers only
// so that 32,767 employers take little memory.
class RecipientFileNames {
 public:
  void add(std::string_view storedName);
  // The name of a new employer, given the Employer Count that counts it.
  std::string nameFor(int newCount) const;

 private:
  std::vector<long> used_;  // sorted
};
// The elements into their fields of an employer record, with its Recipient Count.
void storeEmployerElements(Record& record, const EmployerEditBuffer& e, int recipientCount);

// The Employer control number after a W-3: the value of its leading number plus 1,
// as the text the field takes. Nothing when it stays as it is (value 0, or a
// number the 7 characters of the field could only hold cut).
std::optional<std::string> controlNumberAfterW3(std::string_view stored);

}  // namespace formsmith
