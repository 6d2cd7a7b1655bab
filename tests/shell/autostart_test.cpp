// SPDX-License-Identifier: MIT
// The autostart entry: the program's path in its Exec key, and the entry's file turned on and
// off without harming what the user put there.
#include "shell/autostart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/case_names.h"
#include "support/temp_folder.h"

namespace perchly {
namespace {

using test::PrintTo;  // cases print as their names
using test::TempFolder;

struct ExecCase {
  const char* name;
  std::string path;
  std::optional<std::string> argument;
};

class DesktopExec : public testing::TestWithParam<ExecCase> {};

TEST_P(DesktopExec, QuotesAndEscapesThePath) {
  EXPECT_EQ(desktopExecArgument(GetParam().path), GetParam().argument);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopExec,
    testing::Values(
        ExecCase{"Plain", "/usr/lib/perchly-blue/Perchly-Blue", "\"/usr/lib/perchly-blue/Perchly-Blue\""},
        ExecCase{"Space", "/opt/my apps/P", "\"/opt/my apps/P\""},
        ExecCase{"Reserved", "/a\"b`c$d", "\"/a\\\\\"b\\\\`c\\\\$d\""},
        ExecCase{"Backslash", "/a\\b", "\"/a\\\\\\\\b\""}, ExecCase{"Percent", "/100%/P", "\"/100%%/P\""},
        ExecCase{"Utf8", "/h\xC3\xA9/P", "\"/h\xC3\xA9/P\""}, ExecCase{"Newline", "/a\nb", std::nullopt},
        ExecCase{"Tab", "/a\tb", std::nullopt}, ExecCase{"NotUtf8", "/h\xE9/P", std::nullopt},
        ExecCase{"CutUtf8", "/h\xC3", std::nullopt}, ExecCase{"Empty", "", std::nullopt}),
    test::CaseName<ExecCase>);

// desktop-file-validate's verdict on a file, when the tool is there.
bool validates(const std::string& path) {
  const std::string cmd = "desktop-file-validate '" + path + "' >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

bool haveValidator() { return std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0; }

struct Autostart : testing::Test {
  TempFolder dir;
  std::string entryPath = autostartEntryPath(dir.file("config"));
  std::string program = "/opt/odd place/100%/Perchly-Blue";
  AutostartEntry entry{entryPath, program};
};

TEST_F(Autostart, OnWritesAValidEntryThatStartsTheProgram) {
  ASSERT_TRUE(entry.turnOn()) << entry.whyNot();
  EXPECT_EQ(entryPath, dir.file("config/autostart/" PERCHLY_APP_ID ".desktop"));
  const std::string text = dir.read("config/autostart/" PERCHLY_APP_ID ".desktop");
  EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nExec=\"/opt/odd place/100%%/Perchly-Blue\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;
  // Once the program is gone, the desktop skips the entry.
  EXPECT_NE(text.find("\nTryExec=/opt/odd place/100%/Perchly-Blue\n"), std::string::npos) << text;
  if (haveValidator()) {
    EXPECT_TRUE(validates(entryPath)) << text;
  } else {
    std::fprintf(stderr, "desktop-file-validate is not installed: the entry is not validated\n");
  }
  // A second time rewrites the same entry.
  ASSERT_TRUE(entry.turnOn());
  EXPECT_EQ(dir.read("config/autostart/" PERCHLY_APP_ID ".desktop"), text);
}

TEST_F(Autostart, OffRemovesTheEntryAndIsDoneWhenThereIsNone) {
  ASSERT_TRUE(entry.turnOn());
  ASSERT_TRUE(entry.turnOff()) << entry.whyNot();
  EXPECT_TRUE(entry.removed());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(entryPath)));
  EXPECT_TRUE(entry.turnOff()) << entry.whyNot();
  EXPECT_FALSE(entry.removed());
}

TEST(AutostartTryExec, KeepsThePathAsAStringValue) {
  EXPECT_EQ(tryExecValue("/opt/a b/100%/P"), "/opt/a b/100%/P");
  EXPECT_EQ(tryExecValue("/a\\b"), "/a\\\\b");
  EXPECT_EQ(tryExecValue("/a\nb"), std::nullopt);
  EXPECT_EQ(autostartEntry("/a\nb"), std::nullopt);
}

TEST_F(Autostart, ASymlinkedEntryStaysALinkAndItsTargetGetsTheEntry) {
  dir.write("dotfiles/perchly.desktop", "old");
  std::filesystem::create_directories(dir.file("config/autostart"));
  std::filesystem::create_symlink(dir.file("dotfiles/perchly.desktop"), entryPath);
  ASSERT_TRUE(entry.turnOn()) << entry.whyNot();
  EXPECT_TRUE(std::filesystem::is_symlink(entryPath));
  EXPECT_NE(dir.read("dotfiles/perchly.desktop").find("Exec="), std::string::npos);
  // Off removes the link, never the file it points to.
  ASSERT_TRUE(entry.turnOff());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(entryPath)));
  EXPECT_TRUE(std::filesystem::exists(dir.file("dotfiles/perchly.desktop")));
}

TEST_F(Autostart, ReadOnlyEntryIsNotReplaced) {
  dir.write("config/autostart/" PERCHLY_APP_ID ".desktop", "mine");
  ::chmod(entryPath.c_str(), 0444);
  EXPECT_FALSE(entry.turnOn());
  EXPECT_NE(entry.whyNot().find(entryPath), std::string::npos);
  EXPECT_EQ(dir.read("config/autostart/" PERCHLY_APP_ID ".desktop"), "mine");
}

TEST_F(Autostart, AFolderAtTheEntrysPathIsLeftAlone) {
  std::filesystem::create_directories(entryPath + "/inside");
  EXPECT_FALSE(entry.turnOn());
  EXPECT_FALSE(entry.turnOff());
  EXPECT_TRUE(std::filesystem::is_directory(entryPath + "/inside"));
}

TEST_F(Autostart, APathThatCannotBeWrittenWritesNothing) {
  AutostartEntry bad(entryPath, "/a\nb");
  EXPECT_FALSE(bad.turnOn());
  EXPECT_FALSE(std::filesystem::exists(entryPath));
}

}  // namespace
}  // namespace perchly
