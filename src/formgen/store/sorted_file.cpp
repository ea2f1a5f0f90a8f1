#include "formgen/store/sorted_file.h"

namespace formsmith {

std::string employerKey(const Record& r) { return r.raw(employer::kName, employer::kNameWidth); }

std::string recipientKey(const Record& r) {
  return r.raw(recipient::kLastName, recipient::kLastNameWidth) +
         r.raw(recipient::kFirstName, recipient::kFirstNameWidth);
}

namespace {
std::string padded(std::string_view s, size_t width) {
  std::string v(s.substr(0, width));
  v.resize(width, ' ');
  return v;
}
}  // namespace

std::string employerKeyOf(std::string_view name) { return padded(name, employer::kNameWidth); }

std::string recipientKeyOf(std::string_view lastName, std::string_view firstName) {
  return padded(lastName, recipient::kLastNameWidth) + padded(firstName, recipient::kFirstNameWidth);
}

namespace {
// Byte-wise and unsigned, so upper case sorts before lower case and PC characters
// above 127 after both.
int compareKeys(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
}  // namespace

int compareEmployerKey(std::string_view k, const Record& r) {
  return compareKeys(k, std::string_view(r.bytes()).substr(employer::kName, employer::kNameWidth));
}

int compareRecipientKey(std::string_view k, const Record& r) {
  const std::string_view bytes = r.bytes();
  const size_t split = std::min<size_t>(k.size(), recipient::kLastNameWidth);
  const int last = compareKeys(k.substr(0, split), bytes.substr(recipient::kLastName, recipient::kLastNameWidth));
  if (last != 0) return last;
  return compareKeys(k.substr(split), bytes.substr(recipient::kFirstName, recipient::kFirstNameWidth));
}

int sortedPosition(const std::string& k, int n, const std::function<std::string(int)>& keyAt) {
  return sortedPositionBy(n, [&](int i) { return compareKeys(k, keyAt(i)); });
}

int sortedPositionBy(int n, const std::function<int(int)>& compareAt) {
  if (n < 2) return 1;
  int s = 0;
  for (int kk = 1; (1L << kk) <= n; ++kk) s = kk;  // largest k with 2^k <= n
  int lo = 1, hi = n;
  int mid = n / 2;
  if (mid < 1) mid = 1;
  int probes = 0;
  int cmp = 0;
  for (;;) {
    cmp = compareAt(mid);
    if (cmp == 0) break;
    if (cmp > 0) lo = mid; else hi = mid;
    ++probes;
    if (probes > s) break;
    mid = lo + (hi - lo) / 2;
  }
  return cmp > 0 ? mid + 1 : mid;
}

int sortedInsert(Transaction& tx, RecordFile& f, const std::string& k, int n, const SortKey& keyOf) {
  const int p = sortedPosition(k, n, [&](int i) { return keyOf(tx.read(f, i)); });
  tx.moveRecords(f, p, n - 1, +1);
  return p;
}

void removeRecord(Transaction& tx, RecordFile& f, int p, int n) {
  tx.moveRecords(f, p + 1, n + 1, -1);
}

}  // namespace formsmith
