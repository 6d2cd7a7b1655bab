// SPDX-License-Identifier: MIT
#include "core/dragged_link.h"

#include <vector>

#include "links/text_codec.h"
#include "platform/web_address.h"

namespace perchly {

namespace {

using Text = std::u32string;

constexpr char32_t kReplacement = 0xFFFD;

std::string toUtf8(const Text& text) {
  std::string out;
  for (char32_t c : text) links::text::appendUtf8(out, c);
  return out;
}

// Well-formed UTF-8 as it is; a byte that does not belong to a well-formed sequence stands for
// itself as Latin-1, as older programs send their text.
Text fromEightBit(std::string_view bytes) {
  Text out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t length = b < 0x80             ? 1
                         : (b & 0xE0) == 0xC0 ? 2
                         : (b & 0xF0) == 0xE0 ? 3
                         : (b & 0xF8) == 0xF0 ? 4
                                              : 0;
    char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
    bool ok = length > 0 && i + length <= bytes.size();
    for (std::size_t k = 1; ok && k < length; ++k) {
      auto next = static_cast<unsigned char>(bytes[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && c >= kSmallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    if (ok) {
      out += c;
      i += length;
    } else {
      out += static_cast<char32_t>(b);
      ++i;
    }
  }
  return out;
}

// UTF-16 as a byte-order mark says, else in the order the first unit shows (an address starts
// with an ASCII letter), else little-endian, the order of the machines browsers run on here.
Text fromUtf16(std::string_view bytes) {
  bool big = false;
  if (bytes.size() >= 2) {
    auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE)) {
      big = b0 == 0xFE;
      bytes.remove_prefix(2);
    } else {
      big = b0 == 0 && b1 != 0;
    }
  }
  Text out;
  char32_t high = 0;  // a high surrogate waiting for its low half
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
    auto unit = static_cast<char32_t>(big ? (b0 << 8) | b1 : (b1 << 8) | b0);
    if (unit >= 0xDC00 && unit <= 0xDFFF && high != 0) {
      out += static_cast<char32_t>(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
      high = 0;
      continue;
    }
    if (high != 0) out += kReplacement;
    high = 0;
    if (unit >= 0xD800 && unit <= 0xDBFF)
      high = unit;
    else if (unit >= 0xDC00 && unit <= 0xDFFF)
      out += kReplacement;
    else
      out += unit;
  }
  if (high != 0) out += kReplacement;
  return out;
}

// Mozilla's formats are UTF-16; a source that sends them as 8-bit text is read as that.
Text fromMozilla(std::string_view bytes) {
  bool utf16 = bytes.size() >= 2 &&
               (bytes[0] == '\0' || bytes[1] == '\0' || static_cast<unsigned char>(bytes[0]) >= 0xFE);
  return utf16 ? fromUtf16(bytes) : fromEightBit(bytes);
}

// Characters that would act rather than show: C0 and C1 controls, and the marks that turn the
// direction of the text around or hide in it.
bool isControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// One line, its controls taken out (a tab is a space), without blanks at its ends.
std::string cleanLine(const Text& line, std::size_t maxChars) {
  Text kept;
  for (char32_t c : line) {
    if (c == '\t') c = ' ';
    if (!isControl(c)) kept += c;
  }
  std::size_t b = kept.find_first_not_of(U' ');
  if (b == Text::npos) return {};
  kept = kept.substr(b, kept.find_last_not_of(U' ') - b + 1);
  if (kept.size() > maxChars) kept.resize(maxChars);
  return toUtf8(kept);
}

std::vector<Text> lines(const Text& text) {
  std::vector<Text> out;
  std::size_t from = 0;
  while (true) {
    std::size_t end = text.find(U'\n', from);
    Text line = text.substr(from, end == Text::npos ? Text::npos : end - from);
    if (!line.empty() && line.back() == U'\r') line.pop_back();
    out.push_back(std::move(line));
    if (end == Text::npos) return out;
    from = end + 1;
  }
}

std::optional<std::string> bounded(const DragFormatReader& read, std::string_view format) {
  std::optional<std::string> bytes = read(format);
  if (bytes && bytes->size() > kMaxDragBytes) bytes->resize(kMaxDragBytes);
  return bytes;
}

std::optional<DraggedLink> link(const Text& address, const Text& title) {
  DraggedLink l{cleanLine(address, kMaxDragBytes), cleanLine(title, kMaxTitleChars)};
  if (!isWebAddress(l.address)) return std::nullopt;
  return l;
}

// "address\ntitle", the title optional.
std::optional<DraggedLink> addressAndTitle(const Text& text) {
  std::vector<Text> l = lines(text);
  return link(l[0], l.size() > 1 ? l[1] : Text{});
}

std::optional<DraggedLink> fromUriList(const DragFormatReader& read, const Text& list) {
  for (const Text& line : lines(list)) {
    if (line.empty() || line[0] == U'#') continue;
    Text title;
    if (auto desc = bounded(read, drag_format::kMozUrlDesc)) {
      title = lines(fromMozilla(*desc))[0];
    } else if (auto netscape = bounded(read, drag_format::kNetscapeUrl)) {
      std::vector<Text> l = lines(fromEightBit(*netscape));
      if (l.size() > 1) title = l[1];
    }
    return link(line, title);
  }
  return std::nullopt;
}

std::optional<DraggedLink> fromPlainText(const Text& text) {
  std::size_t b = text.find_first_not_of(U" \t\r\n");
  if (b == Text::npos) return std::nullopt;
  Text line = text.substr(b, text.find_last_not_of(U" \t\r\n") - b + 1);
  if (line.find_first_of(U"\r\n") != Text::npos) return std::nullopt;
  return link(line, {});
}

}  // namespace

std::optional<DraggedLink> readDraggedLink(const DragFormatReader& read) {
  if (auto moz = bounded(read, drag_format::kMozUrl))
    if (auto l = addressAndTitle(fromMozilla(*moz))) return l;
  if (auto list = bounded(read, drag_format::kUriList))
    if (auto l = fromUriList(read, fromEightBit(*list))) return l;
  if (auto netscape = bounded(read, drag_format::kNetscapeUrl))
    if (auto l = addressAndTitle(fromEightBit(*netscape))) return l;
  if (auto plain = bounded(read, drag_format::kPlainText))
    if (auto l = fromPlainText(fromEightBit(*plain))) return l;
  return std::nullopt;
}

}  // namespace perchly
