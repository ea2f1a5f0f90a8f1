#pragma once
// Sorted insertion and removal by shifting records, on the Employer File or a
// Recipient Index File, inside a transaction.
#include <functional>
#include <string>

#include "formgen/store/transaction.h"

namespace formsmith {

using SortKey = std::function<std::string(const Record&)>;

// The employer key: the name's 30 bytes. The recipient key: the last name's 19
// bytes, then the first name's 14.
std::string employerKey(const Record& r);
std::string recipientKey(const Record& r);
// The key of values about to be stored: blank-padded (or cut) to the widths.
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
int sortedPositionBy(int n, const std::function<int(int)>& compareAt);
// The sign of a key against a record's key, read from the record in place.
int compareEmployerKey(std::string_view k, const Record& r);
int compareRecipientKey(std::string_view k, const Record& r);
// Moves records p+1..n+1 down to p..n.
void removeRecord(Transaction& tx, RecordFile& f, int p, int n);

}  // namespace formsmith
