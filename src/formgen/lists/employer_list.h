#pragma once
// The list of employers on rows 3 to 20 with its heading and the texts of its
// row 22, as the employer screen and the PRINT menu show it, and its moves. The
// two screens' key tables show their keys of the list and of the nine Form Types
// in the same places.
#include <optional>
#include <string>
#include <string_view>

#include "formgen/state/session.h"
#include "formgen/store/field_tables.h"
#include "formgen/ui/screen.h"
#include "platform/keys.h"
#include "tui/key_table.h"
#include "tui/legend.h"

namespace formsmith {

// The window of employers around the Current Employer: the selection state
// (record in hand, its ID, its Working Recipient Count) taken from the disk,
// then the rows drawn.
void drawEmployerList(Session& session);
// Row 1: the column headings.
void showEmployerHeading(const Screen& screen);
// Employer Up, Down, Page Up or Page Down by the key.
void moveCurrentEmployer(Session& session, const keys::KeyText& key);

// Row 22 beside the keys: "Active:", and the Current Employer's ID after it.
inline const LegendItem kEmployerActiveText{{22, 28}, "Active:"};
// The label of the list's four moves.
inline constexpr LegendPlace kEmployerMovesPlace{22, 2};
inline constexpr std::string_view kEmployerMovesLabel = "Scroll \x18\x19 <Pg Up/Dn>";

// The keys 1 to 9 of the Form Types, by type.
struct FormTypeKeyLabel {
  LegendPlace place;
  std::string_view label;
};
inline constexpr FormTypeKeyLabel kFormTypeKeyLabels[kFormTypes] = {
    {{22, 52}, "<1> W-2"},    {{23, 52}, "<2> W-2P"},   {{24, 52}, "<3> MISC"},
    {{25, 52}, "<4> DIV"},    {{22, 62}, "<5> INT"},    {{23, 62}, "<6> 1099-R"},
    {{24, 62}, "<7> 1099-B"}, {{25, 62}, "<8> 1099-S"}, {{22, 72}, "<9> 1098"},
};

// A row for each Form Type's digit, with its label, all acting alike.
template <class State, class Result>
void addFormTypeKeys(KeyTable<State, Result>& table, std::optional<Result> (*action)(State&, const keys::KeyText&)) {
  for (int t = 1; t <= kFormTypes; ++t) {
    const FormTypeKeyLabel& k = kFormTypeKeyLabels[t - 1];
    table.push_back({k.place, k.label, keysOf({keys::KeyText(1, static_cast<char>('0' + t))}), nullptr, action});
  }
}

}  // namespace formsmith
