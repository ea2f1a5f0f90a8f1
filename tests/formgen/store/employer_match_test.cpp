#include "formgen/store/employer_match.h"

#include <gtest/gtest.h>

namespace formsmith::testing {
namespace {

// Whose a record of an employer as it was is, among the employers now.
TEST(EmployerMatch, ByFederalIdAndNameThenByAFederalIdNoOtherHas) {
  const std::vector<EmployerKey> now = {
      {"12-3456789", "ACME PLANT 1"},  // 1
      {"12-3456789", "ACME PLANT 2"},  // 2: one company, two employers
      {"98-7654321", "ZETA WORKS"},    // 3
      {"", "ANN SMITH"},               // 4: a payer without a federal ID
      {"11-1111111", "ANN SMITH"},     // 5: another of that name, with one
  };
  const struct {
    const char* what;
    EmployerKey was;
    int employer;
  } cases[] = {
      {"both as now", {"12-3456789", "ACME PLANT 2"}, 2},
      {"the other plant", {"12-3456789", "ACME PLANT 1"}, 1},
      {"renamed since, its federal ID its own", {"98-7654321", "ZETA WORKS INC"}, 3},
      {"renamed since, its federal ID shared: whose cannot be told", {"12-3456789", "ACME PLANT 3"}, 0},
      {"a federal ID no employer has now", {"55-5555555", "ZETA WORKS"}, 0},
      {"without a federal ID: the one of its name without one", {"", "ANN SMITH"}, 4},
      {"without a federal ID, a name no one without one has", {"", "ZETA WORKS"}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(employerNow(c.was, now), c.employer) << c.what;
  EXPECT_EQ(employerNow({"12-3456789", "ACME PLANT 1"}, {}), 0) << "no employers";
}

}  // namespace
}  // namespace formsmith::testing
