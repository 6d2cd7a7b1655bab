// SPDX-License-Identifier: MIT
// The autostart entry: the program's path in its Exec key, and the entry's file turned on and
// off without harming what the user put there.
#include "shell/autostart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/language.h"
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

// The summary in every language shipped, as the translators' files hold it.
TEST(AutostartComments, EveryShippedLanguageHasTheSummary) {
  const std::vector<TextIn> comments = inEveryLanguage("CommandLine", PERCHLY_SUMMARY);
  std::vector<std::string> languages;
  for (const TextIn& c : comments) languages.push_back(c.language);
  EXPECT_EQ(languages, (std::vector<std::string>{"de", "es", "fr"}));
  ASSERT_FALSE(comments.empty());
  EXPECT_EQ(comments[0].text, "Ihre Weblinks auf einem kleinen Reiter am Bildschirmrand");
}

TEST_F(Autostart, TheEntrySpeaksEachLanguageItIsGiven) {
  AutostartEntry speaking(entryPath, program, inEveryLanguage("CommandLine", PERCHLY_SUMMARY));
  ASSERT_TRUE(speaking.turnOn()) << speaking.whyNot();
  const std::string text = dir.read("config/autostart/" PERCHLY_APP_ID ".desktop");
  EXPECT_NE(text.find("\nComment=" PERCHLY_SUMMARY "\nComment[de]=Ihre Weblinks auf einem kleinen Reiter am "
                      "Bildschirmrand\nComment[es]="),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nComment[fr]=Vos liens web sur un petit onglet au bord de l\u2019\u00e9cran\n"),
            std::string::npos)
      << text;
  if (haveValidator()) {
    EXPECT_TRUE(validates(entryPath)) << text;
  }
}

struct CommentCase {
  const char* name;
  TextIn comment;
  const char* line;  // what the entry carries for it; empty: nothing
};

class AutostartComment : public testing::TestWithParam<CommentCase> {};

// A comment that would break the entry (or add a key to it) is left out, the entry still made.
TEST_P(AutostartComment, IsWrittenOnlyAsOneLineOfItsLanguage) {
  const CommentCase& c = GetParam();
  const std::optional<std::string> text = autostartEntry("/usr/bin/P", {c.comment});
  ASSERT_TRUE(text);
  const std::string line = c.line;
  if (!line.empty()) {
    EXPECT_NE(text->find("\n" + line + "\n"), std::string::npos) << *text;
  }
  const std::size_t comments = static_cast<std::size_t>(std::count(text->begin(), text->end(), '['));
  EXPECT_EQ(comments, line.empty() ? 1u : 2u) << *text;  // [Desktop Entry], and the comment's own
  EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), line.empty() ? 10 : 11) << *text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutostartComment,
    testing::Values(CommentCase{"Plain", {"de", "Ihre Links"}, "Comment[de]=Ihre Links"},
                    CommentCase{"Region", {"pt_BR", "Seus links"}, "Comment[pt_BR]=Seus links"},
                    CommentCase{"Backslash", {"de", "a\\b"}, "Comment[de]=a\\\\b"},
                    CommentCase{"NewlineInText", {"de", "a\nExec=/bin/evil"}, ""},
                    CommentCase{"KeyInLanguage", {"de]=x\nExec", "y"}, ""},
                    CommentCase{"EmptyLanguage", {"", "y"}, ""}, CommentCase{"NotUtf8", {"de", "h\xE9"}, ""}),
    test::CaseName<CommentCase>);

}  // namespace
}  // namespace perchly
