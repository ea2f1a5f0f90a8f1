#pragma once
// The names by which the fields of each kind of record are known outside the
// program: the column names of the exported and imported CSV files. Keyed by
// entry number, the same number the record layouts and screen tables use.
#include <string_view>

namespace formsmith {

// Employer record, entries 1..12 (the Recipient Count and Recipient File Name
// have names too, though no CSV file carries them).
std::string_view employerFieldName(int entry);
// Recipient Index record, entries 1..5.
std::string_view recipientFieldName(int entry);
// Form record of a Form Type, entries 6..Field Count.
std::string_view formFieldName(int formType, int entry);
// Each returns an empty view for an entry that has no name.

}  // namespace formsmith
