// SPDX-License-Identifier: MIT
#include "core/dragged_link.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/web_address.h"

namespace perchly {
// A failing case shows the link as text.
void PrintTo(const DraggedLink& l, std::ostream* out) { *out << "{" << l.address << " | " << l.title << "}"; }
}  // namespace perchly

namespace perchly::test {
namespace {

namespace f = drag_format;

// UTF-16 bytes of a text, in either order, with or without a byte-order mark.
std::string utf16(std::u16string_view text, bool big = false, bool mark = false) {
  std::string out;
  auto put = [&](char16_t u) {
    char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += big ? hi : lo;
    out += big ? lo : hi;
  };
  if (mark) put(0xFEFF);
  for (char16_t u : text) put(u);
  return out;
}

struct Offer {
  std::string_view format;
  std::string bytes;
};

struct ReadCase {
  const char* name;
  std::vector<Offer> offers;
  std::optional<DraggedLink> link;
};
class Reading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reading, TakesTheBestFormatThatHoldsAWebAddress) {
  std::map<std::string, std::string, std::less<>> offered;
  for (const Offer& o : GetParam().offers) offered.emplace(std::string(o.format), o.bytes);
  auto read = [&](std::string_view format) -> std::optional<std::string> {
    auto it = offered.find(format);
    if (it == offered.end()) return std::nullopt;
    return it->second;
  };
  EXPECT_EQ(readDraggedLink(read), GetParam().link);
}

const std::string kA = "http://a.example.org/page?q=1";

INSTANTIATE_TEST_SUITE_P(
    Table, Reading,
    ::testing::Values(
        ReadCase{"MozUrlLittleEndian",
                 {{f::kMozUrl, utf16(u"http://a.example.org/page?q=1\nPage A")}},
                 DraggedLink{kA, "Page A"}},
        ReadCase{"MozUrlBigEndianMarked",
                 {{f::kMozUrl, utf16(u"http://a.example.org/page?q=1\nPage A", true, true)}},
                 DraggedLink{kA, "Page A"}},
        ReadCase{"MozUrlLittleEndianMarked",
                 {{f::kMozUrl, utf16(u"http://a.example.org/page?q=1\nPage A", false, true)}},
                 DraggedLink{kA, "Page A"}},
        ReadCase{"MozUrlBigEndianUnmarked",
                 {{f::kMozUrl, utf16(u"http://a.example.org/page?q=1\nPage A", true)}},
                 DraggedLink{kA, "Page A"}},
        ReadCase{"MozUrlAsEightBitText",
                 {{f::kMozUrl, "http://a.example.org/page?q=1\nPage A"}},
                 DraggedLink{kA, "Page A"}},
        ReadCase{"MozUrlLineEndsAndNoTitle",
                 {{f::kMozUrl, utf16(u"http://a.example.org/page?q=1\r\n")}},
                 DraggedLink{kA, ""}},
        ReadCase{"MozUrlTitleBeyondTheBmp",
                 {{f::kMozUrl, utf16(u"http://a.example.org/page?q=1\nSmile \U0001F600!")}},
                 DraggedLink{kA, "Smile \xF0\x9F\x98\x80!"}},
        ReadCase{"MozUrlLoneSurrogate",
                 {{f::kMozUrl, utf16(u"http://a.example.org/page?q=1\nx\xD800y")}},
                 DraggedLink{kA, "x\xEF\xBF\xBDy"}},
        ReadCase{"MozUrlBeforeUriList",
                 {{f::kUriList, "http://other.example.org/\r\n"},
                  {f::kMozUrl, utf16(u"http://a.example.org/page?q=1\nPage A")}},
                 DraggedLink{kA, "Page A"}},
        ReadCase{
            "MozUrlNotWebFallsToUriList",
            {{f::kMozUrl, utf16(u"file:///etc/passwd\nsecrets")}, {f::kUriList, "http://b.example.org/\r\n"}},
            DraggedLink{"http://b.example.org/", ""}},
        ReadCase{"UriListFirstLineAfterComments",
                 {{f::kUriList, "# dragged\r\n\r\nhttp://b.example.org/x\r\nhttp://c.example.org/\r\n"}},
                 DraggedLink{"http://b.example.org/x", ""}},
        ReadCase{"UriListTitleFromMozDesc",
                 {{f::kUriList, "http://b.example.org/\r\n"},
                  {f::kMozUrlDesc, utf16(u"Bee page")},
                  {f::kNetscapeUrl, "http://b.example.org/\nNetscape's"}},
                 DraggedLink{"http://b.example.org/", "Bee page"}},
        ReadCase{"UriListTitleFromNetscape",
                 {{f::kUriList, "http://b.example.org/\r\n"},
                  {f::kNetscapeUrl, "http://b.example.org/\nNetscape's"}},
                 DraggedLink{"http://b.example.org/", "Netscape's"}},
        ReadCase{"UriListOfFilesRefused",
                 {{f::kUriList, "file:///home/me/a.txt\r\nhttp://c.example.org/\r\n"}},
                 std::nullopt},
        ReadCase{"NetscapeUrl",
                 {{f::kNetscapeUrl, "http://n.example.org/\nCaf\xE9"}},
                 DraggedLink{"http://n.example.org/", "Caf\xC3\xA9"}},
        ReadCase{"NetscapeUrlBeforePlainText",
                 {{f::kPlainText, "http://p.example.org/"}, {f::kNetscapeUrl, "http://n.example.org/"}},
                 DraggedLink{"http://n.example.org/", ""}},
        ReadCase{"PlainTextOneLine",
                 {{f::kPlainText, "  http://p.example.org/q \n"}},
                 DraggedLink{"http://p.example.org/q", ""}},
        ReadCase{"PlainTextHttps",
                 {{f::kPlainText, "https://s.example.org/"}},
                 DraggedLink{"https://s.example.org/", ""}},
        ReadCase{"PlainTextTwoLines",
                 {{f::kPlainText, "http://p.example.org/\nhttp://q.example.org/"}},
                 std::nullopt},
        ReadCase{"PlainTextWords", {{f::kPlainText, "hello world"}}, std::nullopt},
        ReadCase{"PlainTextScript", {{f::kPlainText, "javascript:alert(1)"}}, std::nullopt},
        ReadCase{"PlainTextNoHost", {{f::kPlainText, "http:///etc/passwd"}}, std::nullopt},
        ReadCase{"ControlCharactersTakenOut",
                 {{f::kMozUrl, utf16(u"http://a.example.org/\x07x\nTi\x1B[1mtle\tand\x202E more\x0085")}},
                 DraggedLink{"http://a.example.org/x", "Ti[1mtle and more"}},
        ReadCase{"NothingOffered", {}, std::nullopt},
        ReadCase{
            "OnlyOtherFormats", {{"text/html", "<a href=\"http://h.example.org/\">h</a>"}}, std::nullopt}),
    CaseName<ReadCase>);

TEST(DraggedLink, ALongTitleIsCutToItsCharacters) {
  std::u16string title(kMaxTitleChars + 10, u'\u00E9');
  auto read = [&](std::string_view format) -> std::optional<std::string> {
    if (format != f::kMozUrl) return std::nullopt;
    return utf16(u"http://a.example.org/\n" + title);
  };
  std::optional<DraggedLink> link = readDraggedLink(read);
  ASSERT_TRUE(link);
  std::string cut;
  for (std::size_t i = 0; i < kMaxTitleChars; ++i) cut += "\xC3\xA9";
  EXPECT_EQ(link->title, cut);
}

// Only the first 64 KiB of a format are read: a second line beyond them is not seen, so the
// text is one line, cut there.
TEST(DraggedLink, NoMoreThanTheBoundIsRead) {
  const std::string head = "http://a.example.org/";
  const std::string text = head + std::string(kMaxDragBytes, 'a') + "\nhttp://second.example.org/";
  auto read = [&](std::string_view format) -> std::optional<std::string> {
    if (format != f::kPlainText) return std::nullopt;
    return text;
  };
  std::optional<DraggedLink> link = readDraggedLink(read);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->address, text.substr(0, kMaxDragBytes));
}

// Whatever bytes a source sends, what comes out is a web address and a title without a single
// control character, or nothing. Pieces of links, controls and broken UTF-8 and UTF-16, mixed
// by a fixed seed so that every run tries the same inputs.
TEST(DraggedLink, AnyBytesGiveACleanLinkOrNothing) {
  const std::vector<std::string> pieces = {"http://",
                                           "https://",
                                           "a.example",
                                           "/p",
                                           "\n",
                                           "\r\n",
                                           "\t",
                                           "#",
                                           std::string(1, '\0'),
                                           "\x1B",
                                           "\xC2\x85",
                                           "\xE2\x80\xAE",
                                           "\xFF\xFE",
                                           "\xD8",
                                           "\xED\xA0\x80",
                                           "\xF4\x90\x80\x80",
                                           " ",
                                           "title",
                                           "@",
                                           ":80"};
  const std::vector<std::string_view> formats = {f::kMozUrl, f::kUriList, f::kMozUrlDesc, f::kNetscapeUrl,
                                                 f::kPlainText};
  std::mt19937 random(20261221);
  int links = 0;
  for (int round = 0; round < 20000; ++round) {
    std::map<std::string_view, std::string> offered;
    for (std::string_view format : formats) {
      if (random() % 2 == 0) continue;
      std::string bytes;
      for (std::size_t n = random() % 8; n > 0; --n) bytes += pieces[random() % pieces.size()];
      offered[format] = bytes;
    }
    auto read = [&](std::string_view format) -> std::optional<std::string> {
      auto it = offered.find(format);
      if (it == offered.end()) return std::nullopt;
      return it->second;
    };
    std::optional<DraggedLink> link = readDraggedLink(read);
    if (!link) continue;
    ++links;
    ASSERT_TRUE(isWebAddress(link->address)) << link->address;
    for (const std::string* part : {&link->address, &link->title})
      for (unsigned char c : *part) ASSERT_FALSE(c < 0x20 || c == 0x7F) << "round " << round;
    ASSERT_EQ(link->title.find("\xE2\x80\xAE"), std::string::npos) << "round " << round;
    ASSERT_EQ(link->title.find("\xC2\x85"), std::string::npos) << "round " << round;
  }
  EXPECT_GT(links, 100) << "too few inputs made a link to show anything";
}

}  // namespace
}  // namespace perchly::test
