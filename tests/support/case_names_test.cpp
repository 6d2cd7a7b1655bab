// SPDX-License-Identifier: MIT
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace perchly::test {
namespace {

struct TextCase {
  const char* name;
  const char* text;
  const char* testName;
};

class TestNameOf : public ::testing::TestWithParam<TextCase> {};

TEST_P(TestNameOf, KeepsLettersDigitsAndUnderscoresAndStartsEachWordUpperCase) {
  EXPECT_EQ(testNameOf(GetParam().text), GetParam().testName);
}

INSTANTIATE_TEST_SUITE_P(Table, TestNameOf,
                         ::testing::Values(TextCase{"AlreadyAName", "FirstStart", "FirstStart"},
                                           TextCase{"Rule", "blanks around = do not count",
                                                    "BlanksAroundDoNotCount"},
                                           TextCase{"Underscore", "kept_as_is 2", "Kept_as_is2"},
                                           TextCase{"QuotesAndBytes", "\"caf\xC3\xA9\" <0x7f>", "Caf0x7f"},
                                           TextCase{"Empty", "", ""}),
                         CaseName<TextCase>);

TEST_P(TestNameOf, NamesItsOwnTestByTheCasesName) {
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  EXPECT_EQ(name, std::string("NamesItsOwnTestByTheCasesName/") + GetParam().name);
}

struct RuleCase {
  const char* rule;
  std::vector<int> bytes;
};

struct NamedWithString {
  std::string name;
  double value;
};

TEST(CaseName, TakesTheNameOrElseTheRule) {
  EXPECT_EQ(CaseName(::testing::TestParamInfo<RuleCase>(RuleCase{"a link to a FIFO", {1, 2}}, 3)),
            "ALinkToAFIFO");
  EXPECT_EQ(CaseName(::testing::TestParamInfo<NamedWithString>(NamedWithString{"Plain", 2.5}, 0)), "Plain");
}

using test::PrintTo;

TEST(CaseName, ACasePrintsAsItsTextNotItsBytes) {
  EXPECT_EQ(::testing::PrintToString(RuleCase{"a link to a FIFO", {1, 2}}), "a link to a FIFO");
  EXPECT_EQ(::testing::PrintToString(NamedWithString{"Plain", 2.5}), "Plain");
}

}  // namespace
}  // namespace perchly::test
