// SPDX-License-Identifier: MIT
// The accessor's members: what the last write did, buffers and lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/ini_file.h"
#include "support/case_names.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using namespace std::string_literals;
using test::PrintTo;  // cases print as their names
using test::TempFolder;

TEST(IniFile, NewInstanceHasNoSuccessAndReadsDoNotChangeIt) {
  TempFolder dir;
  dir.write("f.ini", "[a]\nk=v\n");
  IniFile ini;
  EXPECT_FALSE(ini.lastWriteDone());
  EXPECT_EQ(ini.path(), "");
  EXPECT_EQ(ini.section(), "");
  EXPECT_EQ(ini.key(), "");
  EXPECT_EQ(ini.defaultText(), "");
  ini.setPath(dir.file("f.ini"));
  ini.setSection("a");
  ini.setKey("k");
  EXPECT_EQ(ini.value(), "v");
  (void)ini.keyNames();
  (void)ini.sectionNames();
  (void)ini.sections();
  EXPECT_FALSE(ini.lastWriteDone());

  ini.setValue("w");
  ASSERT_TRUE(ini.lastWriteDone());
  ini.setKey("zz");
  EXPECT_EQ(ini.value(), "");  // a failed read does not clear the last write's success
  EXPECT_TRUE(ini.lastWriteDone());
}

TEST(IniFile, MissingFileReadsTheDefaultOnlyWhenSet) {
  TempFolder dir;
  IniFile ini;
  ini.setPath(dir.file("none.ini"));
  ini.setSection("0");
  ini.setKey("url0");
  EXPECT_EQ(ini.value(), "");
  ini.setDefaultText("nothing here");
  EXPECT_EQ(ini.value(), "nothing here");
  EXPECT_EQ(ini.defaultText(), "nothing here");
}

TEST(IniFile, ValueIsReturnedWhole) {
  TempFolder dir;
  const std::string url = "http://example.org/" + std::string(281, 'p');
  dir.write("f.ini", "[1]\nurl2=" + url + "\n");
  IniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("1");
  ini.setKey("url2");
  EXPECT_EQ(ini.value(), url);
}

TEST(IniFile, TwoInstancesSeeEachOthersWrites) {
  TempFolder dir;
  IniFile writer, reader;
  for (IniFile* i : {&writer, &reader}) {
    i->setPath(dir.file("f.ini"));
    i->setSection("s");
    i->setKey("k");
  }
  writer.setValue("1");
  EXPECT_EQ(reader.value(), "1");
  writer.setValue("2");
  EXPECT_EQ(reader.value(), "2");
}

TEST(IniFile, ListingKeepsTheBufferRules) {
  TempFolder dir;
  // 1000 keys of 9 bytes plus NUL: 10000 bytes, more than the 8192-byte buffer holds.
  std::string file = "[big]\n";
  for (int i = 0; i < 1000; ++i) file += "key" + std::to_string(100000 + i) + "=x\n";
  dir.write("f.ini", file);
  IniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("big");
  const std::vector<std::string> keys = ini.keyNames();
  ASSERT_EQ(keys.size(), 819U);  // 819 whole names fit in 8190 bytes; the cut 820th is dropped
  EXPECT_EQ(keys.front(), "key100000");
  EXPECT_EQ(keys.back(), "key100818");
}

TEST(IniFile, ListingThatJustFitsAndOneByteMore) {
  TempFolder dir;
  // 819 names of 9 bytes, each with its NUL, take 8190 bytes: they fit. One byte more in the
  // last name and the list no longer fits: it is cut short of that name's NUL, which drops it.
  for (const auto& [last, whole] : {std::pair{"k99999999", 819U}, std::pair{"k999999999", 818U}}) {
    std::string file = "[s]\n";
    for (int i = 0; i < 818; ++i) file += "k" + std::to_string(10000000 + i) + "=\n";
    file += std::string(last) + "=\n";
    dir.write("f.ini", file);
    IniFile ini;
    ini.setPath(dir.file("f.ini"));
    ini.setSection("s");
    const std::vector<std::string> keys = ini.keyNames();
    EXPECT_EQ(keys.size(), whole) << last;
    EXPECT_EQ(keys.back(), whole == 819U ? std::string(last) : "k10000817") << last;
  }
}

TEST(IniFile, KeyNamesOfAMissingSectionAreNone) {
  TempFolder dir;
  dir.write("f.ini", "[x]\na=1\nb=2\n");
  IniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("y");
  EXPECT_TRUE(ini.keyNames().empty());
  ini.setSection("x");
  EXPECT_EQ(ini.keyNames(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ini.sections(), "x\0"s);
}

}  // namespace
}  // namespace perchly::links
