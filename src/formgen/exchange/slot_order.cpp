/*
 * Keeps the records of a sorted file in slot order while records are added and edited. A handle is
 * a record's fixed index in slots_, while its rank, the slot number, shifts as others come and go.
 * blocks_ is indexed by block ids that stay the same, order_ lists those ids in slot order, and
 * firsts_ holds the first rank of each. An insertion finds its rank by key, places the entry in a
 * block and renumbers the blocks after it; takeChanged then compares the final ranks with the
 * stored ones.
 */
#include "formgen/exchange/slot_order.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "formgen/store/sorted_file.h"

namespace formsmith {

namespace {
// A block splits in two when it grows past twice this: short enough that an
// insertion moves little, long enough that there are few blocks to count.
constexpr size_t kBlock = 128;
}  // namespace

// Every key of a file has one width, whatever the record: that of a blank one.
SlotOrder::SlotOrder(std::vector<Record> live, KeyOf keyOf)
    : keyOf_(keyOf), keyWidth_(keyOf(Record(kRecipientLayout.length)).size()) {
  // entryOf copies keys into an array of kMostKey bytes, so a wider key cannot be held.
  if (keyWidth_ > kMostKey) throw std::logic_error("sort key");
  slots_.reserve(live.size());
  for (size_t i = 0; i < live.size(); ++i) {
    if (i % kBlock == 0) {
      order_.push_back(static_cast<int>(blocks_.size()));
      blocks_.emplace_back();
    }
    slots_.push_back({std::move(live[i]), static_cast<int>(i) + 1, order_.back(), false});
    blocks_.back().push_back(entryOf(static_cast<int>(i)));
  }
  count_ = static_cast<int>(slots_.size());
  renumberFrom(0);
}

SlotOrder::Entry SlotOrder::entryOf(int handle) const {
  Entry e{handle, {}};
  const std::string key = keyOf_(record(handle));
  // Entry's key starts as zeros, so a shorter key is padded and a longer one cut to the common
  // width.
  std::memcpy(e.key.data(), key.data(), std::min(key.size(), keyWidth_));
  return e;
}

// Rank count_ + 1 is allowed and means the place after the last entry. With firsts_ {1, 129}, rank
// 128 gives block 0, place 127, and rank 129 gives block 1, place 0.
std::pair<size_t, size_t> SlotOrder::locate(int rank) const {
  if (rank < 1 || rank > count_ + 1) throw std::out_of_range("slot");
  // The last block that starts at or before the slot.
  const size_t b = static_cast<size_t>(std::upper_bound(firsts_.begin(), firsts_.end(), rank) - firsts_.begin()) - 1;
  return {b, static_cast<size_t>(rank - firsts_[b])};
}

void SlotOrder::renumberFrom(size_t b) {
  firsts_.resize(order_.size());
  // Relies on the entry before b still being right, so b must not lie beyond the first block that
  // changed.
  int first = b == 0 ? 1 : firsts_[b - 1] + static_cast<int>(blocks_[static_cast<size_t>(order_[b - 1])].size());
  for (; b < order_.size(); ++b) {
    firsts_[b] = first;
    first += static_cast<int>(blocks_[static_cast<size_t>(order_[b])].size());
  }
}

int SlotOrder::rankOf(int handle) const {
  const int block = slots_[static_cast<size_t>(handle)].block;
  for (size_t b = 0; b < order_.size(); ++b) {
    if (order_[b] != block) continue;
    const std::vector<Entry>& entries = blocks_[static_cast<size_t>(block)];
    const auto at = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.handle == handle; });
    return firsts_[b] + static_cast<int>(at - entries.begin());
  }
  throw std::out_of_range("handle");
}

void SlotOrder::placeAt(int rank, const Entry& e) {
  // An empty file starts with no blocks, and locate needs one to point into.
  if (order_.empty()) {
    order_.push_back(static_cast<int>(blocks_.size()));
    blocks_.emplace_back();
    renumberFrom(0);
  }
  const auto [b, k] = locate(rank);
  const int id = order_[b];
  std::vector<Entry>& entries = blocks_[static_cast<size_t>(id)];
  entries.insert(entries.begin() + static_cast<long>(k), e);
  slots_[static_cast<size_t>(e.handle)].block = id;
  ++count_;
  // Block b still starts at the same rank, so only the blocks after it are renumbered.
  if (entries.size() <= 2 * kBlock) return renumberFrom(b + 1);
  const int added = static_cast<int>(blocks_.size());
  // At 257 entries the block keeps 128 and a new one takes the other 129. The moved slots must be
  // told their new block, or rankOf would search the wrong one.
  std::vector<Entry> upper(entries.begin() + static_cast<long>(kBlock), entries.end());
  entries.resize(kBlock);
  for (const Entry& moved : upper) slots_[static_cast<size_t>(moved.handle)].block = added;
  blocks_.push_back(std::move(upper));  // after this, `entries` may no longer stand
  order_.insert(order_.begin() + static_cast<long>(b) + 1, added);
  renumberFrom(b + 1);
}

void SlotOrder::removeAt(int rank) {
  const auto [b, k] = locate(rank);
  std::vector<Entry>& entries = blocks_[static_cast<size_t>(order_[b])];
  entries.erase(entries.begin() + static_cast<long>(k));
  --count_;
  // The last block stays even when empty, so that locate(1) still works. A dropped block leaves
  // only order_; its place in blocks_ remains because ids are indexes.
  if (entries.empty() && order_.size() > 1) order_.erase(order_.begin() + static_cast<long>(b));
  renumberFrom(b);
}

int SlotOrder::position(const Entry& e) const {
  // Keys of one width compare as unsigned bytes, as the screens' insertion does.
  return sortedPositionBy(count_ + 1, [&](int i) {
    const auto [b, k] = locate(i);
    const int c = std::memcmp(e.key.data(), blocks_[static_cast<size_t>(order_[b])][k].key.data(), keyWidth_);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  });
}

int SlotOrder::insert(Record r) {
  const int handle = static_cast<int>(slots_.size());
  // The record goes in first, as entryOf reads it by handle. Stored rank 0 matches no slot, and
  // placeAt sets the real block.
  slots_.push_back({std::move(r), 0, 0, true});
  const Entry e = entryOf(handle);
  placeAt(position(e), e);
  return handle;
}

// The key kept in the block's entry is not refreshed here, so a record whose key differs must go
// through reinsert.
void SlotOrder::replace(int handle, Record r) {
  Slot& s = slots_[static_cast<size_t>(handle)];
  s.record = std::move(r);
  s.changed = true;
}

void SlotOrder::reinsert(int handle, Record r) {
  // The old entry goes first, so the record is not compared with itself, and count_ + 1 in
  // position() is then the full count again.
  removeAt(rankOf(handle));
  replace(handle, std::move(r));
  const Entry e = entryOf(handle);
  placeAt(position(e), e);
}

}  // namespace formsmith
