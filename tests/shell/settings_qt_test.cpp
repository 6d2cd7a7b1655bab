// The settings store on a real INI file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

#include "shell/settings_qt.h"

namespace perchly {
namespace {

constexpr std::uint32_t kUser = 0x80000001u;
const std::string kKey = "Software\\Perchly-Blue";

class SettingsStore : public ::testing::Test {
 protected:
  QString iniPath() const { return dir_.filePath(QStringLiteral("store.ini")); }
  QByteArray fileText() const {
    QFile f(iniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir_;
};

TEST_F(SettingsStore, WrittenTextReadsBackAndLandsInTheKeysGroup) {
  QtSettingsComponent store(iniPath());
  EXPECT_EQ(store.write(kUser, kKey, "poy", "80"), 1);
  EXPECT_EQ(fileText(), QByteArray("[Software]\nPerchly-Blue\\poy=80\n"));

  std::string value = "unchanged";
  EXPECT_EQ(store.read(kUser, kKey, "poy", value), 1);
  EXPECT_EQ(value, "80");
}

TEST_F(SettingsStore, TextRoundTripsExactly) {
  // Stored as text: nothing is turned into a number or a list on the way.
  for (const std::string text : {"-300", "0", "32767", "007", " 5", "a, b", "@Variant(x)", "", "1.5e3"}) {
    SCOPED_TRACE(text);
    {
      QtSettingsComponent store(iniPath());
      ASSERT_EQ(store.write(kUser, kKey, "poy", text), 1);
    }
    QtSettingsComponent reopened(iniPath());
    std::string value = "before";
    EXPECT_EQ(reopened.read(kUser, kKey, "poy", value), 1);
    EXPECT_EQ(value, text);
  }
}

TEST_F(SettingsStore, MissingValueReturnsZeroAndLeavesTheTextAlone) {
  QtSettingsComponent store(iniPath());
  ASSERT_EQ(store.write(kUser, kKey, "poy", "80"), 1);
  ASSERT_EQ(store.write(kUser, "Software\\Other", "mdt", "3"), 1);
  struct Case {
    std::string key;
    std::string name;
  };
  for (const Case& c : {Case{kKey, "mdt"}, Case{"Software\\Other", "poy"}, Case{"Software", "poy"},
                        Case{kKey + "\\poy", "poy"}}) {
    SCOPED_TRACE(c.key + " / " + c.name);
    std::string value = "0";
    EXPECT_EQ(store.read(kUser, c.key, c.name, value), 0);
    EXPECT_EQ(value, "0");
  }
}

TEST_F(SettingsStore, LastWriteWinsAndEachValueKeepsItsOwnName) {
  QtSettingsComponent store(iniPath());
  ASSERT_EQ(store.write(kUser, kKey, "mdt", "2"), 1);
  ASSERT_EQ(store.write(kUser, kKey, "sdo", "1"), 1);
  ASSERT_EQ(store.write(kUser, kKey, "mdt", "8"), 1);
  QtSettingsComponent reopened(iniPath());
  std::string mdt;
  std::string sdo;
  EXPECT_EQ(reopened.read(kUser, kKey, "mdt", mdt), 1);
  EXPECT_EQ(reopened.read(kUser, kKey, "sdo", sdo), 1);
  EXPECT_EQ(mdt, "8");
  EXPECT_EQ(sdo, "1");
  EXPECT_EQ(fileText().count("mdt="), 1);
}

TEST_F(SettingsStore, EveryWriteIsOnDiskAtOnce) {
  // The store is never closed here: a killed program must not lose what it wrote.
  QtSettingsComponent store(iniPath());
  ASSERT_EQ(store.write(kUser, kKey, "ont", "0"), 1);
  EXPECT_EQ(fileText(), QByteArray("[Software]\nPerchly-Blue\\ont=0\n"));
  ASSERT_EQ(store.write(kUser, kKey, "ont", "1"), 1);
  EXPECT_EQ(fileText(), QByteArray("[Software]\nPerchly-Blue\\ont=1\n"));
}

TEST_F(SettingsStore, ForwardAndBackSlashesNameTheSameKey) {
  QtSettingsComponent store(iniPath());
  ASSERT_EQ(store.write(kUser, "Software\\Perchly-Blue\\", "atr", "1"), 1);
  std::string value;
  EXPECT_EQ(store.read(kUser, "Software/Perchly-Blue", "atr", value), 1);
  EXPECT_EQ(value, "1");
}

TEST_F(SettingsStore, OtherRootsAndUnusableNamesFailWithoutTouchingTheFile) {
  QtSettingsComponent store(iniPath());
  ASSERT_EQ(store.write(kUser, kKey, "poy", "80"), 1);
  const QByteArray before = fileText();
  struct Case {
    std::uint32_t root;
    std::string name;
  };
  // HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_USERS, 0; names that would reach into a subkey.
  for (const Case& c : {Case{0x80000000u, "poy"}, Case{0x80000002u, "poy"}, Case{0x80000003u, "poy"},
                        Case{0u, "poy"}, Case{kUser, ""}, Case{kUser, "a\\poy"}, Case{kUser, "a/poy"}}) {
    SCOPED_TRACE(c.name + " under " + std::to_string(c.root));
    std::string value = "keep";
    EXPECT_EQ(store.read(c.root, kKey, c.name, value), std::nullopt);
    EXPECT_EQ(value, "keep");
    EXPECT_EQ(store.write(c.root, kKey, c.name, "1"), std::nullopt);
  }
  EXPECT_EQ(fileText(), before);
}

TEST_F(SettingsStore, UnwritableFolderMakesTheWriteFail) {
  // A plain file where the folder should be: no user, not even root, can write below it.
  const QString blocker = dir_.filePath(QStringLiteral("blocker"));
  {
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QtSettingsComponent store(blocker + QStringLiteral("/Perchly-Blue/Perchly-Blue.ini"));
  EXPECT_EQ(store.write(kUser, kKey, "poy", "80"), std::nullopt);
  std::string value = "keep";
  EXPECT_NE(store.read(kUser, kKey, "missing", value), 1);
  EXPECT_EQ(value, "keep");
}

TEST_F(SettingsStore, FailedWriteIsNotStoredAndLaterWritesSucceedAgain) {
  const QString folder = dir_.filePath(QStringLiteral("cfg"));
  const QString moved = dir_.filePath(QStringLiteral("cfg.away"));
  const QString ini = folder + QStringLiteral("/store.ini");
  ASSERT_TRUE(QDir().mkdir(folder));
  QtSettingsComponent store(ini);
  ASSERT_EQ(store.write(kUser, kKey, "poy", "80"), 1);

  // The folder goes away and a plain file takes its place.
  ASSERT_TRUE(QDir().rename(folder, moved));
  {
    QFile f(folder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(store.write(kUser, kKey, "mdt", "4"), std::nullopt);
  EXPECT_EQ(store.write(kUser, kKey, "poy", "-300"), std::nullopt);
  std::string mdt = "0";
  EXPECT_EQ(store.read(kUser, kKey, "mdt", mdt), 0);
  EXPECT_EQ(mdt, "0");

  // Back again: the next write is judged on its own, and the failed ones stay lost.
  ASSERT_TRUE(QFile::remove(folder));
  ASSERT_TRUE(QDir().rename(moved, folder));
  EXPECT_EQ(store.write(kUser, kKey, "sdo", "0"), 1);
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("[Software]\nPerchly-Blue\\poy=80\nPerchly-Blue\\sdo=0\n"));
}

TEST_F(SettingsStore, UnreadableLinesInTheFileCostOneWriteOnly) {
  {
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Software]\nPerchly-Blue\\poy=120\n\"broken=1\n");
  }
  QtSettingsComponent store(iniPath());
  std::string poy;
  EXPECT_EQ(store.read(kUser, kKey, "poy", poy), 1);
  EXPECT_EQ(poy, "120");
  EXPECT_EQ(store.write(kUser, kKey, "mdt", "8"), std::nullopt);
  EXPECT_EQ(store.write(kUser, kKey, "mdt", "8"), 1);
  EXPECT_EQ(store.write(kUser, kKey, "ont", "0"), 1);
  QtSettingsComponent reopened(iniPath());
  std::string mdt;
  EXPECT_EQ(reopened.read(kUser, kKey, "mdt", mdt), 1);
  EXPECT_EQ(mdt, "8");
  EXPECT_EQ(reopened.read(kUser, kKey, "poy", poy), 1);
  EXPECT_EQ(poy, "120");
}

TEST_F(SettingsStore, HandEditedFileIsRead) {
  {
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Software]\nPerchly-Blue\\poy=-300\nPerchly-Blue\\mdt = 8 \nOther\\poy=5\n");
  }
  QtSettingsComponent store(iniPath());
  std::string poy;
  std::string mdt;
  EXPECT_EQ(store.read(kUser, kKey, "poy", poy), 1);
  EXPECT_EQ(store.read(kUser, kKey, "mdt", mdt), 1);
  EXPECT_EQ(poy, "-300");
  EXPECT_EQ(mdt, "8");
}

// The user's own store: $XDG_CONFIG_HOME is pointed at a fresh folder before anything else
// runs (see main below), because Qt looks it up only once per process.
QString g_configHome;

TEST(UserSettingsStore, LivesInTheXdgConfigFolder) {
  QtSettingsComponent store;
  const QString expected = g_configHome + QStringLiteral("/Perchly-Blue/Perchly-Blue.ini");
  EXPECT_EQ(store.fileName(), expected);
  ASSERT_EQ(store.write(kUser, kKey, "skn", "1"), 1);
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
  QtSettingsComponent store;
  std::string value = "1";
  EXPECT_EQ(store.read(kUser, kKey, "upd", value), 0);
  EXPECT_EQ(value, "1");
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
