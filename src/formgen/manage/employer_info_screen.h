#pragma once
// The employer information screen: adds employers (F1, one after another in the
// Add Chain) or changes the Current Employer (F2), by the Last Command Key.
#include <array>
#include <string_view>
#include <vector>
#include <string>

#include "formgen/formgen.h"

namespace formsmith {

// Employer Edit Buffer: one text per employer field, index 1..12 (0 unused); 9 is
// never used (the count is held apart), 10 is the Recipient File Name.
using EmployerEditBuffer = std::array<std::string, 13>;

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

Next employerInformationScreen(Formgen& g);

}  // namespace formsmith
