// SPDX-License-Identifier: MIT
// The bookmarks options of the program's command line, on the link file the program uses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <vector>

#include "app/bookmarks_command.h"
#include "support/marked_language.h"
#include "support/temp_folder.h"

namespace perchly::test {
namespace {

struct CommandRun {
  int status = -1;
  std::string out, err;
};

// The job on the link file of a program in the folder program, for a user whose data folder is
// dataHome.
CommandRun run(BookmarksJob job, const std::string& file, const TempFolder& program,
               const std::string& dataHome) {
  std::ostringstream out, err;
  CommandRun r;
  r.status = runBookmarksJob(job, file, links::LinkLocation(program.path(), dataHome), out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

constexpr std::string_view kOneLink =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><A HREF=\"http://one.example/\">One</A></DL>";

TEST(BookmarksCommand, ImportsIntoTheProgramsLinkFileAndExportsItAgain) {
  TempFolder program, files;
  files.write("in.html", kOneLink);
  program.write("data/links/.keep", "");
  const CommandRun in = run(BookmarksJob::Import, files.file("in.html"), program, files.file("home"));
  EXPECT_EQ(in.status, 0) << in.err;
  EXPECT_NE(in.out.find("page 1 (Heart), slot 1: One <http://one.example/>"), std::string::npos) << in.out;
  EXPECT_EQ(program.read("data/links/plink.dat"), "[0]\r\nname0=One\r\nurl0=http://one.example/\r\n");

  const CommandRun out = run(BookmarksJob::Export, files.file("out.html"), program, files.file("home"));
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_NE(files.read("out.html").find("<A HREF=\"http://one.example/\">One</A>"), std::string::npos);
}

TEST(BookmarksCommand, AFileItCannotUseWritesNothingAndSaysWhy) {
  TempFolder program, files;
  program.write("data/links/plink.dat", "[0]\r\nname0=Kept\r\nurl0=http://kept.example/\r\n");
  files.write("in.html", "just text");
  const CommandRun r = run(BookmarksJob::Import, files.file("in.html"), program, files.file("home"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not a bookmarks file"), std::string::npos) << r.err;
  EXPECT_EQ(program.read("data/links/plink.dat"), "[0]\r\nname0=Kept\r\nurl0=http://kept.example/\r\n");
  const CommandRun e = run(BookmarksJob::Export, program.file("data"), program, files.file("home"));
  EXPECT_EQ(e.status, 1);
  EXPECT_NE(e.err.find("not a regular file"), std::string::npos) << e.err;
}

TEST(BookmarksCommand, WhereTheProgramFolderIsNotTheUsersTheImportFillsTheUsersOwnFile) {
  TempFolder program, files;
  const std::string starter = "[0]\r\nname0=Kept\r\nurl0=http://kept.example/\r\n";
  program.write("data/links/plink.dat", starter);
  ASSERT_EQ(::chmod(program.file("data/links").c_str(), 0555), 0);
  files.write("in.html", kOneLink);
  const CommandRun r = run(BookmarksJob::Import, files.file("in.html"), program, files.file("home"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(program.read("data/links/plink.dat"), starter);
  EXPECT_EQ(files.read("home/Perchly-Blue/links/plink.dat"),
            "[0]\r\nname0=Kept\r\nurl0=http://kept.example/\r\nname1=One\r\nurl1=http://one.example/\r\n");
}

TEST(BookmarksCommand, AnExportSaysWhichSlotsItLeftOut) {
  TempFolder program, files;
  program.write(
      "data/links/plink.dat",
      "[0]\r\nname0=Web\r\nurl0=http://web.example/\r\nname1=Script\r\nurl1=javascript:alert(1)\r\n");
  const CommandRun r = run(BookmarksJob::Export, files.file("out.html"), program, files.file("home"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      r.out.find("Left out 1:\n  page 1 (Heart), slot 2: Script <javascript:alert(1)>: not a web address\n"),
      std::string::npos)
      << r.out;
  EXPECT_EQ(files.read("out.html").find("javascript:"), std::string::npos);
}

// The report speaks the user's language; what goes into it from the files (titles, addresses,
// paths) and the exported file itself, which browsers read, stay as they are.
TEST(BookmarksCommand, InALanguageTheReportIsTurnedAndTheFileIsNot) {
  const MarkedLanguage language;
  TempFolder program, files;
  files.write("in.html", kOneLink);
  program.write("data/links/.keep", "");
  const CommandRun in = run(BookmarksJob::Import, files.file("in.html"), program, files.file("home"));
  EXPECT_EQ(in.status, 0) << in.err;
  EXPECT_EQ(in.out,
            "<Bookmarks>Imported 1 link:\n  <Bookmarks>page 1 (<Bookmarks>Heart), slot 1: One "
            "<http://one.example/>\n");
  const CommandRun out = run(BookmarksJob::Export, files.file("out.html"), program, files.file("home"));
  EXPECT_EQ(out.out.rfind("<Bookmarks>Exported the nine pages of ", 0), 0u) << out.out;
  const std::string html = files.read("out.html");
  EXPECT_NE(html.find(">Heart</H3>"), std::string::npos);
  EXPECT_EQ(html.find("<Bookmarks>"), std::string::npos);
  const CommandRun bad = run(BookmarksJob::Import, files.file("missing.html"), program, files.file("home"));
  EXPECT_EQ(bad.err, "<Bookmarks>Nothing imported: <BookmarkFiles>" + files.file("missing.html") +
                         " cannot be found.\n");
}

}  // namespace
}  // namespace perchly::test
