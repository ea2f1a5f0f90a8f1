#pragma once
// A key loop as data: an ordered table of rows, each the place and label of its
// key on the screen, the keys it answers to, a guard and an action. The first
// row whose key matches and whose guard holds acts; a key no row takes is
// ignored. An action returns the loop's result, or nothing to stay in the loop.
// The legends are drawn from the same rows (tui/legend.h), so a key shown is a
// key that a row of the loop binds.
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keys.h"

namespace formsmith {

// The keys a row answers to: listed key texts, and every key of a kind.
struct KeySet {
  std::vector<keys::KeyText> listed;
  bool (*kind)(const keys::KeyText&) = nullptr;
  bool contains(const keys::KeyText& k) const {
    return (kind && kind(k)) || std::find(listed.begin(), listed.end(), k) != listed.end();
  }
};

inline KeySet anyKey() {
  return {{}, [](const keys::KeyText&) { return true; }};
}
inline KeySet printableKeys() { return {{}, keys::isPrintable}; }
inline KeySet keysOf(std::initializer_list<keys::KeyText> ks) { return {ks}; }
// A letter in both cases, as the loops take command letters.
inline KeySet letter(char upper) {
  return {{keys::KeyText(1, upper), keys::KeyText(1, static_cast<char>(upper - 'A' + 'a'))}};
}
inline KeySet digits(char from, char to) {
  KeySet s;
  for (char c = from; c <= to; ++c) s.listed.emplace_back(1, c);
  return s;
}
// The four list moves.
inline KeySet listMoveKeys() { return keysOf({keys::kUp, keys::kDown, keys::kPgUp, keys::kPgDn}); }

// Where a row's label stands: screen row and column. Row 0 is a row that shows
// no label.
struct LegendPlace {
  int row = 0;
  int col = 0;
  // Drawn in the legend's highlight colours rather than in the bar's.
  bool highlighted = false;
};
inline constexpr LegendPlace kUnshown{};

template <class State, class Result>
struct KeyBinding {
  LegendPlace place;
  std::string_view label;
  KeySet keys;
  bool (*guard)(State&);  // nullptr: the row always acts on its keys
  std::optional<Result> (*action)(State&, const keys::KeyText&);
};

// A row that shows no label: an editor's command, a refusal of every key.
template <class State, class Result>
KeyBinding<State, Result> unshown(KeySet keys, std::optional<Result> (*action)(State&, const keys::KeyText&),
                                  bool (*guard)(State&) = nullptr) {
  return {kUnshown, {}, std::move(keys), guard, action};
}

// The action of a row that only leads on to a fixed result.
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

// Keys until a row's action gives a result.
template <class State, class Result, class Wait>
Result runKeyLoop(const KeyTable<State, Result>& table, State& s, Wait&& waitKey) {
  for (;;)
    if (std::optional<Result> r = dispatchKey(table, s, waitKey())) return *r;
}

}  // namespace formsmith
