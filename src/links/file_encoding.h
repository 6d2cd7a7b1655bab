// SPDX-License-Identifier: MIT
// How an INI file's bytes hold its text. A file that starts with a UTF-16 byte-order mark (FF FE
// little-endian, FE FF big-endian) is UTF-16 to the profile functions: they read it as such and
// write into it as such. Every other file is 8-bit text and its bytes are used as they are.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace perchly::links::ini {

enum class FileEncoding { EightBit, Utf16Little, Utf16Big };

// The text the INI rules work on, and what it takes to turn it back into the file's bytes.
class FileText {
 public:
  // An 8-bit file's text is its bytes. A UTF-16 file's text is UTF-8, with its mark as the
  // UTF-8 mark (so that the rules skip it and write UTF-8 into it); a unit that is half of a
  // surrogate pair without its other half becomes the three bytes that UTF-8's scheme gives it,
  // so that it goes back as it came.
  static FileText decode(std::string bytes);

  FileEncoding encoding() const { return encoding_; }
  const std::string& text() const& { return text_; }
  // A decoding no longer needed gives its text away instead of a copy of it.
  std::string text() && { return std::move(text_); }

  // The bytes of the file with text as its text, in this file's encoding. Every part of text
  // that came from the file goes back as the same bytes. Bytes that are not UTF-8 (only a
  // caller that writes such text puts them there) go to UTF-16 as Windows-1252 characters.
  std::string encode(std::string_view text) const;

 private:
  FileEncoding encoding_ = FileEncoding::EightBit;
  std::string text_;
  std::string oddByte_;  // a UTF-16 file's last byte when its length is odd, kept as it was
};

}  // namespace perchly::links::ini
