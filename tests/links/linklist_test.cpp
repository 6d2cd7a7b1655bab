// The link file and the link table: the path rule, loadPLinks over the cases the file meets,
// and files that are no link file at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>

#include "links/linklist.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using test::TempFolder;

LinkTable loadFrom(const std::string& path) {
  CIniFile ini;
  LinkTable table;
  loadPLinks(ini, path, table);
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
  const LinkTable t = loadFrom(dir.file("data/links/plink.dat"));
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
  CIniFile ini;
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

TEST(LinkFile, LoadRebuildsTheWholeTableAndLeavesTheAccessorOnTheLastKey) {
  TempFolder dir;
  dir.write("plink.dat", "[0]\nname0=A\n");
  CIniFile ini;
  LinkTable t;
  t.names[4][4] = "stale";
  t.urls[0][0] = "stale";
  loadPLinks(ini, dir.file("plink.dat"), t);
  EXPECT_EQ(t.names[0][0], "A");
  EXPECT_EQ(t.urls[0][0], "");
  EXPECT_EQ(t.names[4][4], "");
  EXPECT_EQ(ini.path(), dir.file("plink.dat"));
  EXPECT_EQ(ini.section(), "8");
  EXPECT_EQ(ini.key(), "url9");
  EXPECT_EQ(ini.lastReturnCode(), 0);
}

TEST(LinkFile, ASaveThenLoadShowsTheNewLink) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  dir.write("plink.dat", "; my links\n[1]\nname0=Keep\nurl0=http://keep\n");
  CIniFile link;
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
// their bytes and their time stamps alone.
void expectLoadLeavesFileAlone(const TempFolder& dir) {
  const std::string path = dir.file("plink.dat");
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  const std::string bytes = dir.read("plink.dat");
  const LinkTable t = loadFrom(path);
  EXPECT_TRUE(t.loaded);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(dir.read("plink.dat"), bytes);
}

TEST(LinkFile, RandomBytes) {
  TempFolder dir;
  std::mt19937 rng(7);
  std::string bytes(4 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  dir.write("plink.dat", bytes);
  expectLoadLeavesFileAlone(dir);
}

TEST(LinkFile, OneEndlessLineHoldsNoLink) {
  TempFolder dir;
  dir.write("plink.dat", "[0]name0=" + std::string(32 << 20, 'x'));
  expectLoadLeavesFileAlone(dir);
  EXPECT_EQ(filledSlots(loadFrom(dir.file("plink.dat"))), 0);
}

TEST(LinkFile, HugeFileStillFindsItsLinks) {
  TempFolder dir;
  std::string file = "[4]\nname2=Early\n[junk]\n";
  const std::string filler = "k=" + std::string(1000, 'z') + "\n";
  while (file.size() < (64u << 20)) file += filler;
  file += "[4]\nname3=in the duplicate\n[7]\nurl1=http://late\n";
  dir.write("plink.dat", file);
  expectLoadLeavesFileAlone(dir);
  const LinkTable t = loadFrom(dir.file("plink.dat"));
  EXPECT_EQ(t.names[4][2], "Early");
  EXPECT_EQ(t.names[4][3], "");
  EXPECT_EQ(t.urls[7][1], "http://late");
}

TEST(LinkFile, ADirectoryInsteadOfTheFileReadsAsEmpty) {
  TempFolder dir;
  std::filesystem::create_directory(dir.path() / "plink.dat");
  EXPECT_EQ(filledSlots(loadFrom(dir.file("plink.dat"))), 0);
}

}  // namespace
}  // namespace perchly::links
