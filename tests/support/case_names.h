#pragma once
// Names a parameterised test's cases by the name field of their case struct, so
// CTest shows the same readable names on every run.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace formsmith::testing {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    // Test names take letters, digits and underscores only.
    std::string n(info.param.name);
    for (char& ch : n)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
  }
};

}  // namespace formsmith::testing
