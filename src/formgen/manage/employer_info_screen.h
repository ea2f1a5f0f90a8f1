#pragma once
// The employer information screen: adds employers (F1, one after another in the
// Add Chain) or changes the Current Employer (F2), by the Last Command Key.
#include <array>
#include <set>
#include <string>

#include "formgen/formgen.h"

namespace formsmith {

// Employer Edit Buffer: one text per employer field, index 1..12 (0 unused); 9 is
// never used (the count is held apart), 10 is the Recipient File Name.
using EmployerEditBuffer = std::array<std::string, 13>;

// The Recipient File Name of a new employer, given the names the other live
// employers hold and the Employer Count that counts the new one.
std::string newRecipientFileName(const std::set<std::string>& used, int newCount);
// The elements into their fields of an employer record, with its Recipient Count.
void storeEmployerElements(Record& record, const EmployerEditBuffer& e, int recipientCount);

Next employerInformationScreen(Formgen& g);

}  // namespace formsmith
