// SPDX-License-Identifier: MIT
// The link file and the link table: the path rule, loadLinkFile over the cases the file meets,
// and files that are no link file at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "links/ini_storage.h"
#include "links/link_list.h"
#include "sparse_file.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using test::TempFolder;
using testing::writeSparse;

LinkTable loadFrom(const std::string& path) {
  IniFile ini;
  LinkTable table;
  loadLinkFile(ini, path, table);
  return table;
}

int filledSlots(const LinkTable& t) {
  int n = 0;
  for (int m = 0; m < kModes; ++m)
    for (int i = 0; i < kSlots; ++i) n += !t.names[m][i].empty() || !t.urls[m][i].empty();
  return n;
}

TEST(LinkFile, PathIsBesideTheProgram) {
  EXPECT_EQ(linkFilePath("/opt/perchly"), "/opt/perchly/data/links/plink.dat");
}

TEST(LinkFile, NoFileGivesAnEmptyLoadedTable) {
  TempFolder dir;
  IniFile ini;
  LinkTable t;
  EXPECT_EQ(loadLinkFile(ini, dir.file("data/links/plink.dat"), t), ini::ReadStatus::Missing);
  EXPECT_TRUE(t.loaded);
  EXPECT_EQ(filledSlots(t), 0);
}

TEST(LinkFile, OneLinkInOneSlot) {
  TempFolder dir;
  dir.write("plink.dat", "[3]\r\nname4=Search\r\nurl4=http://search.example\r\n");
  const LinkTable t = loadFrom(dir.file("plink.dat"));
  EXPECT_EQ(t.names[3][4], "Search");
  EXPECT_EQ(t.urls[3][4], "http://search.example");
  EXPECT_EQ(filledSlots(t), 1);
}

TEST(LinkFile, EveryCellComesFromItsOwnSectionAndKey) {
  TempFolder dir;
  std::string file;
  for (int m = 0; m < kModes; ++m) {
    file += "[" + std::to_string(m) + "]\r\n";
    for (int i = 0; i < kSlots; ++i) {
      file += "name" + std::to_string(i) + "=N" + std::to_string(m * 10 + i) + "\r\n";
      file += "url" + std::to_string(i) + "=http://u" + std::to_string(m * 10 + i) + "\r\n";
    }
  }
  dir.write("plink.dat", file);
  const LinkTable t = loadFrom(dir.file("plink.dat"));
  for (int m = 0; m < kModes; ++m) {
    for (int i = 0; i < kSlots; ++i) {
      EXPECT_EQ(t.names[m][i], "N" + std::to_string(m * 10 + i));
      EXPECT_EQ(t.urls[m][i], "http://u" + std::to_string(m * 10 + i));
    }
  }
}

TEST(LinkFile, OtherSectionsAndKeysHaveNoEffect) {
  TempFolder dir;
  dir.write("plink.dat",
            "name0=head\n[9]\nname0=nine\n[03]\nname0=x\n[1]\nname10=x\nurl=x\nname=x\n"
            "nameA=x\n name 1=x\n[ 2 ]\nNAME1=Two\nURL1=http://two\n");
  const LinkTable t = loadFrom(dir.file("plink.dat"));
  EXPECT_EQ(t.names[2][1], "Two");  // header blanks and key case do not matter
  EXPECT_EQ(t.urls[2][1], "http://two");
  EXPECT_EQ(filledSlots(t), 1);
}

TEST(LinkFile, FollowsTheReadingRulesOfSingleReads) {
  TempFolder dir;
  dir.write("plink.dat",
            "[0]\nname0 = \"Quoted\" \nname0=second\nurl0\nurl0=http://shadowed\n"
            "name1=caf\xE9\n[0]\nname2=in duplicate section\n");
  const LinkTable t = loadFrom(dir.file("plink.dat"));
  EXPECT_EQ(t.names[0][0], "Quoted");
  EXPECT_EQ(t.urls[0][0], "");
  EXPECT_EQ(t.names[0][1], "caf\xC3\xA9");
  EXPECT_EQ(t.names[0][2], "");
  // The same answers one read at a time.
  IniFile ini;
  ini.setPath(dir.file("plink.dat"));
  ini.setSection("0");
  for (const char* key : {"name0", "url0", "name1", "name2"}) {
    ini.setKey(key);
    const int slot = key[std::string(key).size() - 1] - '0';
    EXPECT_EQ(ini.value(), key[0] == 'n' ? t.names[0][slot] : t.urls[0][slot]) << key;
  }
}

TEST(LinkFile, NameWithoutUrlAndUrlWithoutName) {
  TempFolder dir;
  dir.write("plink.dat", "[5]\nname1=Only a name\nurl2=http://only.url\n");
  const LinkTable t = loadFrom(dir.file("plink.dat"));
  EXPECT_EQ(t.names[5][1], "Only a name");
  EXPECT_EQ(t.urls[5][1], "");
  EXPECT_EQ(t.names[5][2], "");
  EXPECT_EQ(t.urls[5][2], "http://only.url");
}

TEST(LinkFile, LongUrlComesBackWhole) {
  TempFolder dir;
  const std::string url = "http://example.org/" + std::string(281, 'q');
  dir.write("plink.dat", "[8]\nurl9=" + url + "\n");
  EXPECT_EQ(loadFrom(dir.file("plink.dat")).urls[8][9], url);
}

// The table is reloaded into the same object after every save: each cell must then come from
// the file as it is now, also the cells that the file no longer fills.
TEST(LinkFile, AReloadReplacesEveryCellOfTheTable) {
  TempFolder dir;
  std::string full;
  for (int m = 0; m < kModes; ++m) {
    full += "[" + std::to_string(m) + "]\n";
    for (int i = 0; i < kSlots; ++i)
      full += "name" + std::to_string(i) + "=N\nurl" + std::to_string(i) + "=U\n";
  }
  dir.write("plink.dat", full);
  IniFile ini;
  LinkTable t;
  loadLinkFile(ini, dir.file("plink.dat"), t);
  ASSERT_EQ(filledSlots(t), kModes * kSlots);
  dir.write("plink.dat", "[0]\nname0=A\n");
  loadLinkFile(ini, dir.file("plink.dat"), t);
  EXPECT_EQ(t.names[0][0], "A");
  EXPECT_EQ(t.urls[0][0], "");
  EXPECT_EQ(filledSlots(t), 1);
}

TEST(LinkFile, ASaveThenLoadShowsTheNewLink) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  dir.write("plink.dat", "; my links\n[1]\nname0=Keep\nurl0=http://keep\n");
  IniFile link;
  link.setPath(path);
  link.setSection("1");
  link.setKey("name3");
  link.setValue("New");
  link.setKey("url3");
  link.setValue("http://new");
  const LinkTable t = loadFrom(path);
  EXPECT_EQ(t.names[1][3], "New");
  EXPECT_EQ(t.urls[1][3], "http://new");
  EXPECT_EQ(t.names[1][0], "Keep");
  EXPECT_EQ(dir.read("plink.dat"),
            "; my links\n[1]\nname0=Keep\nurl0=http://keep\nname3=New\nurl3=http://new\n");
}

// Files that are no link file: the load survives them, reads what the rules find, and leaves
// them alone: same inode, size and time stamp, and (where they are small enough to compare) the
// same bytes.
void expectLoadLeavesFileAlone(const TempFolder& dir) {
  const std::string path = dir.file("plink.dat");
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  const bool compareBytes = static_cast<std::uint64_t>(before.st_size) <= ini::kMaxFileBytes;
  const std::string bytes = compareBytes ? dir.read("plink.dat") : std::string();
  const LinkTable t = loadFrom(path);
  EXPECT_TRUE(t.loaded);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_size, before.st_size);
  if (compareBytes) {
    EXPECT_EQ(dir.read("plink.dat"), bytes);
  }
}

constexpr std::string_view kHead = "[4]\nname2=Early\n[junk]\n";
constexpr std::string_view kTail = "\n[4]\nname3=in the duplicate\n[7]\nurl1=http://late\n";

TEST(LinkFile, RandomBytes) {
  TempFolder dir;
  std::mt19937 rng(7);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  dir.write("plink.dat", bytes);
  expectLoadLeavesFileAlone(dir);
}

TEST(LinkFile, OneEndlessLineHoldsNoLink) {
  TempFolder dir;
  const std::string head = "[0]name0=";
  dir.write("plink.dat", head + std::string(ini::kMaxFileBytes - head.size(), 'x'));
  expectLoadLeavesFileAlone(dir);
  EXPECT_EQ(filledSlots(loadFrom(dir.file("plink.dat"))), 0);
}

TEST(LinkFile, AFileAtTheSizeBoundStillFindsItsLinks) {
  TempFolder dir;
  writeSparse(dir.file("plink.dat"), ini::kMaxFileBytes, kHead, kTail);
  expectLoadLeavesFileAlone(dir);
  IniFile ini;
  LinkTable t;
  EXPECT_EQ(loadLinkFile(ini, dir.file("plink.dat"), t), ini::ReadStatus::Ok);
  EXPECT_EQ(t.names[4][2], "Early");
  EXPECT_EQ(t.names[4][3], "");
  EXPECT_EQ(t.urls[7][1], "http://late");
}

// A file over the bound would cost its size in memory at every start (a sparse file of 64 GiB
// threw std::bad_alloc): it is not read, holds no links, and the caller gets a line to show.
TEST(LinkFile, AFileOverTheSizeBoundHoldsNoLinksAndSaysSo) {
  for (const std::uint64_t size : {std::uint64_t{ini::kMaxFileBytes} + 1, std::uint64_t{64} << 30}) {
    TempFolder dir;
    const std::string path = dir.file("plink.dat");
    writeSparse(path, size, kHead, kTail);
    expectLoadLeavesFileAlone(dir);
    IniFile ini;
    LinkTable t;
    t.names[4][2] = "stale";
    EXPECT_EQ(loadLinkFile(ini, path, t), ini::ReadStatus::TooBig) << size;
    EXPECT_TRUE(t.loaded);
    EXPECT_EQ(filledSlots(t), 0) << size;
    const std::string line = ini::problemText(ini::ReadStatus::TooBig, path);
    EXPECT_NE(line.find(path), std::string::npos) << line;
    EXPECT_NE(line.find("4 MiB"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
  EXPECT_EQ(ini::problemText(ini::ReadStatus::Ok, "f"), "");
  EXPECT_EQ(ini::problemText(ini::ReadStatus::Missing, "f"), "");
}

TEST(LinkFile, ADirectoryInsteadOfTheFileReadsAsEmpty) {
  TempFolder dir;
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "plink.dat");
  EXPECT_EQ(filledSlots(loadFrom(dir.file("plink.dat"))), 0);
}

TEST(LinkFile, OneThatCannotBeReadHoldsNoLinksAndSaysWhy) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
    const char* why;
  };
  const Case cases[] = {
      {"Directory", [](const std::string& p) { ASSERT_TRUE(std::filesystem::create_directory(p)); },
       "not a regular file"},
      {"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
      {"LinkLoop", [](const std::string& p) { std::filesystem::create_symlink(p, p); }, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string path = dir.file("plink.dat");
    c.make(path);
    IniFile ini;
    LinkTable t;
    t.names[4][2] = "stale";
    EXPECT_EQ(loadLinkFile(ini, path, t), ini::ReadStatus::Failed);
    EXPECT_EQ(filledSlots(t), 0);
    const std::string line = ini::problemText(ini::ReadStatus::Failed, path);
    EXPECT_NE(line.find(path), std::string::npos) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace perchly::links
