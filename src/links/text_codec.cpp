// SPDX-License-Identifier: MIT
#include "links/text_codec.h"

#include <array>
#include <cstdint>

namespace perchly::links::text {
namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 control of the same
// number, as Windows' own conversion does, so they survive a round trip.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8Char(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  // Built whole and appended once: a text of many characters grows once per character.
  std::array<char, 4> bytes{};
  std::size_t n = 0;
  if (c < 0x800) {
    bytes = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    n = 2;
  } else if (c < 0x10000) {
    bytes = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))};
    n = 3;
  } else {
    bytes = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
             static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    n = 4;
  }
  out.append(bytes.data(), n);
}

// Decodes one UTF-8 sequence at i; returns its length, 0 when it is not well formed.
std::size_t decodeOne(std::string_view s, std::size_t i, char32_t& c) {
  const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  const std::uint8_t b0 = b(i);
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  std::size_t len = 0;
  char32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, c = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, c = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return len;
}

int cp1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (std::size_t k = 0; k < kHigh.size(); ++k) {
    if (kHigh[k] == c) return static_cast<int>(0x80 + k);
  }
  return -1;
}

}  // namespace

bool isAscii(std::string_view bytes) {
  for (char ch : bytes) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

bool isValidUtf8(std::string_view bytes) {
  char32_t c = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = decodeOne(bytes, i, c);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string fromFile(std::string_view bytes) {
  if (isValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    const auto u = static_cast<unsigned char>(ch);
    appendUtf8Char(out, (u >= 0x80 && u < 0xA0) ? kHigh[u - 0x80] : char32_t{u});
  }
  return out;
}

std::string toFile(std::string_view utf8, bool utf8File) {
  if (utf8File || isAscii(utf8) || !isValidUtf8(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  char32_t c = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    i += decodeOne(utf8, i, c);
    const int b = cp1252Byte(c);
    if (b < 0) return std::string(utf8);
    out += static_cast<char>(b);
  }
  // Such bytes would read back as other text ("Ã©" would come back as "é").
  if (isValidUtf8(out)) return std::string(utf8);
  return out;
}

std::size_t nextCharacter(std::string_view s, std::size_t i, char32_t& c) {
  if (const std::size_t n = decodeOne(s, i, c); n != 0) return n;
  const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  if (i + 3 <= s.size() && b(i) == 0xED && b(i + 1) >= 0xA0 && b(i + 1) <= 0xBF &&
      (b(i + 2) & 0xC0) == 0x80) {
    c = 0xD000 | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
    return 3;
  }
  const std::uint8_t u = b(i);
  c = (u >= 0x80 && u < 0xA0) ? kHigh[u - 0x80] : char32_t{u};
  return 1;
}

void appendUtf8(std::string& out, char32_t c) { appendUtf8Char(out, c); }

}  // namespace perchly::links::text
