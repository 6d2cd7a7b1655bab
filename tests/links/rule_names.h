// Names of parameterised cases, taken from the rule a case states.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace perchly::links::testing {

// "blanks around = do not count" -> 0_BlanksAroundDoNotCount (the index keeps names unique).
template <typename Case>
std::string ByRule(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  bool upper = true;
  for (const char* p = info.param.rule; *p != '\0'; ++p) {
    const char c = *p;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return std::to_string(info.index) + "_" + name;
}

}  // namespace perchly::links::testing
