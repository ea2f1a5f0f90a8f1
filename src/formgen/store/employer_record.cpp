#include "formgen/store/employer_record.h"

#include <algorithm>
#include <cstdio>

#include "formgen/store/file_names.h"
#include "settings/number_text.h"

namespace formsmith {

void RecipientFileNames::add(std::string_view stored) {
  // Only a name in the form made here can equal one made here.
  const std::optional<long> k = recipientFileNumber(stored);
  if (!k) return;
  used_.insert(std::upper_bound(used_.begin(), used_.end(), *k), *k);
}

// Two live employers sharing one Recipient Index File would mix their
// recipients. "ER" and the new count is taken when it is free; after deletions
// it may still belong to a live employer, and then the smallest free number is.
std::string RecipientFileNames::nameFor(int newCount) const {
  auto taken = [&](long k) { return std::binary_search(used_.begin(), used_.end(), k); };
  long k = newCount;
  if (taken(k))
    for (k = 1; taken(k); ++k) {}
  return recipientFileName(k);
}

void storeEmployerElements(Record& record, const EmployerEditBuffer& e, int recipientCount) {
  for (int i = 1; i <= kEmployerElements; ++i)
    if (i != kRecipientCountElement) record.setField(kEmployerLayout, i, e[i]);
  record.setInteger(employer::kRecipientCount, static_cast<int16_t>(recipientCount));
}

std::optional<std::string> controlNumberAfterW3(std::string_view stored) {
  const double value = leadingNumber(stored);
  if (value == 0) return std::nullopt;
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value + 1);
  if (std::string_view(text).size() > static_cast<size_t>(employer::kControlNumber.width)) return std::nullopt;
  return std::string(text);
}

}  // namespace formsmith
