#pragma once
// Slots 1..n of a sorted file (the Employer File, a Recipient Index File) held
// in memory while an import is merged in. Each record is placed exactly where a
// sorted insertion on the disk would put it, and an edited one is taken out and
// placed again as the screens do, one row after another; at the end only the
// slots whose record changed or moved are written. The slots are kept in short
// blocks, each slot with its record's sort key beside it, so that finding,
// inserting and removing a slot cost the same however long the file is, and an
// import's cost grows with its rows.
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "formgen/store/record_layouts.h"

namespace formsmith {

class SlotOrder {
 public:
  // The sort key of a record (employerKey, recipientKey).
  using KeyOf = std::string (*)(const Record& r);

  // The live records 1..n as stored; record k gets the handle k - 1.
  SlotOrder(std::vector<Record> live, KeyOf keyOf);

  int count() const { return count_; }
  // The slot of a handle.
  int rankOf(int handle) const;
  const Record& record(int handle) const { return slots_[static_cast<size_t>(handle)].record; }
  // The slot a record held on the disk, 0 for one added here.
  int storedRank(int handle) const { return slots_[static_cast<size_t>(handle)].storedRank; }

  // A new record placed as a sorted insertion with the count raised by one
  // places it; its handle.
  int insert(Record r);
  // A record changed in its slot, its sort key the same.
  void replace(int handle, Record r);
  // A record whose sort key changed: removed at its slot, then placed again with
  // the count unchanged, as saving an edited record does.
  void reinsert(int handle, Record r);

  // Calls write(slot, record) for every slot whose record changed or moved, in
  // slot order, handing the record over.
  template <typename Write>
  void takeChanged(Write write) {
    int rank = 0;
    for (int block : order_)
      for (const Entry& e : blocks_[static_cast<size_t>(block)]) {
        Slot& s = slots_[static_cast<size_t>(e.handle)];
        ++rank;
        if (s.changed || s.storedRank != rank) write(rank, std::move(s.record));
      }
  }

 private:
  static constexpr size_t kMostKey = 33;
  struct Entry {
    int handle;
    std::array<char, kMostKey> key;
  };
  struct Slot {
    Record record;
    int storedRank;
    int block;
    bool changed;
  };
  Entry entryOf(int handle) const;
  // The block (index into order_) and the place in it of a slot 1..count + 1.
  std::pair<size_t, size_t> locate(int rank) const;
  // firsts_ again from block b on, after a block changed size.
  void renumberFrom(size_t b);
  void placeAt(int rank, const Entry& e);
  void removeAt(int rank);
  int position(const Entry& e) const;

  KeyOf keyOf_;
  size_t keyWidth_ = 0;
  std::vector<Slot> slots_;                 // by handle
  std::vector<std::vector<Entry>> blocks_;  // the slots of each block, in slot order
  std::vector<int> order_;                  // the blocks in slot order
  std::vector<int> firsts_;                 // the first slot of each block of order_
  int count_ = 0;
};

}  // namespace formsmith
