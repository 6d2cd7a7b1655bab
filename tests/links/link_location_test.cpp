// SPDX-License-Identifier: MIT
// Which link file the program uses, and the first start's copy of the starter file into the
// user's data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "links/link_location.h"
#include "sparse_file.h"
#include "support/case_names.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using test::PrintTo;  // cases print as their names
using test::TempFolder;

constexpr const char* kStarter = "[0]\r\nname0=Start\r\nurl0=http://start.example\r\n";
constexpr const char* kUsers = "[1]\r\nname1=Mine\r\nurl1=http://mine.example\r\n";
constexpr const char* kUserFile = "data/Perchly-Blue/links/plink.dat";
constexpr mode_t kReadOnlyFolder = 0555;
constexpr mode_t kOpenFolder = 0755;

// A program folder with its starter file, and a user's data folder beside it.
struct Installed {
  TempFolder dir;
  std::string program = dir.file("program");
  std::string dataHome = dir.file("data");

  explicit Installed(mode_t linksMode = kReadOnlyFolder) {
    dir.write("program/data/links/plink.dat", kStarter);
    ::chmod(dir.file("program/data/links").c_str(), linksMode);
  }
  LinkLocation location() const { return LinkLocation(program, dataHome); }
  std::string userFile() const { return dir.file(kUserFile); }
};

struct ChoiceCase {
  const char* name;
  std::function<void(Installed&)> arrange;
  bool perUser;
};

class LinkFileChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LinkFileChoice, FollowsWhetherTheProgramFolderMayBeWritten) {
  Installed inst(kOpenFolder);
  GetParam().arrange(inst);
  const LinkLocation where = inst.location();
  EXPECT_EQ(where.perUser(), GetParam().perUser);
  EXPECT_EQ(where.path(), GetParam().perUser ? inst.userFile() : inst.program + "/data/links/plink.dat");
  EXPECT_EQ(where.starter(), inst.program + "/data/links/plink.dat");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkFileChoice,
    ::testing::Values(
        ChoiceCase{"WritableFolder", [](Installed&) {}, false},
        ChoiceCase{"ReadOnlyFolder",
                   [](Installed& i) { ::chmod(i.dir.file("program/data/links").c_str(), kReadOnlyFolder); },
                   true},
        // Only the folder's mode counts, not the starter file's: the file may be made writable.
        ChoiceCase{"ReadOnlyFileInWritableFolder",
                   [](Installed& i) { ::chmod(i.dir.file("program/data/links/plink.dat").c_str(), 0444); },
                   false},
        ChoiceCase{"NoLinksFolderInWritableProgramFolder",
                   [](Installed& i) { std::filesystem::remove_all(i.dir.file("program/data/links")); },
                   false},
        ChoiceCase{"NoLinksFolderInReadOnlyProgramFolder",
                   [](Installed& i) {
                     std::filesystem::remove_all(i.dir.file("program/data/links"));
                     ::chmod(i.program.c_str(), kReadOnlyFolder);
                   },
                   true},
        ChoiceCase{"LinksIsAFile",
                   [](Installed& i) {
                     std::filesystem::remove_all(i.dir.file("program/data/links"));
                     i.dir.write("program/data/links", "x");
                     ::chmod(i.program.c_str(), kReadOnlyFolder);
                     ::chmod((i.program + "/data").c_str(), kReadOnlyFolder);
                   },
                   true},
        ChoiceCase{"ReadOnlyFolderButNoDataHome",
                   [](Installed& i) {
                     ::chmod(i.dir.file("program/data/links").c_str(), kReadOnlyFolder);
                     i.dataHome.clear();
                   },
                   false}),
    test::CaseName<ChoiceCase>);

TEST(LinkFileSeed, FirstStartCopiesTheStarterFile) {
  Installed inst;
  const LinkLocation where = inst.location();
  EXPECT_EQ(where.prepare(), SeedResult::Seeded);
  EXPECT_EQ(inst.dir.read(kUserFile), kStarter);
  EXPECT_EQ(inst.dir.read("program/data/links/plink.dat"), kStarter);
  struct stat st {};
  ASSERT_EQ(::stat(inst.userFile().c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_NE(st.st_mode & S_IWUSR, 0u) << "the user's copy must be the user's to change";
  ASSERT_EQ(::stat(inst.dir.file("data/Perchly-Blue").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Nothing but the file is left in its folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& e :
       std::filesystem::directory_iterator(inst.dir.file("data/Perchly-Blue/links")))
    ++entries;
  EXPECT_EQ(entries, 1);
  // A second start finds the user's file and keeps it.
  EXPECT_EQ(where.prepare(), SeedResult::Kept);
}

TEST(LinkFileSeed, WritableProgramFolderNeedsNoCopy) {
  Installed inst(kOpenFolder);
  EXPECT_EQ(inst.location().prepare(), SeedResult::NotNeeded);
  EXPECT_FALSE(std::filesystem::exists(inst.dataHome));
}

struct SeedCase {
  const char* name;
  std::function<void(Installed&)> arrange;
  SeedResult result;
  std::function<void(const Installed&)> check;
};

class LinkFileSeedCases : public ::testing::TestWithParam<SeedCase> {};

TEST_P(LinkFileSeedCases, NeverReplacesWhatIsThere) {
  Installed inst;
  GetParam().arrange(inst);
  EXPECT_EQ(inst.location().prepare(), GetParam().result);
  GetParam().check(inst);
}

void userFileHolds(const Installed& i, const std::string& bytes) { EXPECT_EQ(i.dir.read(kUserFile), bytes); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkFileSeedCases,
    ::testing::Values(
        SeedCase{"ExistingUserFile", [](Installed& i) { i.dir.write(kUserFile, kUsers); }, SeedResult::Kept,
                 [](const Installed& i) { userFileHolds(i, kUsers); }},
        SeedCase{"EmptyUserFile", [](Installed& i) { i.dir.write(kUserFile, ""); }, SeedResult::Kept,
                 [](const Installed& i) { userFileHolds(i, ""); }},
        SeedCase{"UserFileIsASymlink",
                 [](Installed& i) {
                   i.dir.write("elsewhere/mine.dat", kUsers);
                   std::filesystem::create_directories(i.dir.file("data/Perchly-Blue/links"));
                   std::filesystem::create_symlink(i.dir.file("elsewhere/mine.dat"), i.userFile());
                 },
                 SeedResult::Kept,
                 [](const Installed& i) {
                   EXPECT_TRUE(std::filesystem::is_symlink(i.userFile()));
                   EXPECT_EQ(i.dir.read("elsewhere/mine.dat"), kUsers);
                 }},
        SeedCase{"UserFileIsADanglingSymlink",
                 [](Installed& i) {
                   std::filesystem::create_directories(i.dir.file("data/Perchly-Blue/links"));
                   std::filesystem::create_symlink(i.dir.file("elsewhere/none.dat"), i.userFile());
                 },
                 SeedResult::Kept,
                 [](const Installed& i) {
                   EXPECT_TRUE(std::filesystem::is_symlink(i.userFile()));
                   EXPECT_FALSE(std::filesystem::exists(i.dir.file("elsewhere/none.dat")));
                 }},
        SeedCase{"FolderAtTheUserPath",
                 [](Installed& i) { std::filesystem::create_directories(i.userFile()); }, SeedResult::Kept,
                 [](const Installed& i) { EXPECT_TRUE(std::filesystem::is_directory(i.userFile())); }},
        SeedCase{"FifoAtTheUserPath",
                 [](Installed& i) {
                   std::filesystem::create_directories(i.dir.file("data/Perchly-Blue/links"));
                   ASSERT_EQ(::mkfifo(i.userFile().c_str(), 0600), 0);
                 },
                 SeedResult::Kept,
                 [](const Installed& i) { EXPECT_TRUE(std::filesystem::is_fifo(i.userFile())); }},
        SeedCase{"NoStarterFile",
                 [](Installed& i) {
                   ::chmod(i.dir.file("program/data/links").c_str(), kOpenFolder);
                   std::filesystem::remove(i.dir.file("program/data/links/plink.dat"));
                   ::chmod(i.dir.file("program/data/links").c_str(), kReadOnlyFolder);
                 },
                 SeedResult::NoStarter,
                 [](const Installed& i) { EXPECT_FALSE(std::filesystem::exists(i.userFile())); }},
        SeedCase{"StarterIsAFifo",
                 [](Installed& i) {
                   ::chmod(i.dir.file("program/data/links").c_str(), kOpenFolder);
                   std::filesystem::remove(i.dir.file("program/data/links/plink.dat"));
                   ASSERT_EQ(::mkfifo(i.dir.file("program/data/links/plink.dat").c_str(), 0644), 0);
                   ::chmod(i.dir.file("program/data/links").c_str(), kReadOnlyFolder);
                 },
                 SeedResult::NoStarter,
                 [](const Installed& i) { EXPECT_FALSE(std::filesystem::exists(i.userFile())); }},
        SeedCase{"StarterTooBig",
                 [](Installed& i) {
                   ::chmod(i.dir.file("program/data/links").c_str(), kOpenFolder);
                   testing::writeSparse(i.dir.file("program/data/links/plink.dat"), std::uint64_t{64} << 20,
                                        "[0]\r\n", "\r\n");
                   ::chmod(i.dir.file("program/data/links").c_str(), kReadOnlyFolder);
                 },
                 SeedResult::NoStarter,
                 [](const Installed& i) { EXPECT_FALSE(std::filesystem::exists(i.userFile())); }},
        SeedCase{"DataHomeIsAFile", [](Installed& i) { i.dir.write("data", "x"); }, SeedResult::Failed,
                 [](const Installed& i) { EXPECT_EQ(i.dir.read("data"), "x"); }}),
    test::CaseName<SeedCase>);

// A tree laid out by the install rules: the starter under its own name marks it.
struct MarkedTree {
  TempFolder dir;
  std::string program = dir.file("program");
  std::string dataHome = dir.file("data");

  MarkedTree() { dir.write("program/data/links/plink.dat.starter", kStarter); }
  LinkLocation location() const { return LinkLocation(program, dataHome); }
  std::string userFile() const { return dir.file(kUserFile); }
  std::string oldFile() const { return dir.file("program/data/links/plink.dat"); }
};

TEST(InstalledLinkFile, IsTheUsersEvenWhenTheProgramFolderIsWritable) {
  MarkedTree tree;
  const LinkLocation where = tree.location();
  EXPECT_TRUE(where.perUser());
  EXPECT_EQ(where.path(), tree.userFile());
  EXPECT_EQ(where.starter(), tree.program + "/data/links/plink.dat.starter");
  EXPECT_EQ(where.prepare(), SeedResult::Seeded);
  EXPECT_EQ(tree.dir.read(kUserFile), kStarter);
  EXPECT_FALSE(std::filesystem::exists(tree.oldFile()));
}

TEST(InstalledLinkFile, WithoutADataFolderIsNoFileOfTheProgramFolder) {
  MarkedTree tree;
  tree.dataHome.clear();
  const LinkLocation where = tree.location();
  EXPECT_TRUE(where.path().empty()) << where.path();
  EXPECT_EQ(where.prepare(), SeedResult::Failed);
  EXPECT_FALSE(std::filesystem::exists(tree.oldFile()));
}

struct MoveCase {
  const char* name;
  std::function<void(MarkedTree&)> arrange;
  SeedResult result;
  std::function<void(const MarkedTree&)> check;
};

class OldInstalledLinkFile : public ::testing::TestWithParam<MoveCase> {};

TEST_P(OldInstalledLinkFile, GoesToTheUsersPlaceOnce) {
  MarkedTree tree;
  GetParam().arrange(tree);
  EXPECT_EQ(tree.location().prepare(), GetParam().result);
  GetParam().check(tree);
  // Whatever the first start did, the second keeps it.
  EXPECT_EQ(tree.location().prepare(), SeedResult::Kept);
}

void symlinkedOldFile(MarkedTree& m, const std::string& target) {
  m.dir.write("elsewhere/mine.dat", kUsers);
  std::filesystem::create_symlink(target, m.oldFile());
}

void movedSymlink(const MarkedTree& m) {
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(m.oldFile())));
  EXPECT_TRUE(std::filesystem::is_symlink(m.userFile()));
  EXPECT_EQ(m.dir.read(kUserFile), kUsers);
  EXPECT_EQ(std::filesystem::canonical(m.userFile()),
            std::filesystem::canonical(m.dir.file("elsewhere/mine.dat")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OldInstalledLinkFile,
    ::testing::Values(MoveCase{"RegularFile",
                               [](MarkedTree& m) { m.dir.write("program/data/links/plink.dat", kUsers); },
                               SeedResult::Moved,
                               [](const MarkedTree& m) {
                                 EXPECT_EQ(m.dir.read(kUserFile), kUsers);
                                 EXPECT_FALSE(std::filesystem::exists(m.oldFile()));
                                 EXPECT_EQ(m.dir.read("program/data/links/plink.dat.starter"), kStarter);
                               }},
                      MoveCase{"AbsoluteSymlink",
                               [](MarkedTree& m) { symlinkedOldFile(m, m.dir.file("elsewhere/mine.dat")); },
                               SeedResult::Moved, movedSymlink},
                      MoveCase{"RelativeSymlink",
                               [](MarkedTree& m) { symlinkedOldFile(m, "../../../elsewhere/mine.dat"); },
                               SeedResult::Moved, movedSymlink},
                      MoveCase{"UserFileThereAlready",
                               [](MarkedTree& m) {
                                 m.dir.write("program/data/links/plink.dat", kStarter);
                                 m.dir.write(kUserFile, kUsers);
                               },
                               SeedResult::Kept,
                               [](const MarkedTree& m) {
                                 EXPECT_EQ(m.dir.read(kUserFile), kUsers);
                                 EXPECT_EQ(m.dir.read("program/data/links/plink.dat"), kStarter);
                               }},
                      // Another user's folder (a system install): its file is not ours to take.
                      MoveCase{"ReadOnlyProgramFolder",
                               [](MarkedTree& m) {
                                 m.dir.write("program/data/links/plink.dat", kUsers);
                                 ::chmod(m.dir.file("program/data/links").c_str(), kReadOnlyFolder);
                               },
                               SeedResult::Seeded,
                               [](const MarkedTree& m) {
                                 EXPECT_EQ(m.dir.read(kUserFile), kStarter);
                                 EXPECT_EQ(m.dir.read("program/data/links/plink.dat"), kUsers);
                                 ::chmod(m.dir.file("program/data/links").c_str(), kOpenFolder);
                               }},
                      MoveCase{"OldFileIsAFifo",
                               [](MarkedTree& m) {
                                 std::filesystem::create_directories(m.dir.file("program/data/links"));
                                 ASSERT_EQ(::mkfifo(m.oldFile().c_str(), 0600), 0);
                               },
                               SeedResult::Seeded,
                               [](const MarkedTree& m) {
                                 EXPECT_EQ(m.dir.read(kUserFile), kStarter);
                                 EXPECT_TRUE(std::filesystem::is_fifo(m.oldFile()));
                               }}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

struct DataHomeCase {
  const char* name;
  const char* xdg;
  const char* home;
  const char* expected;
};

class UserDataHome : public ::testing::TestWithParam<DataHomeCase> {};

TEST_P(UserDataHome, TakesOnlyAbsolutePaths) {
  EXPECT_EQ(userDataHome(GetParam().xdg, GetParam().home), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserDataHome,
                         ::testing::Values(DataHomeCase{"Xdg", "/x/share", "/home/u", "/x/share"},
                                           DataHomeCase{"NoXdg", nullptr, "/home/u", "/home/u/.local/share"},
                                           DataHomeCase{"EmptyXdg", "", "/home/u", "/home/u/.local/share"},
                                           DataHomeCase{"RelativeXdg", "share", "/home/u",
                                                        "/home/u/.local/share"},
                                           DataHomeCase{"NoHome", nullptr, nullptr, ""},
                                           DataHomeCase{"RelativeHome", nullptr, "home", ""}),
                         test::CaseName<DataHomeCase>);

// The configuration folder (the autostart entry's) by the same rule.
TEST(UserConfigHome, TakesOnlyAbsolutePaths) {
  EXPECT_EQ(userConfigHome("/x/config", "/home/u"), "/x/config");
  EXPECT_EQ(userConfigHome("config", "/home/u"), "/home/u/.config");
  EXPECT_EQ(userConfigHome(nullptr, "/home/u"), "/home/u/.config");
  EXPECT_EQ(userConfigHome(nullptr, nullptr), "");
  EXPECT_EQ(userConfigHome("", ""), "");
}

}  // namespace
}  // namespace perchly::links
