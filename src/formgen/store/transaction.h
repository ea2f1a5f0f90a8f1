#pragma once
// Groups the record writes of one operation (an insertion with its shifts, a
// removal, a save with its count) so that a failure or a kill at any moment leaves
// the data disk either wholly before or wholly after the operation.
//
// The writes are collected in memory (reads see them), then committed through a
// small journal on the data drive: the journal is written and synced first, then
// the writes are applied, then the journal is removed. The opening sequence
// replays a journal it finds; while a committed journal is not yet replayed no
// other operation commits (the journal is never replaced). Files that many
// records of move are rebuilt beside the old one, streamed through in blocks,
// and renamed into place, so a large shift costs one read and one write of the
// file rather than a journal copy of it or a copy in memory. The record files
// themselves keep their exact layouts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formgen/store/record_file.h"
#include "formgen/store/record_layouts.h"
#include "platform/drives.h"

namespace formsmith {

namespace hostfs {
class TempFile;
}

class Transaction {
 public:
  // beforeWriting runs first thing in commit (the store checks there that its
  // disk is still the one it opened).
  Transaction(const Drives& drives, char drive, std::function<void()> beforeWriting = {})
      : drives_(drives), drive_(drive), beforeWriting_(std::move(beforeWriting)) {}

  Record read(RecordFile& f, int n) const;
  void write(RecordFile& f, int n, const Record& r);
  void write(RecordFile& f, int n, Record&& r);
  // Records first, first + 1, ... of a file written at once: `records` holds
  // them one after another (a batch kept in one piece of memory).
  void writeRecords(RecordFile& f, int first, std::string records);
  // Moves records first..last of a file by one place up (by = +1) or down
  // (by = -1), as reading each and writing it one place on would, in the order
  // that never overwrites a record before it has moved. Kept as a move: reads
  // see its effect, and commit writes it.
  void moveRecords(RecordFile& f, int first, int last, int by);
  // A small text file replaced whole (EMPDAT.90).
  void replaceText(const std::string& name, std::string content);
  bool empty() const { return files_.empty() && texts_.empty(); }
  // When it returns, everything is on the disk. When it throws before its commit
  // point nothing has changed; after it, the journal finishes the work at the next
  // recovery. A journal still on the disk (an earlier operation not finished)
  // makes it throw DosError 57 before anything is written.
  void commit();
  // Whether commit reached its commit point (the operation counts as done).
  bool committed() const { return committed_; }

  // Above this many records of one file, the file is rebuilt and renamed.
  static constexpr size_t kShadowThreshold = 16;

 private:
  // What a file's records hold once the writes and moves so far are done, for
  // the records lo .. lo + source.size() - 1 that they touched (every other
  // record is as stored). Each holds where its bytes come from: a stored record
  // (its number, from 1) or a written one (-1 - its place among the written
  // records, which lie in `written` in the order written). A move moves these
  // numbers, not bytes, so every read and the commit find a record's bytes at
  // once however many steps came before.
  struct Pending {
    RecordFile* file = nullptr;
    int lo = 1;
    std::vector<int> source;
    std::vector<std::string> written;  // each one or more records
    std::vector<int> writtenFirst;     // the place of the first record of each
    int writtenRecords = 0;
    int furthest = 0;       // the furthest record a step read or wrote
    bool longMove = false;  // a move of more than kShadowThreshold records
    // Where record n's bytes come from: the stored record's number, or a
    // written record's -1 - place.
    int from(int n) const {
      return n >= lo && n - lo < static_cast<int>(source.size()) ? source[static_cast<size_t>(n - lo)] : n;
    }
    // The written record of a place.
    std::string_view writtenAt(int place) const;
    void cover(int first, int last);
  };
  const Pending* find(const RecordFile& f) const;
  Pending& pending(RecordFile& f);

  // Record n's bytes once the steps are done; stored records through `stored`.
  static std::string bytesOf(const Pending& p, int n, const std::function<std::string(int)>& stored);
  void rebuild(const Pending& p, hostfs::TempFile& out) const;
  const Drives& drives_;
  char drive_;
  std::function<void()> beforeWriting_;
  std::vector<Pending> files_;
  std::vector<std::pair<std::string, std::string>> texts_;
  bool committed_ = false;
};

// Finishes a committed operation that a failure or a kill interrupted, and clears
// what an uncommitted one left (our temporary files only; the directory is swept
// for them when a journal was found or `mayHaveStrays` says a run may have been
// cut off). Run before the record files are read. Returns true when a journal was replayed. A journal that fails
// its check (length, checksum, names of the store's own files only) is not
// obeyed: it is kept under kBadJournalName or the next free name after it, and
// that name is put in *keptAs. A replay that fails throws, leaving the journal.
bool recoverJournal(const Drives& drives, char drive, std::string* keptAs = nullptr, bool mayHaveStrays = true);
// The checksum a journal ends with, over all its bytes before it.
uint64_t journalChecksum(std::string_view contents);

}  // namespace formsmith
