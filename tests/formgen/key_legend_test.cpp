// Every key a screen's legend shows is taken by a row of that screen's key table.
#include <gtest/gtest.h>

#include <regex>

#include "formgen/manage/employer_screen.h"
#include "formgen/manage/recipient_screen.h"
#include "formgen/menus/print_menus.h"
#include "support/formgen_harness.h"

namespace formsmith::testing {
namespace {

// The keys a legend names: "<F3>", "<Q>UIT", "<1>", "<ESC>", "<Pg Up/Dn>", and the
// arrows after "Scroll".
std::vector<keys::KeyText> advertisedKeys(Harness& h) {
  std::vector<keys::KeyText> found;
  static const std::regex token("<([^>]+)>");
  for (int r = 22; r <= 25; ++r) {
    const std::string row = h.row(r);
    if (row.find("Scroll \x18\x19") != std::string::npos) {
      found.push_back(keys::kUp);
      found.push_back(keys::kDown);
    }
    for (std::sregex_iterator it(row.begin(), row.end(), token), end; it != end; ++it) {
      const std::string name = (*it)[1];
      if (name == "Pg Up/Dn") {
        found.push_back(keys::kPgUp);
        found.push_back(keys::kPgDn);
      } else if (name == "ESC") {
        found.push_back(keys::kEsc);
      } else if (auto k = keys::fromName(name)) {
        found.push_back(*k);
      } else {
        ADD_FAILURE() << "a legend names a key this test does not know: " << name;
      }
    }
  }
  return found;
}

template <class Bound>
void expectAllBound(Harness& h, Bound bound, size_t atLeast) {
  const auto advertised = advertisedKeys(h);
  EXPECT_GE(advertised.size(), atLeast);
  for (const auto& k : advertised) EXPECT_TRUE(bound(k)) << keys::describe(k);
}

void expectAllBound(Harness& h, const KeyTable<Formgen, Next>& table, size_t atLeast) {
  expectAllBound(h, [&](const keys::KeyText& k) { return isBound(table, k); }, atLeast);
}

TEST(KeyLegends, EmployerScreenBindsEveryKeyItShows) {
  Harness h;
  h.writeNumberedEmployers(2);
  h.run();
  // F1 F2 F3 F5 F8 F9 Q, the nine digits, the four moves.
  expectAllBound(h, employerKeys(), 20);
}

TEST(KeyLegends, RecipientScreenBindsEveryKeyItShows) {
  Harness h;
  h.writeNumberedEmployers(1);
  h.keys({keys::kF5});
  h.run();
  ASSERT_NE(h.row(1).find("EMPLOYEE/RECIPIENT"), std::string::npos);
  // F2 F3 F9 ESC S and the four moves.
  expectAllBound(h, recipientKeys(), 9);
}

// The menus' rows 23 to 25, and row 22 whose keys they take too.
TEST(KeyLegends, PrintMenuBindsEveryKeyItShows) {
  Harness h;
  h.writeNumberedEmployers(2);
  h.keys({keys::kF3});
  h.run();
  ASSERT_NE(h.row(23).find("PRINT"), std::string::npos);
  // F1 to F5, Esc, the nine digits and the four moves.
  expectAllBound(h, printMenuBinds, 19);
}

TEST(KeyLegends, OtherPrintingMenuBindsEveryKeyItShows) {
  Harness h;
  h.writeNumberedEmployers(1);
  h.keys({keys::kF3, keys::kF5});
  h.run();
  ASSERT_NE(h.row(23).find("OTHER PRINTING"), std::string::npos);
  // F1 to F4, H, V, L, Esc and the two page moves.
  expectAllBound(h, otherPrintingMenuBinds, 10);
}

}  // namespace
}  // namespace formsmith::testing
