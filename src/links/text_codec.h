// SPDX-License-Identifier: MIT
// Text of the link file: 8-bit bytes on disk, UTF-8 in memory.
#pragma once

#include <string>
#include <string_view>

namespace perchly::links::text {

bool isAscii(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);

// Bytes of the file as text: valid UTF-8 stays as it is, anything else is what a Windows
// machine wrote in its ANSI code page (Windows-1252).
std::string fromFile(std::string_view bytes);

// Text as bytes for the file. A file that starts with a UTF-8 byte-order mark gets UTF-8.
// Otherwise Windows-1252 when every character has a byte there and those bytes cannot be
// taken for UTF-8 when read back, so a Windows machine reads the same text; else UTF-8.
std::string toFile(std::string_view utf8, bool utf8File);

// The character at s[i], its code point in c; returns its length in bytes (at least 1). Read as
// well-formed UTF-8, or as the three-byte form of a lone surrogate, or else as one byte of
// Windows-1252.
std::size_t nextCharacter(std::string_view s, std::size_t i, char32_t& c);

// c in UTF-8; a surrogate gets the three bytes of the same scheme.
void appendUtf8(std::string& out, char32_t c);

}  // namespace perchly::links::text
