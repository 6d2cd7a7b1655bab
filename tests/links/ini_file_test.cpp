// SPDX-License-Identifier: MIT
// The accessor's members: return codes, buffers and lists.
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

TEST(CIniFile, NewInstanceHasNoSuccessAndReadsDoNotChangeIt) {
  TempFolder dir;
  dir.write("f.ini", "[a]\nk=v\n");
  CIniFile ini;
  EXPECT_EQ(ini.lastReturnCode(), 0);
  EXPECT_FALSE(ini.success());
  EXPECT_EQ(ini.path(), "");
  EXPECT_EQ(ini.section(), "");
  EXPECT_EQ(ini.key(), "");
  EXPECT_EQ(ini.defaultText(), "");
  ini.setPath(dir.file("f.ini"));
  ini.setSection("a");
  ini.setKey("k");
  EXPECT_EQ(ini.value(), "v");
  std::vector<std::string> keys;
  std::int32_t count = 0;
  ini.enumerateCurrentSection(keys, count);
  (void)ini.sections();
  EXPECT_EQ(ini.lastReturnCode(), 0);

  ini.setValue("w");
  ASSERT_TRUE(ini.success());
  ini.setKey("zz");
  EXPECT_EQ(ini.value(), "");  // a failed read does not clear the last write's success
  EXPECT_TRUE(ini.success());
}

TEST(CIniFile, MissingFileReadsTheDefaultOnlyWhenSet) {
  TempFolder dir;
  CIniFile ini;
  ini.setPath(dir.file("none.ini"));
  ini.setSection("0");
  ini.setKey("url0");
  EXPECT_EQ(ini.value(), "");
  ini.setDefaultText("nothing here");
  EXPECT_EQ(ini.value(), "nothing here");
  EXPECT_EQ(ini.defaultText(), "nothing here");
}

TEST(CIniFile, ValueIsReturnedWhole) {
  TempFolder dir;
  const std::string url = "http://example.org/" + std::string(281, 'p');
  dir.write("f.ini", "[1]\nurl2=" + url + "\n");
  CIniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("1");
  ini.setKey("url2");
  EXPECT_EQ(ini.value(), url);
}

TEST(CIniFile, TwoInstancesSeeEachOthersWrites) {
  TempFolder dir;
  CIniFile writer, reader;
  for (CIniFile* i : {&writer, &reader}) {
    i->setPath(dir.file("f.ini"));
    i->setSection("s");
    i->setKey("k");
  }
  writer.setValue("1");
  EXPECT_EQ(reader.value(), "1");
  writer.setValue("2");
  EXPECT_EQ(reader.value(), "2");
}

TEST(CIniFile, ListingKeepsTheBufferRules) {
  TempFolder dir;
  // 1000 keys of 9 bytes plus NUL: 10000 bytes, more than the 8192-byte buffer holds.
  std::string file = "[big]\n";
  for (int i = 0; i < 1000; ++i) file += "key" + std::to_string(100000 + i) + "=x\n";
  dir.write("f.ini", file);
  CIniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("big");
  std::vector<std::string> keys;
  std::int32_t count = 0;
  ini.enumerateCurrentSection(keys, count);
  ASSERT_EQ(count, 819);  // 819 whole names fit in 8190 bytes; the cut 820th is dropped
  EXPECT_EQ(keys.front(), "key100000");
  EXPECT_EQ(keys.back(), "key100818");
}

TEST(CIniFile, ListingThatJustFitsAndOneByteMore) {
  TempFolder dir;
  // 819 names of 9 bytes, each with its NUL, take 8190 bytes: they fit. One byte more in the
  // last name and the list no longer fits: it is cut short of that name's NUL, which drops it.
  for (const auto& [last, whole] : {std::pair{"k99999999", 819}, std::pair{"k999999999", 818}}) {
    std::string file = "[s]\n";
    for (int i = 0; i < 818; ++i) file += "k" + std::to_string(10000000 + i) + "=\n";
    file += std::string(last) + "=\n";
    dir.write("f.ini", file);
    CIniFile ini;
    ini.setPath(dir.file("f.ini"));
    ini.setSection("s");
    std::vector<std::string> keys;
    std::int32_t count = 0;
    ini.enumerateCurrentSection(keys, count);
    EXPECT_EQ(count, whole) << last;
    EXPECT_EQ(keys.back(), whole == 819 ? std::string(last) : "k10000817") << last;
  }
}

TEST(CIniFile, EnumerateOnAMissingSectionIsEmpty) {
  TempFolder dir;
  dir.write("f.ini", "[x]\na=1\nb=2\n");
  CIniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("y");
  std::vector<std::string> keys{"old"};
  std::int32_t count = 5;
  ini.enumerateCurrentSection(keys, count);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(keys.empty());
  ini.setSection("x");
  ini.enumerateCurrentSection(keys, count);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(ini.sections(), "x\0"s);
}

}  // namespace
}  // namespace perchly::links
