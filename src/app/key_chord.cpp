// SPDX-License-Identifier: MIT
#include "app/key_chord.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/texts.h"

namespace perchly {

namespace {

struct ModifierName {
  KeyChord::Modifier modifier;
  std::string_view name;
  std::string_view portalName;
};

// In the order the canonical spelling writes them.
constexpr std::array<ModifierName, 4> kModifiers{{
    {KeyChord::Ctrl, "Ctrl", "CTRL"},
    {KeyChord::Alt, "Alt", "ALT"},
    {KeyChord::Shift, "Shift", "SHIFT"},
    {KeyChord::Super, "Super", "LOGO"},
}};
constexpr int kFunctionKeys = 12;

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The key's X name: a lower-case letter, a digit, or F1 .. F12.
std::optional<std::string> xKeyName(std::string_view word) {
  if (word.size() == 1) {
    const auto c = static_cast<unsigned char>(word.front());
    if (std::isalpha(c) || std::isdigit(c)) return std::string(1, static_cast<char>(std::tolower(c)));
    return std::nullopt;
  }
  if (word.size() > 3 || (word.front() != 'F' && word.front() != 'f')) return std::nullopt;
  const std::string_view digits = word.substr(1);
  if (digits.front() == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int n = std::stoi(std::string(digits));
  if (n < 1 || n > kFunctionKeys) return std::nullopt;
  return "F" + std::string(digits);
}

}  // namespace

std::variant<KeyChord, std::string> KeyChord::parse(std::string_view text) {
  const auto expected = [] {
    return localized(PERCHLY_TEXT("KeyChord", "a chord is modifiers and one key, such as %1"),
                     {kDefaultChord});
  };
  if (text.empty() || text.size() > kMaxChordBytes) return expected();
  std::uint8_t modifiers = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t plus = text.find('+', start);
    const std::string_view word =
        text.substr(start, plus == std::string_view::npos ? text.npos : plus - start);
    if (word.empty()) return expected();
    if (plus == std::string_view::npos) {
      const std::optional<std::string> key = xKeyName(word);
      if (!key)
        return localized(
            PERCHLY_TEXT("KeyChord", "the key %1 cannot be chosen: a letter, a digit or F1 to F12"), {word});
      if ((modifiers & (Ctrl | Alt | Super)) == 0)
        return localized(PERCHLY_TEXT("KeyChord", "a chord needs Ctrl, Alt or Super"));
      return KeyChord(modifiers, *key);
    }
    const auto named = std::find_if(kModifiers.begin(), kModifiers.end(),
                                    [&](const ModifierName& m) { return sameLetters(m.name, word); });
    if (named == kModifiers.end())
      return localized(PERCHLY_TEXT("KeyChord", "unknown modifier %1 (Ctrl, Alt, Shift, Super)"), {word});
    if ((modifiers & named->modifier) != 0)
      return localized(PERCHLY_TEXT("KeyChord", "the modifier %1 is named twice"), {named->name});
    modifiers = static_cast<std::uint8_t>(modifiers | named->modifier);
    start = plus + 1;
  }
}

KeyChord KeyChord::fromSetting(const std::optional<std::string>& stored) {
  if (stored) {
    auto parsed = parse(*stored);
    if (auto* chord = std::get_if<KeyChord>(&parsed)) return std::move(*chord);
  }
  return std::get<KeyChord>(parse(kDefaultChord));
}

std::string KeyChord::text() const {
  std::string out;
  for (const ModifierName& m : kModifiers)
    if ((modifiers_ & m.modifier) != 0) out += std::string(m.name) + '+';
  std::string key = key_;
  if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return out + key;
}

std::string KeyChord::portalTrigger() const {
  std::string out;
  for (const ModifierName& m : kModifiers)
    if ((modifiers_ & m.modifier) != 0) out += std::string(m.portalName) + '+';
  return out + key_;
}

}  // namespace perchly
