// SPDX-License-Identifier: MIT
// The settings store on a real INI file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "file_snapshot.h"
#include "shell/settings_qt.h"
#include "support/case_names.h"

namespace perchly {
namespace {

using test::PrintTo;  // cases print as their names

class SettingsFile : public ::testing::Test {
 protected:
  QString iniPath() const { return dir_.filePath(QStringLiteral("store.ini")); }
  QByteArray fileText() const {
    QFile f(iniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void writeFile(const QByteArray& text) const {
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(text), text.size());
  }
  ino_t inode() const {
    struct stat st {};
    return ::lstat(QFile::encodeName(iniPath()).constData(), &st) == 0 ? st.st_ino : 0;
  }
  QTemporaryDir dir_;
};

TEST_F(SettingsFile, WrittenTextReadsBackAndLandsInTheGroup) {
  QtSettingsStore store(iniPath());
  EXPECT_TRUE(store.write("poy", "80"));
  EXPECT_EQ(fileText(), QByteArray("[Software]\nPerchly-Blue\\poy=80\n"));
  EXPECT_EQ(store.read("poy"), "80");
}

TEST_F(SettingsFile, TextRoundTripsExactly) {
  // Stored as text: nothing is turned into a number or a list on the way.
  for (const std::string text : {"-300", "0", "32767", "007", " 5", "a, b", "@Variant(x)", "", "1.5e3"}) {
    SCOPED_TRACE(text);
    {
      QtSettingsStore store(iniPath());
      ASSERT_TRUE(store.write("poy", text));
    }
    QtSettingsStore reopened(iniPath());
    EXPECT_EQ(reopened.read("poy"), text);
  }
}

TEST_F(SettingsFile, ValuesOutsideTheGroupAreNotFound) {
  writeFile(
      "[General]\nmdt=1\n\n[Perchly-Blue]\nmdt=2\n\n[Software]\nmdt=3\nOther\\mdt=4\n"
      "Perchly-Blue\\poy=80\nPerchly-Blue\\sub\\mdt=5\n");
  QtSettingsStore store(iniPath());
  EXPECT_EQ(store.read("poy"), "80");
  EXPECT_EQ(store.read("mdt"), std::nullopt);
  EXPECT_EQ(store.read("sub"), std::nullopt);
}

TEST_F(SettingsFile, LastWriteWinsAndEachValueKeepsItsOwnName) {
  QtSettingsStore store(iniPath());
  ASSERT_TRUE(store.write("mdt", "2"));
  ASSERT_TRUE(store.write("sdo", "1"));
  ASSERT_TRUE(store.write("mdt", "8"));
  QtSettingsStore reopened(iniPath());
  EXPECT_EQ(reopened.read("mdt"), "8");
  EXPECT_EQ(reopened.read("sdo"), "1");
  EXPECT_EQ(fileText().count("mdt="), 1);
}

TEST_F(SettingsFile, EveryWriteIsOnDiskAtOnce) {
  // The store is never closed here: a killed program must not lose what it wrote.
  QtSettingsStore store(iniPath());
  ASSERT_TRUE(store.write("ont", "0"));
  EXPECT_EQ(fileText(), QByteArray("[Software]\nPerchly-Blue\\ont=0\n"));
  ASSERT_TRUE(store.write("ont", "1"));
  EXPECT_EQ(fileText(), QByteArray("[Software]\nPerchly-Blue\\ont=1\n"));
}

TEST_F(SettingsFile, AListIsWrittenTogetherAndItsLastValueOfANameWins) {
  QtSettingsStore store(iniPath());
  ASSERT_TRUE(store.write({{"skn", "1"}, {"poy", "80"}, {"poy", "-300"}, {"upd", "1"}}));
  EXPECT_EQ(fileText(),
            QByteArray("[Software]\nPerchly-Blue\\poy=-300\nPerchly-Blue\\skn=1\nPerchly-Blue\\upd=1\n"));
  EXPECT_EQ(store.read("poy"), "-300");
}

TEST_F(SettingsFile, ValuesThatAlreadyHoldTheirTextAreNotWrittenAgain) {
  QtSettingsStore store(iniPath());
  ASSERT_TRUE(store.write({{"skn", "1"}, {"poy", "80"}}));
  const ino_t written = inode();
  ASSERT_NE(written, 0u);
  // Every save makes a new file and renames it into place, so an unchanged inode means no save.
  EXPECT_TRUE(store.write({{"poy", "80"}, {"skn", "1"}}));
  EXPECT_TRUE(QtSettingsStore(iniPath()).write("skn", "1"));
  EXPECT_EQ(inode(), written);
  // One value that differs is written, and the file is judged as it is now, not as it was read.
  writeFile("[Software]\nPerchly-Blue\\skn=1\nPerchly-Blue\\poy=120\n");
  EXPECT_TRUE(store.write({{"poy", "80"}, {"skn", "1"}}));
  EXPECT_EQ(QtSettingsStore(iniPath()).read("poy"), "80");
}

TEST_F(SettingsFile, UnusableNamesFailWithoutTouchingTheFile) {
  QtSettingsStore store(iniPath());
  ASSERT_TRUE(store.write("poy", "80"));
  const QByteArray before = fileText();
  // Names that would reach into another group; a list with one of them writes nothing at all.
  for (const std::string name : {"", "a\\poy", "a/poy", "/poy", "poy\\"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(store.read(name), std::nullopt);
    EXPECT_FALSE(store.write(name, "1"));
    EXPECT_FALSE(store.write({{"mdt", "3"}, {name, "1"}}));
  }
  EXPECT_EQ(fileText(), before);
  EXPECT_EQ(store.read("mdt"), std::nullopt);
}

TEST_F(SettingsFile, UnwritableFolderMakesTheWriteFail) {
  // A plain file where the folder should be: no user, not even root, can write below it.
  const QString blocker = dir_.filePath(QStringLiteral("blocker"));
  {
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QtSettingsStore store(blocker + QStringLiteral("/Perchly-Blue/Perchly-Blue.ini"));
  EXPECT_FALSE(store.write("poy", "80"));
  EXPECT_FALSE(store.write({{"poy", "80"}, {"mdt", "1"}}));
  EXPECT_EQ(store.read("poy"), std::nullopt);
  EXPECT_EQ(store.read("missing"), std::nullopt);
}

TEST_F(SettingsFile, FailedWriteIsNotStoredAndLaterWritesSucceedAgain) {
  const QString folder = dir_.filePath(QStringLiteral("cfg"));
  const QString moved = dir_.filePath(QStringLiteral("cfg.away"));
  const QString ini = folder + QStringLiteral("/store.ini");
  ASSERT_TRUE(QDir().mkdir(folder));
  QtSettingsStore store(ini);
  ASSERT_TRUE(store.write("poy", "80"));

  // The folder goes away and a plain file takes its place.
  ASSERT_TRUE(QDir().rename(folder, moved));
  {
    QFile f(folder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_FALSE(store.write("mdt", "4"));
  EXPECT_FALSE(store.write("poy", "-300"));
  EXPECT_FALSE(store.write({{"ont", "0"}, {"atr", "1"}}));
  EXPECT_EQ(store.read("mdt"), std::nullopt);
  EXPECT_EQ(store.read("ont"), std::nullopt);

  // Back again: the next write is judged on its own, and the failed ones stay lost.
  ASSERT_TRUE(QFile::remove(folder));
  ASSERT_TRUE(QDir().rename(moved, folder));
  EXPECT_TRUE(store.write("sdo", "0"));
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("[Software]\nPerchly-Blue\\poy=80\nPerchly-Blue\\sdo=0\n"));
}

// Files Qt cannot parse: kept aside whole, never rewritten with only the lines Qt understood.
struct UnreadableFile {
  const char* name;
  QByteArray bytes;
};

void PrintTo(const UnreadableFile& param, std::ostream* os) { *os << param.name; }

const UnreadableFile kUnreadableFiles[] = {
    {"NulBytes", QByteArray(4096, '\0')},
    {"BrokenLine", "[Software]\nPerchly-Blue\\poy=120\n\"broken=1\n"},
    {"CutOffSection", "[Software]\nPerchly-Blue\\poy=120\n[Softw"},
};

class UnreadableSettingsFile : public SettingsFile, public ::testing::WithParamInterface<UnreadableFile> {
 protected:
  QStringList asideFiles() const {
    return QDir(dir_.path())
        .entryList({QStringLiteral("store.ini.unreadable-*")}, QDir::Files | QDir::System);
  }
  QByteArray asideText() const {
    const QStringList names = asideFiles();
    QFile f(dir_.filePath(names.value(0)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_P(UnreadableSettingsFile, AtStartIsKeptAsideAndTheDefaultsAreWritten) {
  writeFile(GetParam().bytes);
  testing::internal::CaptureStderr();
  {
    QtSettingsStore store(iniPath());
    EXPECT_EQ(store.read("poy"), std::nullopt);
    EXPECT_TRUE(store.setAsideName().startsWith(iniPath() + QStringLiteral(".unreadable-")))
        << store.setAsideName().toStdString();
    // The start's defaults go in at once, into a file of their own.
    EXPECT_TRUE(store.write({{"poy", "80"}, {"mdt", "0"}}));
    EXPECT_TRUE(store.write("ont", "0"));
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(fileText(),
            QByteArray("[Software]\nPerchly-Blue\\mdt=0\nPerchly-Blue\\ont=0\nPerchly-Blue\\poy=80\n"));
  ASSERT_EQ(asideFiles().size(), 1) << asideFiles().join(u' ').toStdString();
  EXPECT_EQ(asideText(), GetParam().bytes);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("could not be read"), std::string::npos) << said;
  EXPECT_NE(said.find(QFile::encodeName(dir_.filePath(asideFiles().value(0))).toStdString()),
            std::string::npos)
      << said;
  // The next start finds the good file and says nothing.
  testing::internal::CaptureStderr();
  EXPECT_EQ(QtSettingsStore(iniPath()).read("poy"), "80");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_P(UnreadableSettingsFile, DuringTheRunIsKeptAsideBeforeTheNextWrite) {
  QtSettingsStore store(iniPath());
  ASSERT_TRUE(store.write("poy", "80"));
  writeFile(GetParam().bytes);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(store.write("mdt", "3"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(fileText(), QByteArray("[Software]\nPerchly-Blue\\mdt=3\n"));
  ASSERT_EQ(asideFiles().size(), 1);
  EXPECT_EQ(asideText(), GetParam().bytes);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_P(UnreadableSettingsFile, ThroughALinkIsLeftAloneAndNotWritten) {
  const QString target = dir_.filePath(QStringLiteral("dotfiles.ini"));
  {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(GetParam().bytes), GetParam().bytes.size());
  }
  ASSERT_TRUE(QFile::link(target, iniPath()));
  const FileSnapshot link = snapshot(iniPath());
  const FileSnapshot before = snapshot(target);
  testing::internal::CaptureStderr();
  {
    QtSettingsStore store(iniPath());
    EXPECT_EQ(store.read("poy"), std::nullopt);
    EXPECT_FALSE(store.write("poy", "80"));
    EXPECT_FALSE(store.write("mdt", "0"));
    EXPECT_NE(store.problem(), "");
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(snapshot(iniPath()), link);
  EXPECT_EQ(snapshot(target), before);
  EXPECT_TRUE(asideFiles().isEmpty());
  // One line for the unreadable file, one for the writes that were refused.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSettingsFile, ::testing::ValuesIn(kUnreadableFiles),
                         [](const ::testing::TestParamInfo<UnreadableFile>& kind) {
                           return std::string(kind.param.name);
                         });

// Writes by another user, who may not write the folders root made: the child runs as nobody.
struct AsUser {
  int status = -1;
  std::string said;  // its stderr
};

AsUser asNobody(const QString& stderrFile, const std::function<bool()>& body) {
  AsUser out;
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(QFile::encodeName(stderrFile).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || ::dup2(fd, 2) < 0) ::_exit(3);
    const struct passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || ::setgroups(0, nullptr) != 0 ||
        ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
        ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0)
      ::_exit(4);
    ::_exit(body() ? 0 : 1);
  }
  ::waitpid(child, &out.status, 0);
  QFile f(stderrFile);
  if (f.open(QIODevice::ReadOnly)) out.said = f.readAll().toStdString();
  return out;
}

struct UnwritableCase {
  const char* name;
  // Makes the settings path, under a folder only root may write; returns it.
  std::function<QString(const QString& rootsFolder)> arrange;
};

void PrintTo(const UnwritableCase& param, std::ostream* os) { *os << param.name; }

const UnwritableCase kUnwritable[] = {
    {"ReadOnlyConfigFolder", [](const QString& f) { return f + QStringLiteral("/Perchly-Blue.ini"); }},
    {"LinkIntoAnotherUsersFolder",
     [](const QString& f) {
       const QString target = f + QStringLiteral("/roots.ini");
       QFile t(target);
       if (t.open(QIODevice::WriteOnly)) t.write("[Software]\nPerchly-Blue\\poy=120\n");
       ::chmod(QFile::encodeName(target).constData(), 0644);
       const QString mine = f + QStringLiteral("/../mine");
       QDir().mkdir(mine);
       ::chmod(QFile::encodeName(mine).constData(), 0777);
       QFile::link(target, mine + QStringLiteral("/Perchly-Blue.ini"));
       return mine + QStringLiteral("/Perchly-Blue.ini");
     }},
};

class UnwritableSettings : public SettingsFile, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableSettings, AFailedWriteIsSaidOnceOnStderr) {
  ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
  const QString roots = dir_.filePath(QStringLiteral("roots"));
  ASSERT_TRUE(QDir().mkdir(roots));
  ASSERT_EQ(::chmod(QFile::encodeName(roots).constData(), 0755), 0);
  const QString path = GetParam().arrange(roots);
  const FileSnapshot before = snapshot(QFileInfo(path).canonicalFilePath());
  const AsUser run = asNobody(dir_.filePath(QStringLiteral("stderr")), [&] {
    QtSettingsStore store(path);
    const bool refused =
        !store.write({{"poy", "80"}, {"mdt", "0"}}) && !store.write("ont", "0") && !store.write("mdt", "4");
    return refused && store.problem().find(path.toStdString()) != std::string::npos;
  });
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.said;
  EXPECT_EQ(std::count(run.said.begin(), run.said.end(), '\n'), 1) << run.said;
  EXPECT_NE(run.said.find("not saved"), std::string::npos) << run.said;
  EXPECT_NE(run.said.find(QFile::encodeName(path).toStdString()), std::string::npos) << run.said;
  EXPECT_EQ(snapshot(QFileInfo(path).canonicalFilePath()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableSettings, ::testing::ValuesIn(kUnwritable),
                         [](const ::testing::TestParamInfo<UnwritableCase>& c) {
                           return std::string(c.param.name);
                         });

TEST_F(SettingsFile, HandEditedFileIsRead) {
  writeFile("[Software]\nPerchly-Blue\\poy=-300\nPerchly-Blue\\mdt = 8 \nOther\\poy=5\n");
  QtSettingsStore store(iniPath());
  EXPECT_EQ(store.read("poy"), "-300");
  EXPECT_EQ(store.read("mdt"), "8");
}

TEST_F(SettingsFile, LinkedFileStaysALinkAndItsTargetGetsTheValues) {
  const QString elsewhere = dir_.filePath(QStringLiteral("dotfiles"));
  ASSERT_TRUE(QDir().mkdir(elsewhere));
  const QString target = elsewhere + QStringLiteral("/perchly.ini");
  {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Software]\nPerchly-Blue\\poy=120\n");
  }
  ASSERT_TRUE(QFile::link(target, iniPath()));
  QtSettingsStore store(iniPath());
  EXPECT_EQ(store.read("poy"), "120");
  ASSERT_TRUE(store.write({{"mdt", "4"}, {"poy", "-300"}}));
  EXPECT_EQ(QFileInfo(iniPath()).symLinkTarget(), target);
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("[Software]\nPerchly-Blue\\mdt=4\nPerchly-Blue\\poy=-300\n"));
}

// Things found where the settings file should be that are no regular file.
struct OddFile {
  const char* name;
  // Makes the thing at `path`; a folder beside it is free to use. False: cannot be made here.
  std::function<bool(const QString& path, const QString& beside)> make;
};

bool makeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }
// A device like /dev/null: harmless if opened, but it must never be replaced.
bool makeDevice(const QString& path) {
  return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}
bool linkTo(const QString& path, const QString& target) { return QFile::link(target, path); }

const OddFile kOddFiles[] = {
    {"Fifo", [](const QString& p, const QString&) { return makeFifo(p); }},
    {"Device", [](const QString& p, const QString&) { return makeDevice(p); }},
    {"Folder", [](const QString& p, const QString&) { return QDir().mkdir(p); }},
    {"LinkToFifo",
     [](const QString& p, const QString& b) { return makeFifo(b + "/fifo") && linkTo(p, b + "/fifo"); }},
    {"LinkToDevice",
     [](const QString& p, const QString& b) { return makeDevice(b + "/null") && linkTo(p, b + "/null"); }},
    {"LinkToFolder", [](const QString& p, const QString& b) { return linkTo(p, b); }},
    {"LinkToNothing", [](const QString& p, const QString& b) { return linkTo(p, b + "/missing.ini"); }},
};

class OddSettingsFile : public SettingsFile, public ::testing::WithParamInterface<OddFile> {};

TEST_P(OddSettingsFile, IsNeitherReadNorReplaced) {
  const QString beside = dir_.filePath(QStringLiteral("beside"));
  ASSERT_TRUE(QDir().mkdir(beside));
  if (!GetParam().make(iniPath(), beside)) GTEST_SKIP() << "cannot be made here: " << std::strerror(errno);
  const FileSnapshot before = snapshot(iniPath());
  const FileSnapshot targetBefore = snapshot(QFileInfo(iniPath()).canonicalFilePath());

  testing::internal::CaptureStderr();
  {
    // Neither opening it nor writing may block on a FIFO or replace what is there.
    QtSettingsStore store(iniPath());
    EXPECT_EQ(store.read("poy"), std::nullopt);
    EXPECT_FALSE(store.write("poy", "80"));
    EXPECT_FALSE(store.write({{"skn", "1"}, {"mdt", "0"}}));
  }
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_EQ(snapshot(iniPath()), before) << describe(snapshot(iniPath()));
  EXPECT_EQ(snapshot(QFileInfo(iniPath()).canonicalFilePath()), targetBefore);
  EXPECT_FALSE(QFile::exists(beside + QStringLiteral("/missing.ini")));
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(QFile::encodeName(iniPath()).toStdString()), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddSettingsFile, ::testing::ValuesIn(kOddFiles), test::CaseName<OddFile>);

// A file that is too large for a settings file: none of it is read and it is never written.
struct LargeFile {
  const char* name;
  QByteArray start;  // what the file begins with
  long long size;
};

class LargeSettingsFile : public SettingsFile, public ::testing::WithParamInterface<LargeFile> {};

TEST_P(LargeSettingsFile, CountsAsNoStoredSettingsAndIsNeverWritten) {
  {
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(GetParam().start), GetParam().start.size());
    ASSERT_TRUE(f.resize(GetParam().size));  // sparse: costs no disk
  }
  const FileSnapshot before = snapshot(iniPath());
  testing::internal::CaptureStderr();
  {
    QtSettingsStore store(iniPath());
    EXPECT_EQ(store.read("poy"), std::nullopt);
    EXPECT_FALSE(store.write({{"skn", "1"},
                              {"poy", "80"},
                              {"ont", "1"},
                              {"mso", "0"},
                              {"mdt", "0"},
                              {"sdo", "1"},
                              {"atr", "0"},
                              {"upd", "1"}}));
    EXPECT_FALSE(store.write("upd", "1"));
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(snapshot(iniPath()), before);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

const LargeFile kLargeFiles[] = {
    {"SparseSixtyFourGigabytes", "[Software]\nPerchly-Blue\\poy=120\n", 64LL << 30},
    {"TenMegabytesWithoutOurValues", "[Other]\nkey=value\n", 10LL << 20},
    {"OneByteOverTheBound", "[Software]\nPerchly-Blue\\poy=120\n", QtSettingsStore::kMaxFileBytes + 1},
};

INSTANTIATE_TEST_SUITE_P(Sizes, LargeSettingsFile, ::testing::ValuesIn(kLargeFiles),
                         test::CaseName<LargeFile>);

TEST_F(SettingsFile, FileOfTheBoundsSizeIsStillRead) {
  QByteArray text = "[Software]\nPerchly-Blue\\poy=120\n";
  text += QByteArray(QtSettingsStore::kMaxFileBytes - text.size() - 1, ';') + '\n';
  writeFile(text);
  QtSettingsStore store(iniPath());
  EXPECT_EQ(store.read("poy"), "120");
  EXPECT_TRUE(store.write("poy", "80"));
  EXPECT_EQ(QtSettingsStore(iniPath()).read("poy"), "80");
}

TEST_F(SettingsFile, ReadOnlyFileIsReadButNotWritten) {
  const QByteArray text = "[Software]\nPerchly-Blue\\poy=120\n";
  const QString linked = dir_.filePath(QStringLiteral("linked.ini"));
  ASSERT_TRUE(QFile::link(iniPath(), linked));
  // By mode: root, who runs the tests, could write the file anyway.
  for (const mode_t mode : {0444, 0400, 0000}) {
    if (mode == 0000 && ::geteuid() != 0) continue;  // nobody else may read it at all
    for (const QString& path : {iniPath(), linked}) {
      SCOPED_TRACE(std::to_string(mode) + " " + path.toStdString());
      writeFile(text);
      ASSERT_EQ(::chmod(QFile::encodeName(iniPath()).constData(), mode), 0);
      const FileSnapshot before = snapshot(iniPath());
      QtSettingsStore store(path);
      EXPECT_EQ(store.read("poy"), "120");
      EXPECT_FALSE(store.write("poy", "80"));
      EXPECT_FALSE(store.write({{"poy", "120"}, {"mdt", "3"}}));
      // A value it already holds needs no write.
      EXPECT_TRUE(store.write("poy", "120"));
      EXPECT_EQ(store.read("poy"), "120");
      EXPECT_EQ(snapshot(iniPath()), before);
      EXPECT_EQ(fileText(), text);
      ASSERT_EQ(::chmod(QFile::encodeName(iniPath()).constData(), 0644), 0);
    }
  }
}

TEST_F(SettingsFile, LockFileThatIsNoRegularFileStopsTheWriteWithoutBlocking) {
  const QString lock = iniPath() + QStringLiteral(".lock");
  ASSERT_TRUE(makeFifo(lock));
  for (const bool fileExists : {false, true}) {
    SCOPED_TRACE(fileExists ? "beside a file" : "without a file");
    if (fileExists) writeFile("[Software]\nPerchly-Blue\\poy=120\n");
    QtSettingsStore store(iniPath());
    EXPECT_EQ(store.read("poy"), fileExists ? std::optional<std::string>("120") : std::nullopt);
    EXPECT_FALSE(store.write("poy", "80"));
    EXPECT_EQ(fileText(), fileExists ? QByteArray("[Software]\nPerchly-Blue\\poy=120\n") : QByteArray());
    EXPECT_TRUE(S_ISFIFO(snapshot(lock).mode));
  }
}

// Counts the saves of an existing settings file: each one renames a new file into place.
class SaveCounter {
 public:
  SaveCounter(const QString& folder, QString name) : name_(QFile::encodeName(name)) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_MOVED_TO);
  }
  ~SaveCounter() { ::close(fd_); }
  int saves() {
    alignas(inotify_event) char buf[4096];
    ssize_t n;
    while ((n = ::read(fd_, buf, sizeof buf)) > 0) {
      for (char* p = buf; p < buf + n;) {
        const auto* ev = reinterpret_cast<const inotify_event*>(p);
        if (ev->len > 0 && name_ == ev->name) ++saves_;
        p += sizeof(inotify_event) + ev->len;
      }
    }
    return saves_;
  }

 private:
  int fd_ = -1;
  QByteArray name_;
  int saves_ = 0;
};

TEST_F(SettingsFile, AListOfValuesIsOneSave) {
  // The start-up's eight defaults: one save, not eight.
  writeFile("[Other]\nkey=value\n");
  SaveCounter counter(dir_.path(), QStringLiteral("store.ini"));
  QtSettingsStore store(iniPath());
  ASSERT_TRUE(store.write({{"skn", "1"},
                           {"poy", "80"},
                           {"ont", "1"},
                           {"mso", "0"},
                           {"mdt", "0"},
                           {"sdo", "1"},
                           {"atr", "0"},
                           {"upd", "1"}}));
  EXPECT_EQ(counter.saves(), 1);
  EXPECT_EQ(QtSettingsStore(iniPath()).read("atr"), "0");
  // One at a time: two saves (read in between, as the kernel folds equal events that wait).
  ASSERT_TRUE(store.write("mdt", "3"));
  EXPECT_EQ(counter.saves(), 2);
  ASSERT_TRUE(store.write("sdo", "0"));
  EXPECT_EQ(counter.saves(), 3);
}

// The user's own store: $XDG_CONFIG_HOME is pointed at a fresh folder before anything else
// runs (see main below), because Qt looks it up only once per process.
QString g_configHome;

TEST(UserSettingsStore, LivesInTheXdgConfigFolderWhereQtKeepsIt) {
  QtSettingsStore store;
  const QString expected = g_configHome + QStringLiteral("/Perchly-Blue/Perchly-Blue.ini");
  EXPECT_EQ(store.fileName(), expected);
  // The same file as before, so the values users stored keep working.
  EXPECT_EQ(store.fileName(), QSettings(QSettings::IniFormat, QSettings::UserScope,
                                        QStringLiteral("Perchly-Blue"), QStringLiteral("Perchly-Blue"))
                                  .fileName());
  ASSERT_TRUE(store.write("skn", "1"));
  QFile f(expected);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("[Software]\nPerchly-Blue\\skn=1\n"));
}

TEST(UserSettingsStore, SystemWideFileDoesNotCountAsFound) {
  // A value only in the system-wide file is missing for us: the start-up then writes its default.
  const QString system = g_configHome + QStringLiteral("-system");
  ASSERT_TRUE(QDir().mkpath(system + QStringLiteral("/Perchly-Blue")));
  QFile f(system + QStringLiteral("/Perchly-Blue/Perchly-Blue.ini"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Software]\nPerchly-Blue\\upd=0\n");
  f.close();
  QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system);
  QtSettingsStore store;
  EXPECT_EQ(store.read("upd"), std::nullopt);
}

}  // namespace
}  // namespace perchly

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 2;
  perchly::g_configHome = home.path() + QStringLiteral("/config");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(perchly::g_configHome));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
