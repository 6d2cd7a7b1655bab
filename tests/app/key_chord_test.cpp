// SPDX-License-Identifier: MIT
// The chord the user chooses: read by one rule, written back in one spelling.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/key_chord.h"
#include "harness.h"

namespace perchly::test {
namespace {

struct ChordCase {
  const char* name;
  std::string text;
  const char* canonical;  // nullptr: no chord
  const char* key;        // the X name, or part of the reason
};

class ChordText : public ::testing::TestWithParam<ChordCase> {};

TEST_P(ChordText, IsReadByTheOneRule) {
  const ChordCase& c = GetParam();
  const auto parsed = KeyChord::parse(c.text);
  if (c.canonical != nullptr) {
    ASSERT_TRUE(std::holds_alternative<KeyChord>(parsed)) << std::get<std::string>(parsed);
    const KeyChord& chord = std::get<KeyChord>(parsed);
    EXPECT_EQ(chord.text(), c.canonical);
    EXPECT_EQ(chord.keyName(), c.key);
    // The spelling stored reads back as the same chord.
    EXPECT_EQ(std::get<KeyChord>(KeyChord::parse(chord.text())), chord);
  } else {
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    const std::string& why = std::get<std::string>(parsed);
    EXPECT_NE(why.find(c.key), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos);
  }
}

const ChordCase kChords[] = {
    {"Default", "Ctrl+Alt+P", "Ctrl+Alt+P", "p"},
    {"AnyCaseAndOrder", "alt+CTRL+k", "Ctrl+Alt+K", "k"},
    {"SuperDigit", "Super+7", "Super+7", "7"},
    {"ShiftWithCtrl", "Shift+Ctrl+F5", "Ctrl+Shift+F5", "F5"},
    {"FunctionTwelve", "Alt+f12", "Alt+F12", "F12"},
    {"NoModifier", "P", nullptr, "needs Ctrl, Alt or Super"},
    {"ShiftAlone", "Shift+P", nullptr, "needs Ctrl, Alt or Super"},
    {"TwoKeys", "Ctrl+P+Q", nullptr, "unknown modifier P"},
    {"Twice", "Ctrl+Ctrl+P", nullptr, "named twice"},
    {"UnknownModifier", "Hyper+P", nullptr, "unknown modifier Hyper"},
    {"FunctionThirteen", "Ctrl+F13", nullptr, "cannot be chosen"},
    {"FunctionZero", "Ctrl+F0", nullptr, "cannot be chosen"},
    {"Punctuation", "Ctrl+;", nullptr, "cannot be chosen"},
    {"KeyNameWord", "Ctrl+Space", nullptr, "cannot be chosen"},
    {"TrailingPlus", "Ctrl+", nullptr, "such as Ctrl+Alt+P"},
    {"LeadingPlus", "+Ctrl+P", nullptr, "such as Ctrl+Alt+P"},
    {"Spaces", "Ctrl + P", nullptr, "unknown modifier"},
    {"Empty", "", nullptr, "such as Ctrl+Alt+P"},
    {"ControlByte", "Ctrl+\x01", nullptr, "cannot be chosen"},
    {"Long", "Ctrl+" + std::string(200, 'A'), nullptr, "such as Ctrl+Alt+P"},
};

INSTANTIATE_TEST_SUITE_P(Chords, ChordText, ::testing::ValuesIn(kChords), CaseName<ChordCase>);

TEST(ChordSetting, WhatIsNoChordGivesTheDefault) {
  EXPECT_EQ(KeyChord::fromSetting(std::nullopt).text(), "Ctrl+Alt+P");
  EXPECT_EQ(KeyChord::fromSetting(std::string("Shift+P")).text(), "Ctrl+Alt+P");
  EXPECT_EQ(KeyChord::fromSetting(std::string("super+alt+9")).text(), "Alt+Super+9");
}

TEST(ChordSetting, IsOfferedToTheDesktopInItsOwnSpelling) {
  EXPECT_EQ(KeyChord::fromSetting(std::nullopt).portalTrigger(), "CTRL+ALT+p");
  EXPECT_EQ(std::get<KeyChord>(KeyChord::parse("super+shift+F5")).portalTrigger(), "SHIFT+LOGO+F5");
}

}  // namespace
}  // namespace perchly::test
