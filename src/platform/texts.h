// SPDX-License-Identifier: MIT
#pragma once
// Texts a user reads, in the user's language.
//
// - A text is marked where it is declared: PERCHLY_TEXT("Context", "English source"). lupdate
//   reads the mark as QT_TRANSLATE_NOOP (-tr-function-alias QT_TRANSLATE_NOOP+=PERCHLY_TEXT),
//   so the translators' files list every marked text under its context.
// - It is turned into the user's language only when it is shown, by localized(): the shell
//   (and perchly-ini) sets the one translation of the process at start; without one (the tests,
//   an English desktop) every text stays its English source.
// - Placeholders %1 to %9 are filled after the translation, in one pass: a name, an address or
//   a reason put into a text is never translated itself, and a "%2" inside it stays as it is.

#include <initializer_list>
#include <string>
#include <string_view>

namespace perchly {

struct Text {
  const char* context;
  const char* source;
};

#define PERCHLY_TEXT(context, source) \
  ::perchly::Text { context, source }

// A text in one language, for a file that carries every language at once (a desktop entry).
struct TextIn {
  std::string language;  // as a file's name gives it: "de", "pt_BR"
  std::string text;      // UTF-8
};

// Turns a source text of a context into the user's language (UTF-8).
using Translation = std::string (*)(const char* context, const char* source);

inline Translation& currentTranslation() {
  static Translation translation = nullptr;
  return translation;
}

// Set once at start, before any text is shown; nullptr goes back to English.
inline void setTranslation(Translation translation) { currentTranslation() = translation; }

// `pattern` with each %1..%9 replaced by that argument; any other '%' stays.
inline std::string fillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

inline std::string localized(const Text& text, std::initializer_list<std::string_view> args = {}) {
  const Translation translation = currentTranslation();
  const std::string pattern = translation != nullptr ? translation(text.context, text.source) : text.source;
  return args.size() == 0 ? pattern : fillPlaceholders(pattern, args);
}

}  // namespace perchly
