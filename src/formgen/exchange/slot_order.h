#pragma once
// Slots 1..n of a sorted file (the Employer File, a Recipient Index File) held
// in memory while an import is merged in. Each record is placed exactly where a
// sorted insertion on the disk would put it, and an edited one is taken out and
// placed again as the screens do, one row after another; at the end only the
// slots whose record changed or moved are written. The slots are kept in blocks,
// so that finding, inserting and removing the record of a slot costs the same
// however long the file is, and an import's cost grows with its rows.
#include <string>
#include <string_view>
#include <vector>

#include "formgen/store/record_layouts.h"

namespace formsmith {

class SlotOrder {
 public:
  // The sign of a sort key against a record's key.
  using CompareKey = int (*)(std::string_view key, const Record& r);

  // The live records 1..n as stored; record k gets the handle k - 1.
  SlotOrder(std::vector<Record> live, CompareKey compare);

  int count() const { return count_; }
  // The handle of the record in slot `rank` (1..count), and the slot of a handle.
  int at(int rank) const;
  int rankOf(int handle) const;
  const Record& record(int handle) const { return slots_[static_cast<size_t>(handle)].record; }
  // The slot a record held on the disk, 0 for one added here.
  int storedRank(int handle) const { return slots_[static_cast<size_t>(handle)].storedRank; }

  // A new record placed as a sorted insertion with the count raised by one
  // places it; its handle.
  int insert(const std::string& key, Record r);
  // A record changed in its slot.
  void replace(int handle, Record r);
  // A record changed so that its key changed: removed at its slot, then placed
  // again with the count unchanged, as saving an edited record does.
  void reinsert(int handle, const std::string& key, Record r);

  // Calls write(slot, record) for every slot whose record changed or moved, in
  // slot order, handing the record over.
  template <typename Write>
  void takeChanged(Write write) {
    int rank = 0;
    for (int block : order_)
      for (int h : blocks_[static_cast<size_t>(block)]) {
        Slot& s = slots_[static_cast<size_t>(h)];
        ++rank;
        if (s.changed || s.storedRank != rank) write(rank, std::move(s.record));
      }
  }

 private:
  struct Slot {
    Record record;
    int storedRank;
    int block;
    bool changed;
  };
  // The block (index into order_) and the place in it of a slot 1..count + 1.
  std::pair<size_t, size_t> locate(int rank) const;
  // firsts_ again from block b on, after a block changed size.
  void renumberFrom(size_t b);
  void placeAt(int rank, int handle);
  void removeAt(int rank);
  int position(const std::string& key) const;

  CompareKey compare_;
  std::vector<Slot> slots_;               // by handle
  std::vector<std::vector<int>> blocks_;  // the handles of each block, in slot order
  std::vector<int> order_;                // the blocks in slot order
  std::vector<int> firsts_;               // the first slot of each block of order_
  int count_ = 0;
};

}  // namespace formsmith
