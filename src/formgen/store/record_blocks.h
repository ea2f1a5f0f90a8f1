#pragma once
// Reading many records of a file in few reads: a small read-only cache of blocks
// of whole records, for a pass that reads a file and writes nothing to it (a
// print job reading the Recipient Index File in order and the form records it
// points at in any order).
//
// A block holds the records that fit in `blockBytes` (at least one), so no record
// is ever split between two blocks. A missed block is read with one read of the
// file; when the misses go straight on through the file (block b, then b + 1)
// each read fetches twice as many blocks as the one before, up to `mostAhead`,
// so a file read in order takes large reads and one read at random small ones.
//
// The cache is only as fresh as its last read of the file. It drops every block
// when the RecordFile it reads was written or reopened through that object since
// (RecordFile::changes()). A Transaction commits through handles of its own that
// the RecordFile does not see, so a cache must not live across a commit: keep one
// for the length of the pass that reads, as the print loops do (they commit
// nothing, and the data disk is locked against other processes).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "formgen/store/record_file.h"

namespace formsmith {

struct BlockSizes {
  int blockBytes, slots, mostAhead;
};
// A file read in order: reads of up to 64 KiB.
inline constexpr BlockSizes kReadInOrder{4096, 16, 16};
// Records wanted in any order: small blocks, so that a miss costs little more
// than the record, 1 MiB of them, and reads of up to 64 KiB when it reads on.
inline constexpr BlockSizes kReadScattered{512, 2048, 128};

class RecordBlocks {
 public:
  RecordBlocks(const RecordFile& file, int blockBytes, int slots, int mostAhead);
  RecordBlocks(const RecordFile& file, BlockSizes sizes)
      : RecordBlocks(file, sizes.blockBytes, sizes.slots, sizes.mostAhead) {}

  // Record n (from 1), as RecordFile::read gives it: what lies past the end of
  // the file reads as zero bytes. The view holds until the next read.
  std::string_view read(int n);
  // The same into a record, reusing its bytes' storage.
  void readInto(int n, Record& r);

  int recordsPerBlock() const { return perBlock_; }
  // Reads of the file so far.
  uint64_t fileReads() const { return fileReads_; }

 private:
  void fetch(int64_t block);
  const RecordFile& file_;
  int length_;
  int perBlock_;
  int slots_;
  int mostAhead_;
  std::unique_ptr<char[]> bytes_;  // slots_ blocks of perBlock_ records, touched when read
  std::vector<int64_t> held_;     // the block in each slot, -1 for none
  uint64_t changes_;              // file_.changes() when the blocks were read
  int64_t lastFetched_ = -2;      // the last block the last read brought in
  int ahead_ = 1;                 // blocks the last read brought in
  uint64_t fileReads_ = 0;
};

}  // namespace formsmith
