// SPDX-License-Identifier: MIT
// How a read of the file answers: each case is a rule the Windows profile functions follow,
// with the file's bytes as they were put to them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "links/ini_file.h"
#include "support/case_names.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using test::PrintTo;  // cases print as their names
using namespace std::string_literals;
using test::TempFolder;

struct ReadCase {
  const char* rule;
  std::string file;
  std::string section, key;
  std::optional<std::string> expected;  // nothing: the read yields the default
};

class ReadingRule : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRule, ValueAsWindowsReadsIt) {
  const ReadCase& c = GetParam();
  TempFolder dir;
  const std::string path = dir.file("f.ini");
  dir.write("f.ini", c.file);
  IniFile ini;
  ini.setPath(path);
  ini.setSection(c.section);
  ini.setKey(c.key);
  ini.setDefaultText("<none>");
  EXPECT_EQ(ini.value(), c.expected.value_or("<none>")) << c.rule;
}

const ReadCase kReadCases[] = {
    {"blanks around = do not count", "[a]\nk = v \n", "a", "k", "v"},
    {"tabs, VT and FF are blanks", "[a]\n\t\vk\f=\tv\v\f\n", "a", "k", "v"},
    {"^Z at a line end is a blank", "[5]\nurl3=\x1a", "5", "url3", ""},
    {"^Z around a section name", "[0\x1a]\nname0=n", "0", "name0", "n"},
    {"^Z around a key, = and a value",
     "[a]\n\x1a"
     "k\x1a=\x1a"
     "v\x1a\r\n",
     "a", "k", "v"},
    {"^Z before a header", "\x1a[a]\nk=v\n", "a", "k", "v"},
    {"^Z in wanted names", "[x]\nk=v\n", "\x1ax", "k\x1a", "v"},
    {"a ^Z line is blank, not a key", "[a]\n\x1a\n\x1a=v\n", "a", "", "v"},
    {"no-break space is not a blank", "[a]\n\xA0k=v\n", "a", "k", std::nullopt},
    {"indented key", "[a]\n   k=v\n", "a", "k", "v"},
    {"blanks inside a key name count", "[a]\nk v=w\n", "a", "k v", "w"},
    {"wanted names are trimmed", "[x]\nk=v\n", " x\t", "\tk ", "v"},
    {"double quotes are removed", "[a]\nk=\"v x\"\n", "a", "k", "v x"},
    {"single quotes are removed", "[a]\nk='v x'\n", "a", "k", "v x"},
    {"quotes keep the blanks inside", "[a]\nk=\" v \"\n", "a", "k", " v "},
    {"blanks outside the quotes go first", "[a]\nk= \"v\" \n", "a", "k", "v"},
    {"only the outer pair goes", "[a]\nk='\"v\"'\n", "a", "k", "\"v\""},
    {"first and last alike is a pair", "[a]\nk=\"a\"b\"\n", "a", "k", "a\"b"},
    {"unmatched opening quote stays", "[a]\nk=\"v x\n", "a", "k", "\"v x"},
    {"unmatched closing quote stays", "[a]\nk=v x\"\n", "a", "k", "v x\""},
    {"a lone quote stays", "[a]\nk=\"\n", "a", "k", "\""},
    {"empty quotes are an empty value", "[a]\nk=\"\"\n", "a", "k", ""},
    {"; inside a value is text", "[a]\nk=v ;c\n", "a", "k", "v ;c"},
    {"a ; line is a key of that name", "[a]\n  ;k=v\n", "a", ";k", "v"},
    {"# is nothing special", "[a]\n#k=v\n", "a", "#k", "v"},
    {"first of duplicate keys wins", "[a]\nk=1\nk=2\n", "a", "k", "1"},
    {"only the first of duplicate sections", "[a]\nk=1\n[a]\nj=3\n", "a", "j", std::nullopt},
    {"duplicate sections match without case", "[a]\nk=1\n[A]\nk=2\n", "A", "K", "1"},
    {"names without regard to case", "[Sec]\nKey=v\n", "sEC", "kEY", "v"},
    {"case folding is ASCII only", "[\xE4]\nk=v\n", "\xC3\x84", "k", std::nullopt},
    {"a line without = has no value", "[a]\nfoo\n", "a", "foo", std::nullopt},
    {"a bare line shadows a later key", "[a]\nfoo\nfoo=x\n", "a", "foo", std::nullopt},
    {"value splits at the first =", "[a]\nk==v\n", "a", "k", "=v"},
    {"empty key name", "[a]\n=v\n", "a", "", "v"},
    {"empty value is not missing", "[a]\nk=\n", "a", "k", ""},
    {"value cut at NUL", "[a]\nk=v \0 w\n"s, "a", "k", "v "},
    {"key name cut at NUL", "[a]\nk\0x=v\n"s, "a", "k", "v"},
    {"section name cut at NUL", "[a\0b]\nk=v\n"s, "a", "k", "v"},
    {"a NUL line is ignored", "[a]\n\0\nk=v\n"s, "a", "k", "v"},
    {"a NUL before the header spoils it", "\0[a]\nk=v\n"s, "a", "k", std::nullopt},
    {"UTF-8 byte-order mark skipped", "\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "v"},
    {"a second mark is text", "\xEF\xBB\xBF\xEF\xBB\xBF[a]\nk=v\n", "a", "k", std::nullopt},
    {"CRLF endings", "[a]\r\nk=v\r\n", "a", "k", "v"},
    {"CR alone ends a line", "[a]\rk=v\r", "a", "k", "v"},
    {"mixed endings", "[a]\rk=v\r\nj=w\n", "a", "j", "w"},
    {"CR CR LF is an empty line more", "[a]\nk=v\r\r\nj=w", "a", "j", "w"},
    {"no ending on the last line", "[a]\nk=v", "a", "k", "v"},
    {"blank lines between", "[a]\n\n\n  \nk=v\n", "a", "k", "v"},
    {"indented header", "  [a]\nk=v\n", "a", "k", "v"},
    {"blanks inside brackets", "[\t a ]\nk=v\n", "a", "k", "v"},
    {"text after ] ignored", "[a] x\nk=v\n", "a", "k", "v"},
    {"header runs to the last ]", "[a]b]\nk=v\n", "a]b", "k", "v"},
    {"no ] is no header", "[x]\n[a\nk=v\n", "x", "k", "v"},
    {"a [ line without ] is a key", "[x]\n[a=b\n", "x", "[a", "b"},
    {"[a]=b is a header", "[a]=b\nk=v\n", "a", "k", "v"},
    {"keys before any header: empty name", "k=v\n[a]\n", "", "k", "v"},
    {"[] is never read", "[]\nk=v\n", "", "k", std::nullopt},
    {"key in another section is missing", "[a]\nk=v\n[b]\n", "b", "k", std::nullopt},
    {"cp1252 byte read as cp1252", "[a]\nk=caf\xE9\n", "a", "k", "caf\xC3\xA9"},
    {"UTF-8 bytes read as UTF-8", "[a]\nk=caf\xC3\xA9\n", "a", "k", "caf\xC3\xA9"},
    {"cp1252 punctuation", "[a]\nk=\x80\x93\x85\n", "a", "k", "\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\xA6"},
    {"unassigned cp1252 byte kept", "[a]\nk=\x81\n", "a", "k", "\xC2\x81"},
    {"cp1252 section name", "[caf\xE9]\nk=v\n", "caf\xC3\xA9", "k", "v"},
};

INSTANTIATE_TEST_SUITE_P(Windows, ReadingRule, ::testing::ValuesIn(kReadCases), test::CaseName<ReadCase>);

struct DefaultCase {
  const char* name;
  std::string defaultText, expected;
};
class DefaultRule : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultRule, MissingKeyGivesTheDefaultAsWindowsCleansIt) {
  TempFolder dir;
  IniFile ini;
  ini.setPath(dir.file("absent.ini"));
  ini.setSection("a");
  ini.setKey("k");
  ini.setDefaultText(GetParam().defaultText);
  EXPECT_EQ(ini.value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, DefaultRule,
                         ::testing::Values(DefaultCase{"Empty", "", ""}, DefaultCase{"Plain", "FAIL", "FAIL"},
                                           DefaultCase{"BlanksAround", "  DEF  ", "  DEF"},
                                           DefaultCase{"Quoted", "\"DEF\"", "DEF"},
                                           DefaultCase{"QuotedBlanks", "\" DEF \"", " DEF "},
                                           DefaultCase{"QuotesThatDiffer", "\"DEF'", "\"DEF'"}),
                         test::CaseName<DefaultCase>);

struct ListCase {
  const char* rule;
  std::string file;
  std::string section;  // empty: the section listing
  std::vector<std::string> expected;
};
class ListingRule : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListingRule, NamesInFileOrder) {
  const ListCase& c = GetParam();
  TempFolder dir;
  dir.write("f.ini", c.file);
  IniFile ini;
  ini.setPath(dir.file("f.ini"));
  if (!c.section.empty()) ini.setSection(c.section);
  EXPECT_EQ(c.section.empty() ? ini.sectionNames() : ini.keyNames(), c.expected) << c.rule;
}

const ListCase kListCases[] = {
    {"keys in order", "[a]\nb=1\na=2\n", "a", {"b", "a"}},
    {"trimmed key names", "[a]\n k = 1 \n", "a", {"k"}},
    {"duplicates listed", "[a]\na=1\nA=2\n", "a", {"a", "A"}},
    {"only the first section", "[a]\nk=1\n[b]\n[A]\nj=3\n", "a", {"k"}},
    {"comments left out", "[a]\n;k=v\n  ;j=w\nx=1\n", "a", {"x"}},
    {"# lines listed", "[a]\n#k=v\n", "a", {"#k"}},
    {"bare lines left out", "[a]\nfoo\nk=v\n", "a", {"k"}},
    {"a key after its bare line listed", "[a]\nfoo\nfoo=x\n", "a", {"foo"}},
    {"empty key name left out", "[a]\n=v\n", "a", {}},
    {"a [ line without ] listed", "[a]\n[k=v\n", "a", {"[k"}},
    {"missing section", "[a]\nk=v\n", "zz", {}},
    {"sections in order with duplicates", "[a]\nk=1\n[b]\n[a]\nj=3\n", "", {"a", "b", "a"}},
    {"empty section names left out", "k=v\n[]\n[ ]\n[a]\n", "", {"a"}},
    {"header oddities", "[a]]\n[b]c]\n[d] x\n[e\n", "", {"a]", "b]c", "d"}},
    {"mark before the first header", "\xEF\xBB\xBF[a]\n", "", {"a"}},
    {"^Z around key names",
     "[a]\n\x1a"
     "k\x1a=v\n",
     "a",
     {"k"}},
    {"cp1252 names decoded", "[caf\xE9]\n", "", {"caf\xC3\xA9"}},
};

INSTANTIATE_TEST_SUITE_P(Windows, ListingRule, ::testing::ValuesIn(kListCases), test::CaseName<ListCase>);

}  // namespace
}  // namespace perchly::links
