// SPDX-License-Identifier: MIT
#pragma once
// The keyboard chord that brings the tab out for the keys, as the user writes it: modifiers and
// one key joined by '+', such as "Ctrl+Alt+P". Modifiers are Ctrl, Alt, Shift and Super, in any
// case and order, each at most once, and at least one of Ctrl, Alt and Super (a key with Shift
// alone or none is typing, not a chord). The key is a letter, a digit or F1 .. F12. The text is
// stored in the settings as its canonical spelling, and both the command line and the shell
// read it through this rule.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace perchly {

// The setting that holds the chord; without it the chord is kDefaultChord.
inline constexpr const char* kChordSetting = "chord";
inline constexpr std::string_view kDefaultChord = "Ctrl+Alt+P";
// A longer text is no chord.
inline constexpr std::size_t kMaxChordBytes = 64;

class KeyChord {
 public:
  enum Modifier : std::uint8_t { Ctrl = 1, Alt = 2, Shift = 4, Super = 8 };

  // The chord a text names, or why it names none (one short line for the user).
  static std::variant<KeyChord, std::string> parse(std::string_view text);
  // The stored chord, or the default one when nothing usable is stored.
  static KeyChord fromSetting(const std::optional<std::string>& stored);

  std::uint8_t modifiers() const { return modifiers_; }
  // The key as X names its symbol: "p", "7", "F5".
  const std::string& keyName() const { return key_; }
  // The canonical spelling: "Ctrl+Alt+P".
  std::string text() const;
  // As the desktop portal's shortcuts write a trigger: "CTRL+ALT+p".
  std::string portalTrigger() const;
  friend bool operator==(const KeyChord&, const KeyChord&) = default;

 private:
  KeyChord(std::uint8_t modifiers, std::string key) : modifiers_(modifiers), key_(std::move(key)) {}
  std::uint8_t modifiers_;
  std::string key_;
};

}  // namespace perchly
