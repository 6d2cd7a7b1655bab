// SPDX-License-Identifier: MIT
// Files that start with a UTF-16 byte-order mark: the profile functions read them as UTF-16 and
// write into them as UTF-16. We read nothing from them and appended 8-bit lines that neither
// side could read.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "links/ini_file.h"
#include "links/link_list.h"
#include "support/case_names.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using test::PrintTo;  // cases print as their names
using namespace std::string_literals;
using test::TempFolder;

enum class Order { Little, Big };

// The bytes of text (which carries its own mark, if any) in UTF-16 of the given byte order.
std::string utf16(std::u16string_view text, Order order) {
  std::string out;
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    out += order == Order::Little ? low : high;
    out += order == Order::Little ? high : low;
  }
  return out;
}

struct Utf16ReadCase {
  const char* rule;
  std::u16string file;
  std::string section, key;
  std::optional<std::string> expected;  // UTF-8; nothing: the read yields the default
};
class Utf16Reading : public ::testing::TestWithParam<Utf16ReadCase> {};

TEST_P(Utf16Reading, ReadsTheTextInBothByteOrders) {
  const Utf16ReadCase& c = GetParam();
  for (const Order order : {Order::Little, Order::Big}) {
    TempFolder dir;
    dir.write("f.ini", utf16(c.file, order));
    IniFile ini;
    ini.setPath(dir.file("f.ini"));
    ini.setSection(c.section);
    ini.setKey(c.key);
    ini.setDefaultText("<none>");
    EXPECT_EQ(ini.value(), c.expected.value_or("<none>")) << c.rule << (order == Order::Big ? " (BE)" : "");
  }
}

const Utf16ReadCase kUtf16ReadCases[] = {
    {"plain value", u"\uFEFF[a]\r\nk=v\r\n", "a", "k", "v"},
    {"non-ASCII text", u"\uFEFF[a]\r\nk=caf\u00E9 \u20AC \u65E5\r\n", "a", "k",
     "caf\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5"},
    {"a pair of surrogates", u"\uFEFF[a]\r\nk=\U0001F600\r\n", "a", "k", "\xF0\x9F\x98\x80"},
    {"non-ASCII names", u"\uFEFF[\u00E9t\u00E9]\r\nn\u00E9=v\r\n", "\xC3\xA9t\xC3\xA9", "n\xC3\xA9", "v"},
    {"the reading rules hold", u"\uFEFF[a]\r\n  k = \"v\" \x1A\r\nk=second\r\n", "a", "k", "v"},
    {"a value cut at NUL", u"\uFEFF[a]\r\nk=v\0w\r\n"s, "a", "k", "v"},
    {"a missing key", u"\uFEFF[a]\r\nk=v\r\n", "a", "j", std::nullopt},
    {"without the mark it is no UTF-16", u"[a]\r\nk=v\r\n", "a", "k", std::nullopt},
    {"a second mark is text", u"\uFEFF\uFEFF[a]\r\nk=v\r\n", "a", "k", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Windows, Utf16Reading, ::testing::ValuesIn(kUtf16ReadCases),
                         test::CaseName<Utf16ReadCase>);

TEST(Utf16, ListsKeysAndSectionsAndLoadsLinks) {
  TempFolder dir;
  dir.write("plink.dat",
            utf16(u"\uFEFF[3]\r\nname4=S\u00FCche\r\nurl4=http://search.example\r\n[8]\r\n", Order::Little));
  IniFile ini;
  ini.setPath(dir.file("plink.dat"));
  ini.setSection("3");
  EXPECT_EQ(ini.keyNames(), (std::vector<std::string>{"name4", "url4"}));
  EXPECT_EQ(ini.sections(), "3\0008\0"s);
  LinkTable t;
  EXPECT_EQ(loadLinkFile(ini, dir.file("plink.dat"), t), ini::ReadStatus::Ok);
  EXPECT_EQ(t.names[3][4],
            "S\xC3\xBC"
            "che");
  EXPECT_EQ(t.urls[3][4], "http://search.example");
}

enum class Op { Set, DeleteKey, DeleteSection };

struct Utf16WriteCase {
  const char* rule;
  std::u16string before;
  Op op;
  std::string section, key, value;
  std::u16string after;
};
class Utf16Writing : public ::testing::TestWithParam<Utf16WriteCase> {};

TEST_P(Utf16Writing, WritesUtf16AndOnlyTheLineConcerned) {
  const Utf16WriteCase& c = GetParam();
  for (const Order order : {Order::Little, Order::Big}) {
    TempFolder dir;
    dir.write("f.ini", utf16(c.before, order));
    IniFile ini;
    ini.setPath(dir.file("f.ini"));
    ini.setSection(c.section);
    ini.setKey(c.key);
    if (c.op == Op::Set) ini.setValue(c.value);
    if (c.op == Op::DeleteKey) ini.deleteKey();
    if (c.op == Op::DeleteSection) ini.deleteSection();
    EXPECT_TRUE(ini.lastWriteDone()) << c.rule;
    EXPECT_EQ(dir.read("f.ini"), utf16(c.after, order)) << c.rule << (order == Order::Big ? " (BE)" : "");
  }
}

const Utf16WriteCase kUtf16WriteCases[] = {
    {"rewrite in place", u"\uFEFF[a]\r\nk=v\r\nj=w\r\n", Op::Set, "a", "k", "new",
     u"\uFEFF[a]\r\nk=new\r\nj=w\r\n"},
    {"non-ASCII value as UTF-16", u"\uFEFF[a]\r\nk=v\r\n", Op::Set, "a", "k", "caf\xC3\xA9 \xE2\x82\xAC",
     u"\uFEFF[a]\r\nk=caf\u00E9 \u20AC\r\n"},
    {"a character beyond the first plane", u"\uFEFF[a]\r\n", Op::Set, "a", "k", "\xF0\x9F\x98\x80",
     u"\uFEFF[a]\r\nk=\U0001F600\r\n"},
    {"new key at the end of its section", u"\uFEFF[a]\r\nk=v\r\n[b]\r\n", Op::Set, "a", "n", "x",
     u"\uFEFF[a]\r\nk=v\r\nn=x\r\n[b]\r\n"},
    {"new section at the end", u"\uFEFF[a]\nk=v\n", Op::Set, "\xC3\xA9", "n", "x",
     u"\uFEFF[a]\nk=v\n[\u00E9]\nn=x\n"},
    {"only the mark", u"\uFEFF", Op::Set, "0", "name0", "Home", u"\uFEFF[0]\r\nname0=Home\r\n"},
    {"blanks and quotes are written as given", u"\uFEFF[a]\r\n", Op::Set, "a", "k", "  \"q\"",
     u"\uFEFF[a]\r\nk=  \"q\"\r\n"},
    {"delete only the first duplicate key", u"\uFEFF[a]\r\nk=1\r\nk=2\r\n", Op::DeleteKey, "a", "k", "",
     u"\uFEFF[a]\r\nk=2\r\n"},
    {"delete only the first duplicate section", u"\uFEFF[a]\r\nk=1\r\n[a]\r\nk=2\r\n", Op::DeleteSection, "a",
     "", "", u"\uFEFF[a]\r\nk=2\r\n"},
    {"other lines' units untouched", u"\uFEFF[a]\r\nx=\xD800 lone\r\ny=\xDC00\r\nk=v\r\n", Op::Set, "a", "k",
     "w", u"\uFEFF[a]\r\nx=\xD800 lone\r\ny=\xDC00\r\nk=w\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Windows, Utf16Writing, ::testing::ValuesIn(kUtf16WriteCases),
                         test::CaseName<Utf16WriteCase>);

// What the profile functions do in any file, they do in a UTF-16 one: a value written with
// leading blanks or surrounding quotes reads back trimmed and unquoted.
TEST(Utf16, AWrittenValueReadsBackAsTheProfileFunctionsReadIt) {
  TempFolder dir;
  dir.write("f.ini", utf16(u"\uFEFF", Order::Little));
  IniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("s");
  for (const auto& [written, read] : {std::pair{"  x ", "x"}, std::pair{"\"q\"", "q"},
                                      std::pair{"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"}}) {
    ini.setKey("k");
    ini.setValue(written);
    ASSERT_TRUE(ini.lastWriteDone()) << written;
    EXPECT_EQ(ini.value(), read) << written;
  }
}

TEST(Utf16, AnOddLastByteStaysAsItWas) {
  TempFolder dir;
  dir.write("f.ini", utf16(u"\uFEFF[a]\r\nk=v\r\n", Order::Little) + "\x41");
  IniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("a");
  ini.setKey("k");
  EXPECT_EQ(ini.value(), "v");
  ini.setValue("w");
  EXPECT_TRUE(ini.lastWriteDone());
  EXPECT_EQ(dir.read("f.ini"), utf16(u"\uFEFF[a]\r\nk=w\r\n", Order::Little) + "\x41");
}

}  // namespace
}  // namespace perchly::links
