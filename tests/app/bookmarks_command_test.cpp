// The bookmarks options of the program's command line, on the link file the program uses.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/bookmarks_command.h"
#include "app/program.h"
#include "support/temp_folder.h"

namespace perchly::test {
namespace {

struct CommandRun {
  std::optional<int> status;
  std::string out, err;
};

CommandRun run(const TempFolder& program, std::vector<std::string> args) {
  args.insert(args.begin(), "Perchly-Blue");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  CommandRun r;
  r.status = runBookmarksCommand(static_cast<int>(argv.size()), argv.data(), program.path(), out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

constexpr std::string_view kOneLink =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><A HREF=\"http://one.example/\">One</A></DL>";

TEST(BookmarksCommand, WithoutItsOptionsTheProgramStartsAsUsual) {
  TempFolder program;
  EXPECT_FALSE(run(program, {}).status);
  EXPECT_FALSE(run(program, {"-platform", "xcb", "--import-bookmarksX"}).status);
}

TEST(BookmarksCommand, WrongArgumentsAreAUsageError) {
  TempFolder program;
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--import-bookmarks"},
                                             {"--export-bookmarks="},
                                             {"--import-bookmarks", "a", "--export-bookmarks", "b"}}) {
    const CommandRun r = run(program, args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
  }
}

TEST(BookmarksCommand, ImportsIntoTheProgramsLinkFileAndExportsItAgain) {
  TempFolder program, files;
  files.write("in.html", kOneLink);
  program.write("data/links/.keep", "");
  const CommandRun in = run(program, {"--import-bookmarks", files.file("in.html")});
  EXPECT_EQ(in.status, 0) << in.err;
  EXPECT_NE(in.out.find("page 1 (Heart), slot 1: One <http://one.example/>"), std::string::npos) << in.out;
  EXPECT_EQ(program.read("data/links/plink.dat"), "[0]\r\nname0=One\r\nurl0=http://one.example/\r\n");
  EXPECT_EQ(linkFileOf(ProgramSetup{program.path()}), program.file("data/links/plink.dat"));

  const CommandRun out = run(program, {"--export-bookmarks=" + files.file("out.html")});
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_NE(files.read("out.html").find("<A HREF=\"http://one.example/\">One</A>"), std::string::npos);
}

TEST(BookmarksCommand, AFileItCannotUseWritesNothingAndSaysWhy) {
  TempFolder program, files;
  program.write("data/links/plink.dat", "[0]\r\nname0=Kept\r\nurl0=http://kept.example/\r\n");
  files.write("in.html", "just text");
  const CommandRun r = run(program, {"--import-bookmarks", files.file("in.html")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not a bookmarks file"), std::string::npos) << r.err;
  EXPECT_EQ(program.read("data/links/plink.dat"), "[0]\r\nname0=Kept\r\nurl0=http://kept.example/\r\n");
  const CommandRun e = run(program, {"--export-bookmarks", program.file("data")});
  EXPECT_EQ(e.status, 1);
  EXPECT_NE(e.err.find("not a regular file"), std::string::npos) << e.err;
}

}  // namespace
}  // namespace perchly::test
