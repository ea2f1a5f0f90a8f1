#include "formgen/exchange/slot_order.h"

#include <algorithm>
#include <stdexcept>

#include "formgen/store/sorted_file.h"

namespace formsmith {

namespace {
// A block splits in two when it grows past twice this.
constexpr size_t kBlock = 256;
}  // namespace

SlotOrder::SlotOrder(std::vector<Record> live, CompareKey compare) : compare_(compare) {
  slots_.reserve(live.size());
  for (size_t i = 0; i < live.size(); ++i) {
    if (i % kBlock == 0) {
      order_.push_back(static_cast<int>(blocks_.size()));
      blocks_.emplace_back();
    }
    blocks_.back().push_back(static_cast<int>(i));
    slots_.push_back({std::move(live[i]), static_cast<int>(i) + 1, order_.back(), false});
  }
  count_ = static_cast<int>(slots_.size());
  renumberFrom(0);
}

std::pair<size_t, size_t> SlotOrder::locate(int rank) const {
  if (rank < 1 || rank > count_ + 1) throw std::out_of_range("slot");
  // The last block that starts at or before the slot.
  const size_t b = static_cast<size_t>(std::upper_bound(firsts_.begin(), firsts_.end(), rank) - firsts_.begin()) - 1;
  return {b, static_cast<size_t>(rank - firsts_[b])};
}

void SlotOrder::renumberFrom(size_t b) {
  firsts_.resize(order_.size());
  int first = b == 0 ? 1 : firsts_[b - 1] + static_cast<int>(blocks_[static_cast<size_t>(order_[b - 1])].size());
  for (; b < order_.size(); ++b) {
    firsts_[b] = first;
    first += static_cast<int>(blocks_[static_cast<size_t>(order_[b])].size());
  }
}

int SlotOrder::at(int rank) const {
  if (rank > count_) throw std::out_of_range("slot");
  const auto [b, k] = locate(rank);
  return blocks_[static_cast<size_t>(order_[b])][k];
}

int SlotOrder::rankOf(int handle) const {
  const int block = slots_[static_cast<size_t>(handle)].block;
  for (size_t b = 0; b < order_.size(); ++b) {
    if (order_[b] != block) continue;
    const std::vector<int>& handles = blocks_[static_cast<size_t>(block)];
    return firsts_[b] + static_cast<int>(std::find(handles.begin(), handles.end(), handle) - handles.begin());
  }
  throw std::out_of_range("handle");
}

void SlotOrder::placeAt(int rank, int handle) {
  if (order_.empty()) {
    order_.push_back(static_cast<int>(blocks_.size()));
    blocks_.emplace_back();
    renumberFrom(0);
  }
  const auto [b, k] = locate(rank);
  const int id = order_[b];
  std::vector<int>& handles = blocks_[static_cast<size_t>(id)];
  handles.insert(handles.begin() + static_cast<long>(k), handle);
  slots_[static_cast<size_t>(handle)].block = id;
  ++count_;
  if (handles.size() <= 2 * kBlock) return renumberFrom(b + 1);
  const int added = static_cast<int>(blocks_.size());
  std::vector<int> upper(handles.begin() + static_cast<long>(kBlock), handles.end());
  handles.resize(kBlock);
  for (int h : upper) slots_[static_cast<size_t>(h)].block = added;
  blocks_.push_back(std::move(upper));  // after this, `handles` may no longer stand
  order_.insert(order_.begin() + static_cast<long>(b) + 1, added);
  renumberFrom(b + 1);
}

void SlotOrder::removeAt(int rank) {
  const auto [b, k] = locate(rank);
  std::vector<int>& handles = blocks_[static_cast<size_t>(order_[b])];
  handles.erase(handles.begin() + static_cast<long>(k));
  --count_;
  if (handles.empty() && order_.size() > 1) order_.erase(order_.begin() + static_cast<long>(b));
  renumberFrom(b);
}

int SlotOrder::position(const std::string& key) const {
  return sortedPositionBy(count_ + 1, [&](int i) { return compare_(key, record(at(i))); });
}

int SlotOrder::insert(const std::string& key, Record r) {
  const int handle = static_cast<int>(slots_.size());
  slots_.push_back({std::move(r), 0, 0, true});
  placeAt(position(key), handle);
  return handle;
}

void SlotOrder::replace(int handle, Record r) {
  Slot& s = slots_[static_cast<size_t>(handle)];
  s.record = std::move(r);
  s.changed = true;
}

void SlotOrder::reinsert(int handle, const std::string& key, Record r) {
  removeAt(rankOf(handle));
  replace(handle, std::move(r));
  placeAt(position(key), handle);
}

}  // namespace formsmith
