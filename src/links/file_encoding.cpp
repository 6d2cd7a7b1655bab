// SPDX-License-Identifier: MIT
#include "links/file_encoding.h"

#include <cstdint>

#include "links/text_codec.h"

namespace perchly::links::ini {
namespace {

constexpr char16_t kHighFirst = 0xD800, kLowFirst = 0xDC00, kLowLast = 0xDFFF;
constexpr char32_t kFirstPlaneEnd = 0x10000;

bool isHigh(char16_t u) { return u >= kHighFirst && u < kLowFirst; }
bool isLow(char16_t u) { return u >= kLowFirst && u <= kLowLast; }

char16_t unitAt(std::string_view bytes, std::size_t i, FileEncoding encoding) {
  const auto first = static_cast<std::uint8_t>(bytes[i]), second = static_cast<std::uint8_t>(bytes[i + 1]);
  return encoding == FileEncoding::Utf16Little ? static_cast<char16_t>(first | (second << 8))
                                               : static_cast<char16_t>((first << 8) | second);
}

void appendUnit(std::string& out, char16_t u, FileEncoding encoding) {
  const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
  out += encoding == FileEncoding::Utf16Little ? low : high;
  out += encoding == FileEncoding::Utf16Little ? high : low;
}

}  // namespace

FileText FileText::decode(std::string bytes) {
  FileText file;
  const std::string_view b(bytes);
  if (b.starts_with("\xFF\xFE")) file.encoding_ = FileEncoding::Utf16Little;
  if (b.starts_with("\xFE\xFF")) file.encoding_ = FileEncoding::Utf16Big;
  if (file.encoding_ == FileEncoding::EightBit) {
    file.text_ = std::move(bytes);
    return file;
  }
  const std::size_t units = b.size() / 2;
  if (b.size() % 2 != 0) file.oddByte_.assign(1, b.back());
  file.text_.reserve(b.size() * 3 / 2);
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t u = unitAt(b, 2 * i, file.encoding_);
    if (isHigh(u) && i + 1 < units && isLow(unitAt(b, 2 * i + 2, file.encoding_))) {
      const char16_t low = unitAt(b, 2 * i + 2, file.encoding_);
      text::appendUtf8(file.text_, kFirstPlaneEnd + ((char32_t{u} - kHighFirst) << 10) + (low - kLowFirst));
      ++i;
    } else {
      text::appendUtf8(file.text_, u);
    }
  }
  return file;
}

std::string FileText::encode(std::string_view text) const {
  if (encoding_ == FileEncoding::EightBit) return std::string(text);
  std::string out;
  out.reserve(text.size() * 2 + oddByte_.size());
  char32_t c = 0;
  for (std::size_t i = 0; i < text.size();) {
    i += text::nextCharacter(text, i, c);
    if (c >= kFirstPlaneEnd) {
      c -= kFirstPlaneEnd;
      appendUnit(out, static_cast<char16_t>(kHighFirst + (c >> 10)), encoding_);
      appendUnit(out, static_cast<char16_t>(kLowFirst + (c & 0x3FF)), encoding_);
    } else {
      appendUnit(out, static_cast<char16_t>(c), encoding_);
    }
  }
  out += oddByte_;
  return out;
}

}  // namespace perchly::links::ini
