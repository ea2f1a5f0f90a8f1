/*
 * Reduces employer records to trimmed ID-and-name keys, then finds a former employer's present
 * record number by comparing keys. The former key and the list must be built with the same utf8
 * choice, or names with non-ASCII characters stop matching.
 */
#include "formgen/store/employer_match.h"

#include <algorithm>

#include "formgen/store/record_layouts.h"
#include "formgen/store/record_reader.h"
#include "platform/cp437.h"

namespace formsmith {

EmployerKey employerKey(std::string_view employerRecord, bool utf8) {
  const auto text = [&](const Field& f) {
    std::string t = trimField(fieldBytes(employerRecord, f));
    return utf8 ? cp437::toUtf8(t) : t;
  };
  return {text(employer::kFedId), text(employer::kName)};
}

std::vector<EmployerKey> employerKeysNow(RecordStore& store, int employerCount, bool utf8) {
  std::vector<EmployerKey> keys;
  RecordReader employers(store.employers());
  // A negative count reads as none and one beyond the file is cut to it: count 5 with 3 records
  // gives 3 keys.
  const int present = std::min(std::max(employerCount, 0), employers.records());
  keys.reserve(static_cast<size_t>(present));
  for (int n = 1; n <= present; ++n) keys.push_back(employerKey(employers.read(n), utf8));
  return keys;
}

int employerNow(const EmployerKey& was, std::span<const EmployerKey> now) {
  const auto place = [&](auto it) { return it == now.end() ? 0 : static_cast<int>(it - now.begin()) + 1; };
  if (was.federalId.empty())
    return place(std::find_if(now.begin(), now.end(),
                              [&](const EmployerKey& k) { return k.federalId.empty() && k.name == was.name; }));
  // Tried before the ID alone, since two employers sharing an ID would make that search return 0
  // even for an unchanged name.
  if (const int exact = place(std::find(now.begin(), now.end(), was)); exact != 0) return exact;
  const auto sameId = [&](const EmployerKey& k) { return k.federalId == was.federalId; };
  const auto first = std::find_if(now.begin(), now.end(), sameId);
  if (first == now.end() || std::find_if(first + 1, now.end(), sameId) != now.end()) return 0;
  return place(first);
}

}  // namespace formsmith
