#pragma once
// A screen's key loop as data: an ordered table of key → guard → action, read
// next to the legend it honours. The first row whose key matches and whose guard
// holds acts; a key no row takes is ignored. An action returns the next step of
// the dispatch loop, or nothing to stay in the loop.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/keys.h"

namespace formsmith {

// The keys a row answers to: listed key texts, or every key.
struct KeySet {
  std::vector<keys::KeyText> listed;
  bool every = false;
  bool contains(const keys::KeyText& k) const {
    return every || std::find(listed.begin(), listed.end(), k) != listed.end();
  }
};

inline KeySet anyKey() { return {{}, true}; }
inline KeySet keysOf(std::initializer_list<keys::KeyText> ks) { return {ks, false}; }
// A letter in both cases, as the loops take command letters.
inline KeySet letter(char upper) {
  return {{keys::KeyText(1, upper), keys::KeyText(1, static_cast<char>(upper - 'A' + 'a'))}, false};
}
inline KeySet digits(char from, char to) {
  KeySet s;
  for (char c = from; c <= to; ++c) s.listed.emplace_back(1, c);
  return s;
}
// The four list moves.
inline KeySet listMoveKeys() { return keysOf({keys::kUp, keys::kDown, keys::kPgUp, keys::kPgDn}); }

template <class State, class Result>
struct KeyBinding {
  KeySet keys;
  bool (*guard)(State&);  // nullptr: the row always acts on its keys
  std::optional<Result> (*action)(State&, const keys::KeyText&);
};

// The action of a row that only leads on to a fixed next step.
template <auto kResult, class State>
std::optional<decltype(kResult)> goTo(State&, const keys::KeyText&) {
  return kResult;
}

template <class State, class Result>
using KeyTable = std::vector<KeyBinding<State, Result>>;

template <class State, class Result>
std::optional<Result> dispatchKey(const KeyTable<State, Result>& table, State& s, const keys::KeyText& key) {
  for (const auto& row : table) {
    if (!row.keys.contains(key)) continue;
    if (row.guard && !row.guard(s)) continue;
    return row.action(s, key);
  }
  return std::nullopt;
}

// Whether some row of the table answers to the key (guards aside): the legend
// test asks this for every key a legend shows.
template <class State, class Result>
bool isBound(const KeyTable<State, Result>& table, const keys::KeyText& key) {
  for (const auto& row : table)
    if (!row.keys.every && row.keys.contains(key)) return true;
  return false;
}

}  // namespace formsmith
