#pragma once
// Sorted insertion and removal by shifting records, on the Employer File or a
// Recipient Index File, inside a transaction.
#include <functional>
#include <string>
#include <string_view>

#include "formgen/store/record_file.h"
#include "formgen/store/record_layouts.h"
#include "formgen/store/transaction.h"

namespace formsmith {

using SortKey = std::function<std::string(const Record&)>;

// The sort keys of an employer record and an index record, as SortKeys; their
// fields are kEmployerSort's and kRecipientSort's.
std::string employerKey(const Record& r);
std::string recipientKey(const Record& r);
// The key of values about to be stored: blank-padded (or cut) as their fields hold them.
std::string employerKeyOf(std::string_view name);
std::string recipientKeyOf(std::string_view lastName, std::string_view firstName);

// Finds the position p (1..n) for a record with key k, where n already counts the
// record; moves records p..n-1 up to p+1..n and returns p. The binary search reads
// at most s+1 records (2^s <= n) and never slot n; an equal key goes before the
// equal record the search met.
int sortedInsert(Transaction& tx, RecordFile& f, const std::string& k, int n, const SortKey& keyOf);
// The position sortedInsert finds, with the key of slot i (1..n-1) given by keyAt;
// moves nothing. A batch merged in memory places its records exactly as one
// insertion after another would.
int sortedPosition(const std::string& k, int n, const std::function<std::string(int)>& keyAt);
// The same with compareAt(i) the sign of k against the key of slot i, for a
// caller that compares without building the slot's key.
template <typename CompareAt>
int sortedPositionBy(int n, const CompareAt& compareAt) {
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
    if (cmp > 0)
      lo = mid;
    else
      hi = mid;
    ++probes;
    if (probes > s) break;
    mid = lo + (hi - lo) / 2;
  }
  return cmp > 0 ? mid + 1 : mid;
}
// Moves records p+1..n+1 down to p..n.
void removeRecord(Transaction& tx, RecordFile& f, int p, int n);

}  // namespace formsmith
