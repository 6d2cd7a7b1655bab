// SPDX-License-Identifier: MIT
// How a write changes the file: only the line concerned changes, is added or goes; every other
// byte stays. Each case gives the file's bytes before and after.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "links/ini_file.h"
#include "links/ini_format.h"
#include "support/case_names.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using test::PrintTo;  // cases print as their names
using namespace std::string_literals;
using test::TempFolder;

enum class Op { Set, DeleteKey, DeleteSection };

struct WriteCase {
  const char* rule;
  std::optional<std::string> before;  // nothing: no file yet
  Op op;
  std::string section, key, value;
  std::string after;
};

class WritingRule : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WritingRule, ChangesOnlyTheLineConcerned) {
  const WriteCase& c = GetParam();
  TempFolder dir;
  const std::string path = dir.file("f.ini");
  if (c.before) dir.write("f.ini", *c.before);
  IniFile ini;
  ini.setPath(path);
  ini.setSection(c.section);
  ini.setKey(c.key);
  switch (c.op) {
    case Op::Set:
      ini.setValue(c.value);
      break;
    case Op::DeleteKey:
      ini.deleteKey();
      break;
    case Op::DeleteSection:
      ini.deleteSection();
      break;
  }
  EXPECT_TRUE(ini.lastWriteDone()) << c.rule;
  EXPECT_EQ(dir.read("f.ini"), c.after) << c.rule;
}

const WriteCase kWriteCases[] = {
    {"new file: CRLF", std::nullopt, Op::Set, "0", "name0", "Home", "[0]\r\nname0=Home\r\n"},
    {"rewrite in place", "[a]\nk=v\n", Op::Set, "a", "k", "w", "[a]\nk=w\n"},
    {"rewrite keeps spelling and spacing", "[a]\n  K = v ;c\r\n", Op::Set, "a", "k", "w", "[a]\n  K = w\r\n"},
    {"rewrite keeps a last line open", "[a]\nk=v", Op::Set, "a", "k", "longer", "[a]\nk=longer"},
    {"rewrite only the first duplicate", "[a]\nk=1\nk=2\n", Op::Set, "a", "k", "3", "[a]\nk=3\nk=2\n"},
    {"rewrite the key behind a ^Z",
     "[0]\n\x1a"
     "name0=a\nname0=b",
     Op::Set, "0", "name0", "c",
     "[0]\n\x1a"
     "name0=c\nname0=b"},
    {"new key before a DOS end-of-file mark", "[a]\r\nk=v\r\n\x1a", Op::Set, "a", "n", "x",
     "[a]\r\nk=v\r\nn=x\r\n\x1a"},
    {"a bare line gets its value", "[a]\n foo \nk=v\n", Op::Set, "a", "foo", "x", "[a]\n foo=x\nk=v\n"},
    {"a comment key is a key", "[a]\n;k=v\n", Op::Set, "a", ";k", "x", "[a]\n;k=x\n"},
    {"new key after the section's last line", "[a]\nk=v\n\n[b]\nj=1\n", Op::Set, "a", "n", "x",
     "[a]\nk=v\nn=x\n\n[b]\nj=1\n"},
    {"new key after a trailing comment", "[a]\nk=v\n;c\n\n[b]\n", Op::Set, "a", "n", "x",
     "[a]\nk=v\n;c\nn=x\n\n[b]\n"},
    {"new key into an empty section", "[a]\r\n[b]\r\n", Op::Set, "a", "n", "x", "[a]\r\nn=x\r\n[b]\r\n"},
    {"new key into the first duplicate", "[a]\nk=1\n[a]\nk=2\n", Op::Set, "a", "j", "3",
     "[a]\nk=1\nj=3\n[a]\nk=2\n"},
    {"new key closes an open last line", "[a]\nk=v", Op::Set, "a", "n", "x", "[a]\nk=v\nn=x\n"},
    {"new section at the end", "[a]\nk=v\n", Op::Set, "b", "n", "x", "[a]\nk=v\n[b]\nn=x\n"},
    {"new section after an open last line", "[a]\r\nk=v", Op::Set, "b", "n", "x",
     "[a]\r\nk=v\r\n[b]\r\nn=x\r\n"},
    {"CR-only file gets CR", "[a]\rk=v\r", Op::Set, "a", "n", "x", "[a]\rk=v\rn=x\r"},
    {"a header-only file", "[a]", Op::Set, "a", "k", "v", "[a]\r\nk=v\r\n"},
    {"keys before any header", "k=v\n[a]\n", Op::Set, "", "j", "w", "k=v\nj=w\n[a]\n"},
    {"empty name before the first header", "[a]\n", Op::Set, "", "j", "w", "j=w\n[a]\n"},
    {"names are trimmed", "[a]\n", Op::Set, " a ", " k\t", "v", "[a]\nk=v\n"},
    {"matching without case", "[Links]\nURL=x\n", Op::Set, "links", "url", "y", "[Links]\nURL=y\n"},
    {"line breaks in a value become spaces", "[a]\nk=v\n", Op::Set, "a", "k", "x\r\n[b]\ny=z",
     "[a]\nk=x  [b] y=z\n"},
    {"line breaks in names become spaces", "", Op::Set, "a\nb", "k\rl", "v", "[a b]\r\nk l=v\r\n"},
    {"NULs removed from a value", "[a]\nk=v\n", Op::Set, "a", "k", "a\0b\0\0c"s, "[a]\nk=abc\n"},
    {"cp1252 where it can be", "[a]\nk=v\n", Op::Set, "a", "k", "caf\xC3\xA9 \xE2\x82\xAC",
     "[a]\nk=caf\xE9 \x80\n"},
    {"UTF-8 where cp1252 cannot be", "[a]\nk=v\n", Op::Set, "a", "k", "\xE6\x97\xA5",
     "[a]\nk=\xE6\x97\xA5\n"},
    {"UTF-8 where cp1252 would read as other text", "[a]\nk=v\n", Op::Set, "a", "k", "\xC3\x83\xC2\xA9",
     "[a]\nk=\xC3\x83\xC2\xA9\n"},
    {"UTF-8 in a file with the mark", "\xEF\xBB\xBF[a]\nk=v\n", Op::Set, "a", "k", "caf\xC3\xA9",
     "\xEF\xBB\xBF[a]\nk=caf\xC3\xA9\n"},
    {"other values' bytes untouched", "[a]\nn=caf\xE9\nk=v\n", Op::Set, "a", "k", "w",
     "[a]\nn=caf\xE9\nk=w\n"},
    {"delete a key's line", "[a]\nk=1\r\nj=2\n", Op::DeleteKey, "a", "k", "", "[a]\nj=2\n"},
    {"delete a bare key", "[a]\nfoo\nk=v\n", Op::DeleteKey, "a", "foo", "", "[a]\nk=v\n"},
    {"delete only the first duplicate", "[a]\nk=1\n[a]\nk=2\n", Op::DeleteKey, "a", "k", "",
     "[a]\n[a]\nk=2\n"},
    {"delete a missing key", "[a]\nk=v\n", Op::DeleteKey, "a", "zz", "", "[a]\nk=v\n"},
    {"delete the last open line", "[a]\nk=v", Op::DeleteKey, "a", "k", "", "[a]\n"},
    {"deleting the first line keeps mark bytes behind it text",
     "\0x\n\xEF\xBB\xBF"
     "k=v\n"s,
     Op::DeleteKey, "", "", "",
     "\n\xEF\xBB\xBF"
     "k=v\n"},
    {"delete a section and its lines", "[a]\nk=1\n;c\n\n[b]\nj=2\n", Op::DeleteSection, "A", "", "",
     "[b]\nj=2\n"},
    {"delete the last section", "[a]\nk=1\n[b]\nj=2\n", Op::DeleteSection, "b", "", "", "[a]\nk=1\n"},
    {"delete only the first duplicate section", "[a]\nk=1\n[a]\nk=2\n", Op::DeleteSection, "a", "", "",
     "[a]\nk=2\n"},
    {"delete a missing section", "[a]\nk=v\n", Op::DeleteSection, "zz", "", "", "[a]\nk=v\n"},
};

INSTANTIATE_TEST_SUITE_P(Windows, WritingRule, ::testing::ValuesIn(kWriteCases), test::CaseName<WriteCase>);

TEST(Writing, RefusesLinesThatWouldReadAsSomethingElse) {
  struct Refused {
    const char* key;
    const char* value;
  };
  for (const auto& [key, value] : {Refused{"a=b", "1"}, Refused{"[x]", "1"}, Refused{" [y] z", "1"},
                                   Refused{"[k", "x]"}, Refused{"[new", "]"}}) {
    TempFolder dir;
    const std::string path = dir.file("f.ini");
    const std::string before = "[a]\nk=v\n[k=v\n";
    dir.write("f.ini", before);
    IniFile ini;
    ini.setPath(path);
    ini.setSection("a");
    ini.setKey(key);
    ini.setValue(value);
    EXPECT_FALSE(ini.lastWriteDone()) << key << " " << value;
    EXPECT_EQ(dir.read("f.ini"), before) << key << " " << value;
  }
}

TEST(Writing, AValueReadsBackAsWritten) {
  TempFolder dir;
  IniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("3");
  for (const std::string& v : std::vector<std::string>{
           "http://example.org/?q=a;b#c", "caf\xC3\xA9 \xE2\x82\xAC 5", "\xE6\x97\xA5\xE6\x9C\xAC", "x=y=z",
           "[not a header]", std::string(4000, 'u')}) {
    ini.setKey("url4");
    ini.setValue(v);
    ASSERT_TRUE(ini.lastWriteDone()) << v;
    EXPECT_EQ(ini.value(), v);
  }
}

// Found by the fuzz target (corpus file delete-exposes-bom): bytes EF BB BF at the start of the
// second line must not become the file's byte-order mark when the first line goes.
TEST(Writing, ADeleteLeavesTheOtherKeysReadableAsBefore) {
  TempFolder dir;
  dir.write("f.ini",
            "\0x\n\xEF\xBB\xBF"
            "k=v\n"s);
  IniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setDefaultText("<none>");
  ini.deleteKey();
  ASSERT_TRUE(ini.lastWriteDone());
  ini.setKey(
      "\xEF\xBB\xBF"
      "k");
  EXPECT_EQ(ini.value(), "v");
  ini.setKey("k");
  EXPECT_EQ(ini.value(), "<none>");
}

TEST(Writing, IntoAMissingFolderFailsWithZero) {
  TempFolder dir;
  IniFile ini;
  ini.setPath(dir.file("missing/plink.dat"));
  ini.setSection("0");
  ini.setKey("name0");
  ini.setValue("x");
  EXPECT_FALSE(ini.lastWriteDone());
  ini.deleteKey();
  EXPECT_FALSE(ini.lastWriteDone());
  ini.deleteSection();
  EXPECT_FALSE(ini.lastWriteDone());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()) / "missing"));
}

TEST(Writing, DeletingFromAMissingFileSucceedsAndCreatesNothing) {
  TempFolder dir;
  IniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("a");
  ini.setKey("k");
  ini.deleteKey();
  EXPECT_TRUE(ini.lastWriteDone());
  ini.deleteSection();
  EXPECT_TRUE(ini.lastWriteDone());
  EXPECT_FALSE(std::filesystem::exists(dir.file("f.ini")));
}

TEST(Writing, ANonRegularFileIsNotReplaced) {
  TempFolder dir;
  const std::string path = dir.file("fifo");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  IniFile ini;
  ini.setPath(path);
  ini.setSection("a");
  ini.setKey("k");
  EXPECT_EQ(ini.value(), "");  // and does not hang
  ini.setValue("v");
  EXPECT_FALSE(ini.lastWriteDone());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace perchly::links

namespace perchly::links {
namespace {

struct BatchCase {
  const char* name;
  std::string before;
  std::vector<ini::Setting> settings;
};

class WritingBatch : public ::testing::TestWithParam<BatchCase> {};

// A batch of settings gives, byte for byte, what the settings one after another give.
TEST_P(WritingBatch, GivesWhatTheSettingsOneByOneGive) {
  const BatchCase& c = GetParam();
  std::optional<std::string> oneByOne = c.before;
  for (const ini::Setting& s : c.settings) {
    if (oneByOne) oneByOne = ini::withValue(*oneByOne, s.section, s.key, s.value);
  }
  EXPECT_EQ(ini::withValues(c.before, c.settings), oneByOne);
}

using S = ini::Setting;
const BatchCase kBatches[] = {
    {"Empty", "", {S{"0", "name0", "A"}, S{"0", "url0", "http://a/"}, S{"1", "name0", "B"}}},
    {"LfNoFinalBreak", "[0]\nname1=x", {S{"0", "name0", "A"}, S{"0", "name1", "y"}, S{"2", "url3", "u"}}},
    {"HeaderOnlyNoBreak", "[0]", {S{"0", "name0", "A"}, S{"0", "url0", "http://a/"}}},
    {"CrOnly",
     "x=1\r[0]\rname0=old\r\r[1]\rname0=b\r",
     {S{"0", "url0", "u"}, S{"0", "name0", "n"}, S{"1", "url1", "v"}}},
    {"BareKeyAndBlanks",
     "[0]\r\n  name0  \r\n\r\n[3]\r\n",
     {S{"0", "name0", "A"}, S{"0", "url0", "B"}, S{"3", "name9", "C"}}},
    {"TwoSectionsOfOneName",
     "[0]\r\nname0=a\r\n[0]\r\nname1=b\r\n",
     {S{"0", "name1", "A"}, S{"0", "name2", "B"}}},
    {"CaseOfNames", "[Links]\r\nNAME0=a\r\n", {S{"links", "name0", "A"}, S{"LINKS", "Url0", "B"}}},
    {"Utf8MarkAndText",
     "\xEF\xBB\xBF[0]\r\nname0=a\r\n",
     {S{"0", "name1", "caf\xC3\xA9"}, S{"0", "url1", "http://x/"}}},
    {"EightBitText",
     "[0]\r\nname0=caf\xE9\r\n",
     {S{"0", "name1", "caf\xC3\xA9"}, S{"1", "name1", "\xE2\x82\xAC"}}},
    {"NamelessSection", "a=1\r\n[0]\r\n", {S{"", "b", "2"}, S{"", "a", "3"}, S{"0", "c", "4"}}},
    {"Refused", "[0]\r\n", {S{"0", "name0", "A"}, S{"0", "k=ey", "B"}}},
    {"LineBreaksFlattened", "[0]\r\n", {S{"0", "name0", "two\nlines"}, S{"0\r", "name1", "x"}}},
    {"KeySetTwice",
     "[0]\r\nname0 = a \r\n",
     {S{"0", "name0", " b"}, S{"0", "url0", "u"}, S{"0", "NAME0", "c"}, S{"0", "url0", "  v"}}},
    {"BareKeySetTwice", "[0]\nname0\n\n", {S{"0", "name0", ""}, S{"0", "name0", "x"}, S{"0", "name1", "y"}}},
    {"NewSectionRefusedLater", "[1]\r\nname0=a", {S{"0", "name0", "A"}, S{"0", "[x]", "B"}}},
    {"NewSectionKeyTwice", "x=1", {S{"5", "url2", "a"}, S{"5", "url2", "b"}, S{"5", "name2", "c"}}},
    {"SectionAfterOthers",
     "[0]\r\nname0=a\r\n\r\n[1]\r\nname0=b\r\n",
     {S{"0", "url0", "u"}, S{"1", "url0", "v"}, S{"0", "name1", "w"}, S{"2", "name0", "z"}}},
};

INSTANTIATE_TEST_SUITE_P(Batches, WritingBatch, ::testing::ValuesIn(kBatches),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace perchly::links
