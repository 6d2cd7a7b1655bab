#include <gtest/gtest.h>

#include "app/settings.h"
#include "support/virtual_host.h"

namespace perchly::test {
namespace {

std::optional<std::int16_t> read(VirtualHost& h, const char* name, std::int16_t& v) {
  return readSetting(h, kHkeyCurrentUser, kSettingsKey, name, v);
}
std::optional<std::int16_t> write(VirtualHost& h, const char* name, std::int16_t& v) {
  return writeSetting(h, kHkeyCurrentUser, kSettingsKey, name, v);
}

TEST(Settings, NegativeValuesCrossAsDecimalTextAndReadBack) {
  VirtualHost h;
  std::int16_t poy = -300;
  EXPECT_EQ(write(h, "poy", poy), 1);
  EXPECT_EQ(h.settingsCalls.back().value, "-300");
  std::int16_t back = 0;
  EXPECT_NE(read(h, "poy", back).value_or(0), 0);
  EXPECT_EQ(back, -300);
}

TEST(Settings, MissingValueLeavesTheVariable) {
  VirtualHost h;
  std::int16_t v = 42;
  EXPECT_EQ(read(h, "mdt", v), 0);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(h.settingsCalls.back().root, kHkeyCurrentUser);
  EXPECT_EQ(h.settingsCalls.back().key, "Software\\Perchly-Blue");
}

TEST(Settings, LastOfTwoWritesWins) {
  VirtualHost h;
  std::int16_t v = 3;
  write(h, "mdt", v);
  v = 8;
  write(h, "mdt", v);
  std::int16_t back = 0;
  read(h, "mdt", back);
  EXPECT_EQ(back, 8);
}

class StoredText : public ::testing::TestWithParam<std::pair<const char*, std::optional<int>>> {};

TEST_P(StoredText, OnlyNumbersInRangeAreFound) {
  VirtualHost h;
  h.putSetting(kHkeyCurrentUser, kSettingsKey, "poy", GetParam().first);
  std::int16_t v = 7;
  std::optional<std::int16_t> r = read(h, "poy", v);
  ASSERT_TRUE(r);
  if (GetParam().second) {
    EXPECT_NE(*r, 0);
    EXPECT_EQ(v, *GetParam().second);
  } else {
    EXPECT_EQ(*r, 0);
    EXPECT_EQ(v, 7);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredText,
    ::testing::Values(std::pair{"80", std::optional<int>{80}},
                      std::pair{"-32768", std::optional<int>{-32768}},
                      std::pair{"32767", std::optional<int>{32767}},
                      std::pair{" 12 ", std::optional<int>{12}}, std::pair{"32768", std::optional<int>{}},
                      std::pair{"-32769", std::optional<int>{}}, std::pair{"", std::optional<int>{}},
                      std::pair{"abc", std::optional<int>{}}, std::pair{"1.5", std::optional<int>{}},
                      std::pair{"-", std::optional<int>{}}));

TEST(Settings, FailingComponentPassesTheFailureOn) {
  VirtualHost h;
  h.settingsFail = true;
  std::int16_t v = 5;
  EXPECT_FALSE(read(h, "poy", v));
  EXPECT_FALSE(write(h, "poy", v));
  EXPECT_EQ(v, 5);
}

}  // namespace
}  // namespace perchly::test
