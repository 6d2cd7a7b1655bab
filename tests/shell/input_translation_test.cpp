// SPDX-License-Identifier: MIT
// Qt's keys, buttons and modifiers as the windows hand them to the behaviour.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>

#include <optional>

#include "shell/input_translation.h"
#include "support/case_names.h"

namespace perchly::test {
namespace {

using test::PrintTo;  // cases print as their names

struct KeyCase {
  const char* name;
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  std::optional<Key> heard;
};

const KeyCase kKeys[] = {
    {"return", Qt::Key_Return, Qt::NoModifier, Key::Enter},
    {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, Key::Enter},
    {"keypad left without num lock", Qt::Key_Left, Qt::KeypadModifier, std::nullopt},
    {"keypad arrow without num lock", Qt::Key_Up, Qt::KeypadModifier, std::nullopt},
    {"escape", Qt::Key_Escape, Qt::NoModifier, Key::Escape},
    {"space", Qt::Key_Space, Qt::NoModifier, Key::Space},
    {"tab", Qt::Key_Tab, Qt::NoModifier, Key::Tab},
    {"shift tab", Qt::Key_Tab, Qt::ShiftModifier, Key::BackTab},
    {"backtab", Qt::Key_Backtab, Qt::ShiftModifier, Key::BackTab},
    {"up", Qt::Key_Up, Qt::NoModifier, Key::Up},
    {"down", Qt::Key_Down, Qt::NoModifier, Key::Down},
    {"left", Qt::Key_Left, Qt::NoModifier, Key::Left},
    {"right", Qt::Key_Right, Qt::NoModifier, Key::Right},
    {"a letter goes its usual way", Qt::Key_A, Qt::NoModifier, std::nullopt},
    {"a digit goes its usual way", Qt::Key_8, Qt::NoModifier, std::nullopt},
};

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, AreHeardAsTheBehavioursKeys) {
  const KeyCase& c = GetParam();
  const QKeyEvent e(QEvent::KeyPress, c.qtKey, c.modifiers);
  EXPECT_EQ(keyOf(e), c.heard);
}

INSTANTIATE_TEST_SUITE_P(Table, Keys, ::testing::ValuesIn(kKeys), CaseName<KeyCase>);

TEST(Buttons, EachButtonIsItsOwnAndAnUnknownOneOther) {
  EXPECT_EQ(buttonOf(Qt::LeftButton), MouseButton::Left);
  EXPECT_EQ(buttonOf(Qt::RightButton), MouseButton::Right);
  EXPECT_EQ(buttonOf(Qt::MiddleButton), MouseButton::Middle);
  EXPECT_EQ(buttonOf(Qt::BackButton), MouseButton::Other);
  EXPECT_EQ(buttonOf(Qt::NoButton), MouseButton::Other);
}

TEST(Buttons, TheButtonsHeldAreTheSetOfTheOnesKnown) {
  EXPECT_TRUE(buttonsOf(Qt::NoButton).empty());
  MouseButtons leftAndMiddle = MouseButton::Left;
  leftAndMiddle |= MouseButton::Middle;
  EXPECT_EQ(buttonsOf(Qt::LeftButton | Qt::MiddleButton), leftAndMiddle);
  EXPECT_EQ(buttonsOf(Qt::RightButton | Qt::BackButton), MouseButtons(MouseButton::Right));
  MouseButtons all = leftAndMiddle;
  all |= MouseButton::Right;
  EXPECT_EQ(buttonsOf(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton), all);
}

TEST(Modifiers, ShiftControlAndAltAreTheirOwnAndOthersNone) {
  EXPECT_TRUE(modifiersOf(Qt::NoModifier).empty());
  EXPECT_EQ(modifiersOf(Qt::ShiftModifier), Modifiers(Modifier::Shift));
  EXPECT_EQ(modifiersOf(Qt::ControlModifier), Modifiers(Modifier::Control));
  EXPECT_EQ(modifiersOf(Qt::AltModifier), Modifiers(Modifier::Alt));
  Modifiers shiftAndAlt = Modifier::Shift;
  shiftAndAlt |= Modifier::Alt;
  EXPECT_EQ(modifiersOf(Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier),
            shiftAndAlt);
}

}  // namespace
}  // namespace perchly::test

// Key events ask the application for the keyboard they came from: without one, that device is
// made on the side and never freed.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
