// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/options.h"
#include "harness.h"

namespace perchly::test {
namespace {

TEST(Options, NegativeValuesCrossAsDecimalTextAndReadBack) {
  VirtualHost host;
  Options options(host, host);
  options.load();
  options.set(Option::DockedTop, -300);
  ASSERT_EQ(host.settingsCalls.back().op, SettingsOp::Write);
  ASSERT_EQ(host.settingsCalls.back().values.size(), 1u);
  EXPECT_EQ(host.settingsCalls.back().values[0].name, "poy");
  EXPECT_EQ(host.settingsCalls.back().values[0].text, "-300");
  Options next(host, host);
  next.load();
  EXPECT_EQ(next.value(Option::DockedTop), -300);
}

TEST(Options, AValueSetBeforeTheDefaultsAreWrittenIsNotOverwrittenByItsDefault) {
  VirtualHost host;
  Options options(host, host);
  options.load();
  EXPECT_TRUE(host.settingsCalls.empty() || host.settingsCalls.back().op == SettingsOp::Read);
  options.set(Option::Mode, 3);
  options.writeDefaults();
  ASSERT_EQ(host.settingsCalls.back().op, SettingsOp::Write);
  EXPECT_EQ(host.settingsCalls.back().values.size(), 7u);
  for (const SettingText& v : host.settingsCalls.back().values) EXPECT_NE(v.name, "mdt");
  EXPECT_EQ(host.setting("mdt"), "3");
  // Written once: a second call has nothing left to write.
  const std::size_t calls = host.settingsCalls.size();
  options.writeDefaults();
  EXPECT_EQ(host.settingsCalls.size(), calls);
}

TEST(Options, MissingValueKeepsTheOneInMemory) {
  VirtualHost host;
  Options options(host, host);
  options.load();
  options.set(Option::Mode, 4);
  host.settingsStore.erase("mdt");
  EXPECT_EQ(options.reread(Option::Mode), 4);
  EXPECT_EQ(options.value(Option::Mode), 4);
}

TEST(Options, LastOfTwoWritesWins) {
  VirtualHost host;
  Options options(host, host);
  options.load();
  options.set(Option::Mode, 3);
  options.set(Option::Mode, 8);
  EXPECT_EQ(host.setting("mdt"), "8");
  Options next(host, host);
  next.load();
  EXPECT_EQ(next.value(Option::Mode), 8);
}

TEST(Options, RereadTakesWhatAnotherRunStored) {
  VirtualHost host;
  Options options(host, host);
  options.load();
  host.putSetting("poy", "1234");
  EXPECT_EQ(options.value(Option::DockedTop), 80);
  EXPECT_EQ(options.reread(Option::DockedTop), 1234);
}

struct TextCase {
  const char* name;
  const char* stored;
  std::optional<int> value;  // nothing: counts as missing
};
class StoredText : public ::testing::TestWithParam<TextCase> {};

TEST_P(StoredText, OnlyNumbersInRangeAreFound) {
  const TextCase& c = GetParam();
  VirtualHost host;
  host.putSetting("poy", c.stored);
  Options options(host, host);
  options.load();
  options.writeDefaults();
  EXPECT_EQ(options.value(Option::DockedTop), c.value.value_or(80));
  // A missing value gets its default written; a found one is left as it was.
  EXPECT_EQ(host.setting("poy"), c.value ? std::string(c.stored) : "80");

  // Read again later: a text that is no number keeps the value in memory.
  options.set(Option::DockedTop, 7);
  host.putSetting("poy", c.stored);
  EXPECT_EQ(options.reread(Option::DockedTop), c.value.value_or(7));
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredText,
    ::testing::Values(TextCase{"Plain", "80", 80}, TextCase{"Lowest", "-32768", -32768},
                      TextCase{"Highest", "32767", 32767}, TextCase{"BlanksAround", " 12 ", 12},
                      TextCase{"AboveRange", "32768", std::nullopt},
                      TextCase{"BelowRange", "-32769", std::nullopt}, TextCase{"Empty", "", std::nullopt},
                      TextCase{"Letters", "abc", std::nullopt}, TextCase{"Fraction", "1.5", std::nullopt},
                      TextCase{"SignAlone", "-", std::nullopt}),
    CaseName<TextCase>);

struct RangeCase {
  const char* name;
  Option option;
  const char* stored;
  std::optional<int> value;  // nothing: read as the default
};
class StoredRange : public ::testing::TestWithParam<RangeCase> {};

// A value outside its option's range is read as missing: the default, written at start.
TEST_P(StoredRange, OnlyValuesInTheOptionsRangeAreFound) {
  const RangeCase& c = GetParam();
  const OptionSpec& spec = optionTable()[static_cast<std::size_t>(c.option)];
  ASSERT_EQ(spec.atStart, AtStart::DefaultWhenMissing);
  VirtualHost host;
  host.putSetting(spec.setting, c.stored);
  Options options(host, host);
  options.load();
  options.writeDefaults();
  EXPECT_EQ(options.value(c.option), c.value.value_or(spec.fallback));
  EXPECT_EQ(host.setting(spec.setting), c.value ? std::string(c.stored) : std::to_string(spec.fallback));

  // Read again later: an out-of-range value keeps the one in memory.
  const std::int16_t inMemory = spec.lowest == spec.fallback ? spec.highest : spec.lowest;
  options.set(c.option, inMemory);
  host.putSetting(spec.setting, c.stored);
  EXPECT_EQ(options.reread(c.option), c.value.value_or(inMemory));
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredRange,
    ::testing::Values(RangeCase{"ModeFirst", Option::Mode, "0", 0},
                      RangeCase{"ModeLast", Option::Mode, "8", 8},
                      RangeCase{"ModeNine", Option::Mode, "9", std::nullopt},
                      RangeCase{"ModeMinusOne", Option::Mode, "-1", std::nullopt},
                      RangeCase{"ModeHighest", Option::Mode, "32767", std::nullopt},
                      RangeCase{"SkinOne", Option::Skin, "1", 1},
                      RangeCase{"SkinZero", Option::Skin, "0", std::nullopt},
                      RangeCase{"SkinPastTheLast", Option::Skin, "99", std::nullopt},
                      RangeCase{"StayOnTopOff", Option::StayOnTop, "0", 0},
                      RangeCase{"StayOnTopTwo", Option::StayOnTop, "2", std::nullopt},
                      RangeCase{"MouseoverOn", Option::Mouseover, "1", 1},
                      RangeCase{"MouseoverMinusOne", Option::Mouseover, "-1", std::nullopt},
                      RangeCase{"SoundSeven", Option::Sound, "7", std::nullopt},
                      RangeCase{"AutoRetractTwo", Option::AutoRetract, "2", std::nullopt},
                      RangeCase{"TopLowest", Option::DockedTop, "-32768", -32768},
                      RangeCase{"TopHighest", Option::DockedTop, "32767", 32767}),
    CaseName<RangeCase>);

// A store that takes nothing and says why.
class RefusingStore : public SettingsStore {
 public:
  std::optional<std::string> read(const std::string&) override { return std::nullopt; }
  bool write(const std::vector<SettingText>&) override { return false; }
  using SettingsStore::write;
  std::string problem() const override { return "the settings file /cfg/Perchly-Blue.ini is read-only"; }
};

TEST(Options, TheFirstChangeTheStoreCannotKeepIsToldOnceWithItsReason) {
  VirtualHost host;
  RefusingStore store;
  Options options(store, host);
  options.load();
  // The start's defaults are no change of the user's: nothing is shown for them.
  options.writeDefaults();
  EXPECT_TRUE(host.boxes.empty());
  options.set(Option::Sound, 0);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text,
            "Perchly-Blue cannot save your settings; changes last until it ends: the settings file "
            "/cfg/Perchly-Blue.ini is read-only.");
  EXPECT_EQ(host.boxes[0].title, "Perchly");
  EXPECT_EQ(host.boxes[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(host.boxes[0].icon, MessageIcon::Warning);
  EXPECT_EQ(options.value(Option::Sound), 0);
  options.set(Option::Mode, 3);
  options.set(Option::Sound, 1);
  EXPECT_EQ(host.boxes.size(), 1u);
}

TEST(OptionButtons, AClickTheSettingsCannotKeepIsToldOnce) {
  Harness h;
  h.host().settingsFail = true;
  h.open();
  EXPECT_TRUE(h.host().boxes.empty());
  h.click(h.tab(), ControlId::SoundButton);
  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_NE(h.host().boxes[0].text.find("cannot save your settings"), std::string::npos);
  h.click(h.tab(), ControlId::SoundButton);
  h.click(h.tab(), ControlId::StayOnTopButton);
  EXPECT_EQ(h.host().boxes.size(), 1u);
}

TEST(Options, FailingStoreKeepsTheNewValueInMemoryOnly) {
  VirtualHost host;
  host.settingsFail = true;
  Options options(host, host);
  options.load();
  EXPECT_EQ(options.value(Option::DockedTop), 80);
  options.set(Option::DockedTop, 500);
  EXPECT_EQ(options.value(Option::DockedTop), 500);
  EXPECT_EQ(options.reread(Option::DockedTop), 500);
  EXPECT_TRUE(host.settingsStore.empty());
}

}  // namespace
}  // namespace perchly::test
