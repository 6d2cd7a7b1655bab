// SPDX-License-Identifier: MIT
// The lock file on real files: what it takes, what it refuses and leaves alone, and that a
// lock goes with its holder.

#include "shell/file_lock.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "file_snapshot.h"
#include "scratch.h"
#include "support/case_names.h"

namespace perchly {
namespace {

using test::Child;
using test::kNobody;
using test::kNoGroup;
using test::makeFile;
using test::nameOf;
using test::PrintTo;  // cases print as their names

using Lock = test::Scratch;

enum class Thing { Nothing, OwnFile, LinkToOwnFile, DanglingLink, Fifo, Folder, OtherUsersFile };

struct TakeCase {
  const char* name;
  Thing there;
  bool taken;
};

const TakeCase kTakes[] = {
    {"nothing there", Thing::Nothing, true},
    {"own file", Thing::OwnFile, true},
    {"link to own file", Thing::LinkToOwnFile, false},
    {"dangling link", Thing::DanglingLink, false},
    {"fifo", Thing::Fifo, false},
    {"folder", Thing::Folder, false},
    {"other users file", Thing::OtherUsersFile, false},
};

class Taking : public Lock, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(Taking, TakesOnlyARegularFileOfThisUsersAndChangesNothingElse) {
  const TakeCase& c = GetParam();
  const QString path = at("lock");
  switch (c.there) {
    case Thing::Nothing:
      break;
    case Thing::OwnFile:
      ASSERT_TRUE(makeFile(path));
      break;
    case Thing::LinkToOwnFile:
      ASSERT_TRUE(makeFile(at("target")));
      ASSERT_EQ(::symlink(nameOf(at("target")).constData(), nameOf(path).constData()), 0);
      break;
    case Thing::DanglingLink:
      ASSERT_EQ(::symlink(nameOf(at("target")).constData(), nameOf(path).constData()), 0);
      break;
    case Thing::Fifo:
      ASSERT_EQ(::mkfifo(nameOf(path).constData(), 0600), 0);
      break;
    case Thing::Folder:
      ASSERT_EQ(::mkdir(nameOf(path).constData(), 0700), 0);
      break;
    case Thing::OtherUsersFile:
      ASSERT_TRUE(makeFile(path));
      ASSERT_EQ(::chown(nameOf(path).constData(), kNobody, kNoGroup), 0);
      break;
  }
  const FileSnapshot before = snapshot(path);

  const mode_t old = ::umask(0);
  const std::optional<FileLock> lock = FileLock::take(path, 100);
  ::umask(old);
  EXPECT_EQ(lock.has_value(), c.taken);

  const FileSnapshot after = snapshot(path);
  if (before.exists) {
    EXPECT_EQ(after, before);
  } else {
    ASSERT_TRUE(after.exists);
    EXPECT_TRUE(S_ISREG(after.mode));
    EXPECT_EQ(after.mode & 07777, S_IRUSR | S_IWUSR);
  }
  // Nothing a link points to is made or changed.
  if (c.there == Thing::LinkToOwnFile) {
    EXPECT_EQ(test::contentOf(at("target")), "kept\n");
  }
  if (c.there == Thing::DanglingLink) {
    EXPECT_FALSE(QFile::exists(at("target")));
  }
  if (c.there == Thing::OwnFile) {
    EXPECT_EQ(test::contentOf(path), "kept\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Things, Taking, ::testing::ValuesIn(kTakes), test::CaseName<TakeCase>);

TEST_F(Lock, HeldLockIsWaitedForThenRefused) {
  std::optional<FileLock> first = FileLock::take(at("lock"), 100);
  ASSERT_TRUE(first);
  EXPECT_TRUE(FileLock::isHeld(at("lock")));
  errno = 0;
  EXPECT_FALSE(FileLock::take(at("lock"), 100));
  EXPECT_EQ(errno, EWOULDBLOCK);
  first.reset();
  EXPECT_FALSE(FileLock::isHeld(at("lock")));
  EXPECT_TRUE(FileLock::take(at("lock"), 100));
}

TEST_F(Lock, LockLetGoWhileWaitingIsTaken) {
  std::optional<FileLock> first = FileLock::take(at("lock"), 100);
  ASSERT_TRUE(first);
  // The child waits long; the parent lets go once the child is waiting.
  Child waiter(
      [&] {
        // The parent's lock stays held through the parent's own descriptor only.
        first.reset();
        return true;
      },
      [&] { return FileLock::take(at("lock"), 20000) ? 0 : 1; });
  ASSERT_TRUE(waiter.ready());
  ::usleep(100 * 1000);
  first.reset();
  EXPECT_EQ(waiter.exitStatus(), 0);
}

TEST_F(Lock, LockGoesWithAKilledHolder) {
  std::optional<FileLock> held;
  Child holder([&] { return (held = FileLock::take(at("lock"), 100)).has_value(); });
  ASSERT_TRUE(holder.ready());
  EXPECT_TRUE(FileLock::isHeld(at("lock")));
  holder.kill();
  EXPECT_FALSE(FileLock::isHeld(at("lock")));
  EXPECT_TRUE(FileLock::take(at("lock"), 100));
}

TEST_F(Lock, HeldIsNeverSaidOfWhatIsNoLockFileOfOurs) {
  EXPECT_FALSE(FileLock::isHeld(at("lock")));
  // Asking makes nothing.
  EXPECT_FALSE(QFile::exists(at("lock")));

  const std::optional<FileLock> held = FileLock::take(at("lock"), 100);
  ASSERT_TRUE(held);
  ASSERT_EQ(::symlink(nameOf(at("lock")).constData(), nameOf(at("link")).constData()), 0);
  EXPECT_FALSE(FileLock::isHeld(at("link")));
  ASSERT_EQ(::mkfifo(nameOf(at("fifo")).constData(), 0600), 0);
  EXPECT_FALSE(FileLock::isHeld(at("fifo")));
}

}  // namespace
}  // namespace perchly
