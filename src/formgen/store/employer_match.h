#pragma once
// Which employer on the data disk now a record of an employer as it was (the
// forms kept as printed, an entry of the print history) belongs to.
//
// As an import finds an employer, by federal ID, with one difference: two
// employers of one federal ID (two plants of one company, each its own
// employer) never take each other's records. So the employer of the federal
// ID and the name comes first; the one of the federal ID alone only when no
// other employer has it (an employer renamed since); an employer recorded
// without a federal ID is the first of its name that has none. An employer
// whose federal ID changed is not found again.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formgen/store/record_store.h"

namespace formsmith {

// An employer's federal ID and name, trimmed, in one encoding for both sides.
struct EmployerKey {
  std::string federalId, name;
  bool operator==(const EmployerKey&) const = default;
};

// The key of an employer record: the stored bytes, or their UTF-8 text (as
// the print history keeps them).
EmployerKey employerKey(std::string_view employerRecord, bool utf8 = false);

// The keys of the employers on the disk now, records 1 to `employerCount`.
std::vector<EmployerKey> employerKeysNow(RecordStore& store, int employerCount, bool utf8 = false);

// The record number (1-based place in `now`) of the employer `was` belongs to,
// or 0 for none.
int employerNow(const EmployerKey& was, std::span<const EmployerKey> now);

}  // namespace formsmith
