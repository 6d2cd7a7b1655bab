// SPDX-License-Identifier: MIT
// Names and printing for the cases of a table test. A case is a struct with a `name` (or, where
// the case states a rule, a `rule`) that says what it is about; that text, and only that text,
// names the test and stands for the case in messages:
//
//   INSTANTIATE_TEST_SUITE_P(Table, Saving, ::testing::ValuesIn(kSaves), CaseName<SaveCase>);
//
// gives "Table/Saving.Writes/ReplacesAFilledSlot" for the case named "replaces a filled slot" or
// "ReplacesAFilledSlot", whatever bytes the rest of the case holds, so a test keeps its name
// from build to build. A case type prints by name when its namespace says
// `using perchly::test::PrintTo;` (the lookup goes by the case's own namespace).
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace perchly::test {

template <typename Case>
concept NamedCase = requires(const Case& c) {
  { c.name } -> std::convertible_to<std::string_view>;
};

template <typename Case>
concept RuleCase = requires(const Case& c) {
  { c.rule } -> std::convertible_to<std::string_view>;
};

template <typename Case>
concept TableCase = NamedCase<Case> || RuleCase<Case>;

// What the case says it is about.
template <TableCase Case>
std::string_view caseText(const Case& c) {
  if constexpr (NamedCase<Case>)
    return c.name;
  else
    return c.rule;
}

// A test name from a text: letters, digits and underscores only, each word starting upper case.
// "blanks around = do not count" -> "BlanksAroundDoNotCount"; "FirstStart" stays as it is.
inline std::string testNameOf(std::string_view text) {
  std::string name;
  bool wordStarts = true;
  for (const char c : text) {
    const bool lower = c >= 'a' && c <= 'z';
    if (lower || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
      name += wordStarts && lower ? static_cast<char>(c - 'a' + 'A') : c;
      wordStarts = false;
    } else {
      wordStarts = true;
    }
  }
  return name;
}

// The fourth argument of INSTANTIATE_TEST_SUITE_P.
template <TableCase Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return testNameOf(caseText(info.param));
}

// gtest's printer for a case: its name, never its bytes.
template <TableCase Case>
void PrintTo(const Case& c, std::ostream* out) {
  *out << caseText(c);
}

}  // namespace perchly::test
