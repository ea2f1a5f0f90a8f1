/*
 * Serves records from a direct-mapped cache: a block can sit in only one slot, its number modulo
 * the slot count. A read first drops stale blocks, then finds the record's block and fetches on a
 * miss, and returns a view straight into the cache's buffer.
 */
#include "formgen/store/record_blocks.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace formsmith {

RecordBlocks::RecordBlocks(const RecordFile& file, int blockBytes, int slots, int mostAhead)
    : file_(file),
      length_(file.recordLength()),
      perBlock_(std::max(1, blockBytes / length_)),
      slots_(std::max(1, slots)),
      mostAhead_(std::clamp(mostAhead, 1, slots_)),
      bytes_(std::make_unique_for_overwrite<char[]>(static_cast<size_t>(slots_) * static_cast<size_t>(perBlock_) *
                                                    static_cast<size_t>(length_))),
      held_(static_cast<size_t>(slots_), -1),
      changes_(file.changes()) {}

// With 108-byte records, 4096-byte blocks and 16 slots, a block holds 37 records. Record 600 is
// then in block 16, slot 0, at place 7, and fetching it displaces block 0.
std::string_view RecordBlocks::read(int n) {
  if (n < 1) throw std::out_of_range("record number");
  if (file_.changes() != changes_) {
    std::fill(held_.begin(), held_.end(), -1);
    changes_ = file_.changes();
    // With -2 no block number can look like a continuation, so the next miss starts again with a
    // single block; -1 would make block 0 seem to follow on.
    lastFetched_ = -2;
  }
  const int64_t block = (n - 1) / perBlock_;
  const auto slot = static_cast<size_t>(block % slots_);
  if (held_[slot] != block) fetch(block);
  const size_t at = (slot * static_cast<size_t>(perBlock_) + static_cast<size_t>((n - 1) % perBlock_)) *
                    static_cast<size_t>(length_);
  return {bytes_.get() + at, static_cast<size_t>(length_)};
}

void RecordBlocks::readInto(int n, Record& r) { r.bytes().assign(read(n)); }

void RecordBlocks::fetch(int64_t block) {
  ahead_ = block == lastFetched_ + 1 ? std::min(ahead_ * 2, mostAhead_) : 1;
  // The blocks of one read go into neighbouring slots; it stops at the last slot
  // rather than wrap round.
  const int64_t first = block % slots_;
  const auto count = static_cast<size_t>(std::min<int64_t>(ahead_, slots_ - first));
  const size_t blockSize = static_cast<size_t>(perBlock_) * static_cast<size_t>(length_);
  // The read comes before any change to the slots, so if it throws, the blocks already held still
  // match their numbers.
  const std::string got = file_.readBytes(block * static_cast<int64_t>(blockSize), count * blockSize);
  ++fileReads_;
  std::memcpy(bytes_.get() + static_cast<size_t>(first) * blockSize, got.data(), got.size());
  for (size_t i = 0; i < count; ++i) held_[static_cast<size_t>(first) + i] = block + static_cast<int64_t>(i);
  lastFetched_ = block + static_cast<int64_t>(count) - 1;
}

}  // namespace formsmith
