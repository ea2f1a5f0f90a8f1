/*
 * Builds the sort keys of employer and recipient records and uses them to open or close a gap in a
 * sorted file, as steps of a transaction.
 */
#include "formgen/store/sorted_file.h"

#include <cstring>

#include "formgen/store/record_views.h"

namespace formsmith {

std::string employerKey(const Record& r) { return EmployerView(r).sortKey(); }
std::string recipientKey(const Record& r) { return IndexView(r).sortKey(); }

std::string employerKeyOf(std::string_view name) {
  // Going through a blank record gives the value the same form as a stored one; the key takes
  // nothing from the other fields.
  Record r(kEmployerLayout.length);
  r.setText(employer::kName, name);
  return EmployerView(r).sortKey();
}

std::string recipientKeyOf(std::string_view lastName, std::string_view firstName) {
  Record r(kRecipientLayout.length);
  r.setText(recipient::kLastName, lastName);
  r.setText(recipient::kFirstName, firstName);
  return IndexView(r).sortKey();
}

namespace {
// Byte-wise and unsigned, so upper case sorts before lower case and PC characters
// above 127 after both.
int compareKeys(std::string_view a, std::string_view b) {
  // memcmp compares as unsigned bytes.
  const int first = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (first != 0) return first < 0 ? -1 : 1;
  // Equal as far as the shorter goes, the shorter sorts first: "AB" before "ABC".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
}  // namespace

int sortedPosition(const std::string& k, int n, const std::function<std::string(int)>& keyAt) {
  return sortedPositionBy(n, [&](int i) { return compareKeys(k, keyAt(i)); });
}

int sortedInsert(Transaction& tx, RecordFile& f, const std::string& k, int n, const SortKey& keyOf) {
  // Read through the transaction, so the search sees records moved or written by its earlier
  // steps.
  const int p = sortedPosition(k, n, [&](int i) { return keyOf(tx.read(f, i)); });
  tx.moveRecords(f, p, n - 1, +1);
  return p;
}

// Here n is the count after the removal: taking record 2 out of 5 passes n = 4 and moves 3..5 to
// 2..4.
void removeRecord(Transaction& tx, RecordFile& f, int p, int n) { tx.moveRecords(f, p + 1, n + 1, -1); }

}  // namespace formsmith
