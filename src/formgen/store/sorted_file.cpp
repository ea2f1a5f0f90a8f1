/*
 * Keeps a record file in key order: builds keys of fixed width, finds a slot by binary search and
 * shifts the records after it. The shifts are steps of the caller's transaction and reach the file
 * only when it commits.
 */
#include "formgen/store/sorted_file.h"

#include <cstring>

namespace formsmith {

std::string employerKey(const Record& r) { return std::string(r.text(employer::kName)); }

std::string recipientKey(const Record& r) {
  std::string key(r.text(recipient::kLastName));
  key += r.text(recipient::kFirstName);
  return key;
}

namespace {
std::string padded(std::string_view s, size_t width) {
  std::string v(s.substr(0, width));
  v.resize(width, ' ');
  return v;
}
}  // namespace

std::string employerKeyOf(std::string_view name) { return padded(name, employer::kName.width); }

std::string recipientKeyOf(std::string_view lastName, std::string_view firstName) {
  return padded(lastName, recipient::kLastName.width) + padded(firstName, recipient::kFirstName.width);
}

namespace {
// Byte-wise and unsigned, so upper case sorts before lower case and PC characters
// above 127 after both.
int compareKeys(std::string_view a, std::string_view b) {
  // memcmp compares as unsigned bytes.
  const int first = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (first != 0) return first < 0 ? -1 : 1;
  // Where one key begins the other, the shorter sorts first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
}  // namespace

int sortedPosition(const std::string& k, int n, const std::function<std::string(int)>& keyAt) {
  return sortedPositionBy(n, [&](int i) { return compareKeys(k, keyAt(i)); });
}

int sortedInsert(Transaction& tx, RecordFile& f, const std::string& k, int n, const SortKey& keyOf) {
  // Read through the transaction, so the search sees records its earlier steps moved or wrote.
  const int p = sortedPosition(k, n, [&](int i) { return keyOf(tx.read(f, i)); });
  // With n 5 and p 2, records 2..4 go to 3..5; slot 2 keeps its old bytes until the caller writes
  // the new record.
  tx.moveRecords(f, p, n - 1, +1);
  return p;
}

// Here n counts the records that stay: with n 4 and p 2, records 3..5 go to 2..4, and slot 5 keeps
// its bytes.
void removeRecord(Transaction& tx, RecordFile& f, int p, int n) { tx.moveRecords(f, p + 1, n + 1, -1); }

}  // namespace formsmith
