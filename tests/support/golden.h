#pragma once
// Printer bytes compared with a golden file kept readable (readablePrint), under
// tests/golden/. FORMSMITH_UPDATE_GOLDEN=1 writes the file instead, for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/print_fixture.h"

namespace formsmith::testing {

inline void expectGolden(const std::string& name, const std::string& printerBytes) {
  const std::string path = std::string(FORMSMITH_SOURCE_DIR) + "/tests/golden/" + name;
  const std::string actual = readablePrint(printerBytes);
  if (const char* u = std::getenv("FORMSMITH_UPDATE_GOLDEN"); u && *u) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str()) << "printer output differs from " << path;
}

}  // namespace formsmith::testing
