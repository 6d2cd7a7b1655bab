// SPDX-License-Identifier: MIT
// Folders only this user can enter, on real folders: what counts as one, and what making one
// makes and leaves alone.

#include "shell/private_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "scratch.h"
#include "support/case_names.h"

namespace perchly {
namespace {

using test::kNobody;
using test::kNoGroup;
using test::nameOf;
using test::PrintTo;  // cases print as their names

mode_t modeOf(const QString& path) {
  struct stat st {};
  return ::lstat(nameOf(path).constData(), &st) == 0 ? st.st_mode : 0;
}

using Folder = test::Scratch;

enum class Thing { OwnFolder, LinkToPrivateFolder, OtherUsersFolder, RegularFile, Nothing };

struct PrivateCase {
  const char* name;
  Thing there;
  mode_t mode;
  bool isPrivate;
};

const PrivateCase kPrivate[] = {
    {"own 0700 folder", Thing::OwnFolder, 0700, true},
    {"group may enter", Thing::OwnFolder, 0710, false},
    {"others may read", Thing::OwnFolder, 0704, false},
    {"sticky but open to all", Thing::OwnFolder, 01777, false},
    {"owner may not enter", Thing::OwnFolder, 0600, false},
    {"owner may not write", Thing::OwnFolder, 0500, false},
    {"link to a private folder", Thing::LinkToPrivateFolder, 0700, false},
    {"other users 0700 folder", Thing::OtherUsersFolder, 0700, false},
    {"regular file 0700", Thing::RegularFile, 0700, false},
    {"nothing", Thing::Nothing, 0700, false},
};

class PrivateFolder : public Folder, public ::testing::WithParamInterface<PrivateCase> {};

TEST_P(PrivateFolder, IsOnlyAFolderOfThisUsersAlone) {
  const PrivateCase& c = GetParam();
  const QString path = at("folder");
  switch (c.there) {
    case Thing::OwnFolder:
    case Thing::OtherUsersFolder:
      ASSERT_EQ(::mkdir(nameOf(path).constData(), 0700), 0);
      if (c.there == Thing::OtherUsersFolder) {
        ASSERT_EQ(::chown(nameOf(path).constData(), kNobody, kNoGroup), 0);
      }
      break;
    case Thing::LinkToPrivateFolder:
      ASSERT_EQ(::mkdir(nameOf(at("target")).constData(), 0700), 0);
      ASSERT_EQ(::symlink(nameOf(at("target")).constData(), nameOf(path).constData()), 0);
      break;
    case Thing::RegularFile: {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      break;
    }
    case Thing::Nothing:
      break;
  }
  if (c.there != Thing::Nothing && c.there != Thing::LinkToPrivateFolder) {
    ASSERT_EQ(::chmod(nameOf(path).constData(), c.mode), 0);
  }
  EXPECT_EQ(isPrivateFolder(path), c.isPrivate);
}

INSTANTIATE_TEST_SUITE_P(Things, PrivateFolder, ::testing::ValuesIn(kPrivate), test::CaseName<PrivateCase>);

struct UmaskCase {
  const char* name;
  mode_t umask;
};

const UmaskCase kUmasks[] = {{"open umask", 0}, {"usual umask", 022}, {"tight umask", 077}};

class MakingAPrivateFolder : public Folder, public ::testing::WithParamInterface<UmaskCase> {};

TEST_P(MakingAPrivateFolder, GivesAFolderOfThisUsersAloneWithClosedFoldersAbove) {
  const QString path = at("cache/Perchly-Blue/instance-host");
  const mode_t old = ::umask(GetParam().umask);
  makePrivateFolder(path);
  ::umask(old);
  EXPECT_TRUE(isPrivateFolder(path));
  EXPECT_EQ(modeOf(path) & 07777, S_IRWXU);
  for (const char* above : {"cache", "cache/Perchly-Blue"}) {
    EXPECT_TRUE(S_ISDIR(modeOf(at(above)))) << above;
    EXPECT_EQ(modeOf(at(above)) & (S_IRWXG | S_IRWXO), 0u) << above;
  }
}

INSTANTIATE_TEST_SUITE_P(Umasks, MakingAPrivateFolder, ::testing::ValuesIn(kUmasks),
                         test::CaseName<UmaskCase>);

TEST_F(Folder, MakingLeavesWhatIsThereAsItWas) {
  // A folder open to others is not closed behind the user's back: it is just not private.
  ASSERT_EQ(::mkdir(nameOf(at("open")).constData(), 0755), 0);
  ASSERT_EQ(::chmod(nameOf(at("open")).constData(), 0755), 0);
  makePrivateFolder(at("open"));
  EXPECT_EQ(modeOf(at("open")) & 07777, 0755u);
  EXPECT_FALSE(isPrivateFolder(at("open")));

  // A link stays a link, and where it points gets nothing.
  ASSERT_EQ(::symlink(nameOf(at("elsewhere")).constData(), nameOf(at("link")).constData()), 0);
  makePrivateFolder(at("link"));
  EXPECT_TRUE(S_ISLNK(modeOf(at("link"))));
  EXPECT_FALSE(QFile::exists(at("elsewhere")));
  EXPECT_FALSE(isPrivateFolder(at("link")));
}

TEST_F(Folder, SomethingIsAtAPathEvenWhenItIsADanglingLink) {
  EXPECT_FALSE(somethingAt(at("missing")));
  EXPECT_TRUE(somethingAt(dir_.path()));
  ASSERT_EQ(::symlink(nameOf(at("missing")).constData(), nameOf(at("link")).constData()), 0);
  EXPECT_TRUE(somethingAt(at("link")));
}

}  // namespace
}  // namespace perchly
