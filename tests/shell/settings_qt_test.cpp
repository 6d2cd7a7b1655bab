// The settings store on a real INI file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <optional>
#include <string>

#include "shell/settings_qt.h"

namespace perchly {
namespace {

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

TEST_F(SettingsFile, UnreadableLinesInTheFileCostOneWriteOnly) {
  writeFile("[Software]\nPerchly-Blue\\poy=120\n\"broken=1\n");
  QtSettingsStore store(iniPath());
  EXPECT_EQ(store.read("poy"), "120");
  EXPECT_FALSE(store.write("mdt", "8"));
  EXPECT_TRUE(store.write("mdt", "8"));
  EXPECT_TRUE(store.write("ont", "0"));
  QtSettingsStore reopened(iniPath());
  EXPECT_EQ(reopened.read("mdt"), "8");
  EXPECT_EQ(reopened.read("poy"), "120");
}

TEST_F(SettingsFile, HandEditedFileIsRead) {
  writeFile("[Software]\nPerchly-Blue\\poy=-300\nPerchly-Blue\\mdt = 8 \nOther\\poy=5\n");
  QtSettingsStore store(iniPath());
  EXPECT_EQ(store.read("poy"), "-300");
  EXPECT_EQ(store.read("mdt"), "8");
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
