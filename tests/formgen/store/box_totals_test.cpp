#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "formgen/store/box_totals.h"
#include "platform/dos_error.h"
#include "settings/number_text.h"

namespace formsmith::testing {
namespace {

// The one-pass reading of the usual amount form gives what the general number
// reading gives, rounded to the cent, for every text: usual ones and near misses
// (a blank inside, one decimal, three, a sign late, letters). Up to 13 whole
// digits, more than an amount field holds; past double precision the one-pass
// reading stays exact where the other does not.
TEST(BoxTotals, AmountsReadAsTheNumberReadingReadsThem) {
  std::mt19937 random(1990);
  const auto pick = [&](std::string_view from) { return from[random() % from.size()]; };
  for (int round = 0; round < 50000; ++round) {
    std::string text(random() % 4, ' ');
    if (random() % 3 == 0) text += '-';
    for (int k = static_cast<int>(random() % 14); k > 0; --k) text += pick("0123456789");
    if (random() % 5 != 0) text += '.';
    for (int k = static_cast<int>(random() % 4); k > 0; --k) text += pick("0123456789");
    if (random() % 4 == 0) text += pick(" -.x5");
    for (int k = static_cast<int>(random() % 6); k > 0; --k) text += random() % 8 == 0 ? pick("1.-a") : ' ';
    SCOPED_TRACE("\"" + text + "\"");
    ASSERT_EQ(amountCents(text), static_cast<int64_t>(std::llround(leadingNumber(text) * 100.0)));
  }
}

TEST(BoxTotals, ExactInCents) {
  BoxTotals t;
  t.add(8, "     10.10");
  t.add(8, "     20.20");
  EXPECT_EQ(t.cents(8), 3030);
  EXPECT_EQ(totalText(t.cents(8)), "30.30");
  const std::pair<int64_t, const char*> texts[] = {{123450, "1234.50"}, {123400, "1234.00"},   {50, ".50"},
                                                   {7, ".07"},          {-123456, "-1234.56"}, {-50, "-.50"}};
  for (auto [cents, text] : texts) EXPECT_EQ(totalText(cents), text);
  t.clear();
  EXPECT_TRUE(t.isZero(8));
}

// Entries outside 1..25 fail as the program's errors do, whichever way they are
// reached, and leave the sums as they were.
TEST(BoxTotals, AnEntryOutsideTheSumsIsSubscriptOutOfRange) {
  BoxTotals t;
  t.addCents(1, 5);
  t.addCents(BoxTotals::kEntries, 7);
  const std::function<void(int)> uses[] = {[&](int e) { t.add(e, "1.00"); }, [&](int e) { t.addCents(e, 100); },
                                           [&](int e) { (void)t.cents(e); }};
  for (const auto& use : uses)
    for (int entry : {0, -1, BoxTotals::kEntries + 1}) {
      try {
        use(entry);
        ADD_FAILURE() << "entry " << entry << " taken";
      } catch (const DosError& e) {
        EXPECT_EQ(e.number, dos::kSubscriptOutOfRange);
      }
    }
  EXPECT_EQ(t.cents(1), 5);
  EXPECT_EQ(t.cents(BoxTotals::kEntries), 7);
}

}  // namespace
}  // namespace formsmith::testing
