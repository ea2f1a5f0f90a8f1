#pragma once
// Groups the record writes of one operation (an insertion with its shifts, a
// removal, a save with its count) so that a failure or a kill at any moment leaves
// the data disk either wholly before or wholly after the operation.
//
// The writes are collected in memory (reads see them), then committed through a
// small journal on the data drive: the journal is written and synced first, then
// the writes are applied, then the journal is removed. The opening sequence
// replays a journal it finds. Files that many records of move are rebuilt beside
// the old one and renamed into place, so a large shift costs one read and one
// write of the file rather than a journal copy of it. The record files themselves
// keep their exact layouts.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formgen/store/record_file.h"

namespace formsmith {

inline constexpr const char* kJournalName = "FORMSMTH.JNL";

class Transaction {
 public:
  Transaction(const Drives& drives, char drive) : drives_(drives), drive_(drive) {}

  Record read(RecordFile& f, int n) const;
  void write(RecordFile& f, int n, const Record& r);
  // Moves records first..last of a file by one place up (by = +1) or down
  // (by = -1), as reading each and writing it one place on would, in the order
  // that never overwrites a record before it has moved. A long move works on a
  // copy of the whole file in memory, written back by one rename at commit.
  void moveRecords(RecordFile& f, int first, int last, int by);
  // A small text file replaced whole (EMPDAT.90).
  void replaceText(const std::string& name, std::string content);
  bool empty() const { return files_.empty() && texts_.empty(); }
  // When it returns, everything is on the disk. When it throws before its commit
  // point nothing has changed; after it, the journal finishes the work at the next
  // recovery.
  void commit();

  // Above this many records of one file, the file is rebuilt and renamed.
  static constexpr size_t kShadowThreshold = 16;

 private:
  struct Pending {
    RecordFile* file;
    std::map<int, Record> records;
    // The whole file with every pending write in it, once a long move needed it.
    std::optional<std::string> image;
  };
  const Pending* find(const RecordFile& f) const;
  Pending& pending(RecordFile& f);
  static void loadImage(Pending& p);
  const Drives& drives_;
  char drive_;
  std::vector<Pending> files_;
  std::vector<std::pair<std::string, std::string>> texts_;
};

// Finishes a committed operation that a failure or a kill interrupted, and clears
// what an uncommitted one left. Run before the record files are read.
// Returns true when a journal was replayed.
bool recoverJournal(const Drives& drives, char drive);
// The checksum a journal ends with, over all its bytes before it.
uint64_t journalChecksum(std::string_view contents);
// Whether a name is one the record store writes (a journal naming anything else
// is not ours and is not obeyed).
bool isStoreFileName(const std::string& name);

}  // namespace formsmith
