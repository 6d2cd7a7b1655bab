// SPDX-License-Identifier: MIT
// The lock file on real files: what it takes, what it refuses and leaves alone, and that a
// lock goes with its holder.

#include "shell/file_lock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>

#include "support/case_names.h"

namespace perchly {
namespace {

using test::PrintTo;  // cases print as their names

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

QByteArray nameOf(const QString& path) { return QFile::encodeName(path); }

bool makeFile(const QString& path, const QByteArray& text = "kept\n") {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Lock : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString at(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  QTemporaryDir dir_;
};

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
    {"other user's file", Thing::OtherUsersFile, false},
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
  struct stat before {};
  const bool wasThere = ::lstat(nameOf(path).constData(), &before) == 0;

  const mode_t old = ::umask(0);
  const std::optional<FileLock> lock = FileLock::take(path, 100);
  ::umask(old);
  EXPECT_EQ(lock.has_value(), c.taken);

  struct stat after {};
  ASSERT_EQ(::lstat(nameOf(path).constData(), &after), c.there == Thing::Nothing && !c.taken ? -1 : 0);
  if (wasThere) {
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
  } else {
    EXPECT_TRUE(S_ISREG(after.st_mode));
    EXPECT_EQ(after.st_mode & 07777, S_IRUSR | S_IWUSR);
  }
  // Nothing a link points to is made or changed.
  if (c.there == Thing::LinkToOwnFile) {
    EXPECT_EQ(contentOf(at("target")), "kept\n");
  }
  if (c.there == Thing::DanglingLink) {
    EXPECT_FALSE(QFile::exists(at("target")));
  }
  if (c.there == Thing::OwnFile) {
    EXPECT_EQ(contentOf(path), "kept\n");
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
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    // The parent's lock stays held through its own descriptor only.
    first.reset();
    // A long wait: the parent lets go after the child said it is waiting.
    if (::write(ready[1], "x", 1) != 1) ::_exit(2);
    ::_exit(FileLock::take(at("lock"), 20000) ? 0 : 1);
  }
  ::close(ready[1]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  ::usleep(100 * 1000);
  first.reset();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Lock, LockGoesWithAKilledHolder) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    const std::optional<FileLock> lock = FileLock::take(at("lock"), 100);
    if (!lock || ::write(ready[1], "x", 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char c = 0;
  const bool holding = ::read(ready[0], &c, 1) == 1;
  ::close(ready[0]);
  const bool heldWhileAlive = FileLock::isHeld(at("lock"));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_TRUE(holding);
  EXPECT_TRUE(heldWhileAlive);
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
