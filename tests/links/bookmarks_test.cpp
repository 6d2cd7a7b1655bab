// SPDX-License-Identifier: MIT
// Bookmarks in and out: browsers' export files, what an import puts where and what it skips,
// files it refuses, and the export a browser reads back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pwd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "links/bookmarks_jobs.h"
#include "links/ini_file.h"
#include "links/ini_storage.h"
#include "links/link_list.h"
#include "sparse_file.h"
#include "support/case_names.h"
#include "support/temp_folder.h"

namespace perchly::links::bookmarks {
namespace {

using test::PrintTo;  // cases print as their names
using test::TempFolder;

// Every filled slot as "page/slot title <address>", in page and slot order.
std::vector<std::string> slotsOf(const LinkTable& t) {
  std::vector<std::string> out;
  for (int m = 0; m < kModes; ++m)
    for (int i = 0; i < kSlots; ++i)
      if (!t.names[m][i].empty() || !t.urls[m][i].empty())
        out.push_back(std::to_string(m) + "/" + std::to_string(i) + " " + t.names[m][i] + " <" +
                      t.urls[m][i] + ">");
  return out;
}

LinkTable load(const std::string& path) {
  IniFile ini;
  LinkTable t;
  loadLinkFile(ini, path, t);
  return t;
}

std::vector<std::string> placedOf(const ImportReport& r) {
  std::vector<std::string> out;
  for (const Placed& p : r.placed)
    out.push_back(std::to_string(p.page) + "/" + std::to_string(p.slot) + " " + p.link.title + " <" +
                  p.link.address + ">");
  return out;
}

std::vector<std::string> skippedOf(const ImportReport& r) {
  std::vector<std::string> out;
  for (const Skipped& s : r.skipped) out.push_back(s.group + ": " + s.link.title + ": " + s.why);
  return out;
}

struct Fixture {
  TempFolder dir;
  std::string links = dir.file("plink.dat");
  std::string html = dir.file("bookmarks.html");
};

TEST(BookmarksRoundTrip, ExportThenImportIntoAnEmptyFileGivesTheSameLinks) {
  Fixture f;
  TempFolder other;
  // Page 2 is left empty: it must keep its place. Titles a browser must not take for markup.
  const std::string links =
      "[0]\r\nname0=Debian & <Friends>\r\nurl0=https://www.debian.org/?a=1&b=\"2\"\r\n"
      "name1=It's caf\xC3\xA9\r\nurl1=http://caf\xC3\xA9.example/\r\n"
      "[1]\r\nname0=</A><A HREF=\"javascript:alert(1)\">x\r\nurl0=http://one.example/\r\n"
      "[3]\r\nname0=Three\r\nurl0=http://three.example/\r\n"
      "[8]\r\nname0=Eight\r\nurl0=http://eight.example/\r\nname1=Nine\r\nurl1=https://nine.example/x#y\r\n";
  f.dir.write("plink.dat", links);
  ASSERT_TRUE(exportFile(f.links, f.html).written);
  const std::string fresh = other.file("plink.dat");
  const ImportReport r = importFile(f.html, fresh);
  EXPECT_TRUE(r.written) << r.text();
  EXPECT_TRUE(r.skipped.empty()) << r.text();
  EXPECT_EQ(slotsOf(load(fresh)), slotsOf(load(f.links)));
  // And the export names every page after its mode, empty pages too.
  const Parsed parsed = parse(f.dir.read("bookmarks.html"));
  ASSERT_EQ(parsed.groups.size(), static_cast<std::size_t>(kModes));
  for (int m = 0; m < kModes; ++m) EXPECT_EQ(parsed.groups[static_cast<std::size_t>(m)].title, pageTitle(m));
  EXPECT_EQ(pageTitle(0), "Heart");
  EXPECT_EQ(pageTitle(8), "Triangle");
}

TEST(BookmarksRoundTrip, ImportingTheSameFileTwiceAddsNothing) {
  Fixture f;
  f.dir.write(
      "bookmarks.html",
      "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><A HREF=\"http://a.example/\">A</A>\n</DL>\n");
  ASSERT_TRUE(importFile(f.html, f.links).written);
  const std::string once = f.dir.read("plink.dat");
  const ImportReport again = importFile(f.html, f.links);
  EXPECT_FALSE(again.written);
  EXPECT_EQ(skippedOf(again), std::vector<std::string>{"Bookmarks: A: already on the page"});
  EXPECT_EQ(f.dir.read("plink.dat"), once);
}

struct ShapeCase {
  const char* name;
  const char* html;
  std::vector<std::string> placed;
};

class BookmarksShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BookmarksShapes, PutsEachFolderOnItsPage) {
  const ShapeCase& c = GetParam();
  const Parsed parsed = parse(c.html);
  ASSERT_EQ(parsed.problem, "");
  EXPECT_EQ(placedOf(plan(parsed.groups, LinkTable{})), c.placed);
}

const ShapeCase kShapes[] = {
    {"Firefox",
     R"(<!DOCTYPE NETSCAPE-Bookmark-file-1>
<!-- This is an automatically generated file.
     It will be read and overwritten.
     DO NOT EDIT! -->
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<meta http-equiv="Content-Security-Policy"
      content="default-src 'self'; script-src 'none'; img-src data: *; object-src 'none'"></meta>
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks Menu</H1>

<DL><p>
    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="1700000001" PERSONAL_TOOLBAR_FOLDER="true">Bookmarks Toolbar</H3>
    <DL><p>
        <DT><A HREF="https://www.mozilla.org/en-US/firefox/" ADD_DATE="1700000000" ICON_URI="fake-favicon-uri:x" ICON="data:image/png;base64,iVBO>RK">Get Help</A>
        <DT><A HREF="place:sort=8&maxResults=10" ADD_DATE="1700000000">Most Visited</A>
    </DL><p>
    <DT><A HREF="https://news.example/" ADD_DATE="1700000000">News &amp; Weather</A>
    <DD>A description that is no title
    <HR>    <DT><H3 ADD_DATE="1700000000">Mozilla Firefox</H3>
    <DL><p>
        <DT><A HREF="https://support.mozilla.org/">Get Help</A>
        <DT><A HREF="https://www.mozilla.org/about/">About Us</A>
    </DL><p>
    <DT><H3 ADD_DATE="1700000000" UNFILED_BOOKMARKS_FOLDER="true">Other Bookmarks</H3>
    <DL><p>
    </DL><p>
</DL>
)",
     {"0/0 News & Weather <https://news.example/>", "1/0 Get Help <https://www.mozilla.org/en-US/firefox/>",
      "2/0 Get Help <https://support.mozilla.org/>", "2/1 About Us <https://www.mozilla.org/about/>"}},
    {"Chrome",
     R"(<!DOCTYPE NETSCAPE-Bookmark-file-1>
<!-- This is an automatically generated file.
     It will be read and overwritten.
     DO NOT EDIT! -->
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
<DL><p>
    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="0" PERSONAL_TOOLBAR_FOLDER="true">Bookmarks bar</H3>
    <DL><p>
        <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="0">Work</H3>
        <DL><p>
            <DT><A HREF="https://mail.example/" ADD_DATE="1700000000">Mail</A>
        </DL><p>
        <DT><A HREF="https://www.youtube.com/" ADD_DATE="1700000000" ICON="data:image/png;base64,AAA">YouTube</A>
    </DL><p>
    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="0">Other bookmarks</H3>
    <DL><p>
        <DT><A HREF="http://other.example/">Other</A>
    </DL><p>
</DL><p>
)",
     // The bar holds a link of its own besides its folder, so it is a page: the first, as it
     // opens before the folder inside it.
     {"0/0 YouTube <https://www.youtube.com/>", "1/0 Mail <https://mail.example/>",
      "2/0 Other <http://other.example/>"}},
    {"NoFolders",
     "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><A HREF=\"http://a.example/\">A</A>\n"
     "<DT><A HREF=\"http://b.example/\">B</A>\n</DL><p>\n",
     {"0/0 A <http://a.example/>", "0/1 B <http://b.example/>"}},
    {"LowerCaseNoClosingTagsSingleQuotes",
     "<!doctype netscape-bookmark-file-1>\n<dl>\n<dt><h3>Tools\n<dl>\n<dt><a href='http://t.example/'>T one\n"
     "<dt><a href=http://u.example/ add_date=1>U&#32;two&#x21;\n</dl>\n<dt><h3>More</h3>\n<dl><dt><A hReF="
     "\"http://m.example/\">M</a>",
     {"0/0 T one <http://t.example/>", "0/1 U two! <http://u.example/>", "1/0 M <http://m.example/>"}},
    {"EntitiesBlanksAndEmptyTitle",
     "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><DT><H3>  A &lt;b&gt;\n  folder </H3><DL>\n"
     "<DT><A HREF=\" http://e.example/?x=1&amp;y=2 \">  caf&eacute; &#233; &bogus; <b>bold</b>\n line </A>\n"
     "<DT><A HREF=\"http://empty.example/\"></A>\n</DL></DL>",
     {"0/0 caf&eacute; \xC3\xA9 &bogus; bold line <http://e.example/?x=1&y=2>",
      "0/1 http://empty.example/ <http://empty.example/>"}},
    {"Windows1252Bytes",
     "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><DT><A HREF=\"http://c.example/\">Caf\xE9</A></DL>",
     {"0/0 Caf\xC3\xA9 <http://c.example/>"}},
};

INSTANTIATE_TEST_SUITE_P(Exports, BookmarksShapes, ::testing::ValuesIn(kShapes), test::CaseName<ShapeCase>);

TEST(BookmarksParse, NestedFoldersEachTakeAPageInTheOrderTheyOpen) {
  const Parsed p = parse(
      "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><H3>Outer</H3><DL><DT><A HREF=\"http://1.example/\">1</A>"
      "<DT><H3>Inner</H3><DL><DT><A HREF=\"http://2.example/\">2</A></DL>"
      "<DT><A "
      "HREF=\"http://3.example/\">3</A></DL><DT><H3>Shelf</H3><DL><DT><H3>Leaf</H3><DL></DL></DL></DL>");
  ASSERT_EQ(p.groups.size(), 3U);
  EXPECT_EQ(p.groups[0].title, "Outer");
  ASSERT_EQ(p.groups[0].links.size(), 2U);  // the links after the inner folder stay with the outer one
  EXPECT_EQ(p.groups[0].links[1].title, "3");
  EXPECT_EQ(p.groups[1].title, "Inner");
  EXPECT_EQ(p.groups[2].title, "Leaf");  // the shelf holds only a folder; the empty leaf keeps a page
  EXPECT_TRUE(p.groups[2].links.empty());
}

std::string folder(const std::string& title, int links, const std::string& host = "x") {
  std::string s = "<DT><H3>" + title + "</H3><DL>";
  for (int i = 0; i < links; ++i)
    s += "<DT><A HREF=\"http://" + host + std::to_string(i) + ".example/\">" + title + std::to_string(i) +
         "</A>";
  return s + "</DL>";
}

TEST(BookmarksSkips, SaysWhyEachLinkWasLeftOut) {
  std::string html = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>";
  html +=
      "<DT><H3>Odd</H3><DL><DT><A HREF=\"javascript:void(0)\">Script</A><DT><A HREF=\"file:///etc/passwd\">"
      "File</A><DT><A HREF=\"http://\">NoHost</A><DT><A>NoHref</A><DT><A HREF=\"http://" +
      std::string(kMaxAddressBytes, 'l') + "\">Long</A></DL>";
  html += folder("Twelve", 12);
  for (int f = 2; f < 10; ++f) html += folder("F" + std::to_string(f), 1, "f" + std::to_string(f) + "x");
  html += "</DL>";
  const ImportReport r = plan(parse(html).groups, LinkTable{});
  EXPECT_EQ(r.placed.size(), 10U + 7U);
  EXPECT_EQ(skippedOf(r), (std::vector<std::string>{
                              "Odd: Script: not a web address",
                              "Odd: File: not a web address",
                              "Odd: NoHost: not a web address",
                              "Odd: NoHref: not a web address",
                              "Odd: Long: address longer than 2048 bytes",
                              "Twelve: Twelve10: past the first ten links of its folder",
                              "Twelve: Twelve11: past the first ten links of its folder",
                              "F9: : more than nine folders, and there are nine pages",
                          }));
}

// An import reads in full only the groups that can take a page; what it reports is what a plan
// on every group gives.
TEST(BookmarksParse, GroupsPastThoseReadInFullKeepTheirTitlesOnly) {
  std::string html = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><A HREF=\"http://loose.example/\">Loose</A>";
  html += "<DT><H3>Shelf</H3><DL>" + folder("A &amp; B", 3) + "</DL>";
  for (int f = 0; f < 12; ++f)
    html += folder("F" + std::to_string(f), 2 + f % 3, "f" + std::to_string(f) + "x");
  html += "</DL>";
  const Parsed all = parse(html);
  const Parsed some = parse(html, 3);
  ASSERT_EQ(all.groups.size(), 14U);
  ASSERT_EQ(some.groups.size(), all.groups.size());
  for (std::size_t g = 0; g < all.groups.size(); ++g) {
    EXPECT_EQ(some.groups[g].title, all.groups[g].title) << g;
    EXPECT_EQ(some.groups[g].links.size(), g < 3 ? all.groups[g].links.size() : 0U) << g;
  }
  EXPECT_EQ(some.groups[1].title, "A & B");
  ASSERT_EQ(some.groups[1].links.size(), 3U);
  EXPECT_EQ(some.groups[1].links[2].title, "A & B2");
  EXPECT_EQ(some.groups[1].links[2].address, "http://x2.example/");

  Fixture f;
  f.dir.write("bookmarks.html", html);
  const ImportReport imported = importFile(f.html, f.links, [](int) { return true; });
  ImportReport planned = plan(all.groups, LinkTable{});
  planned.written = true;
  EXPECT_EQ(placedOf(imported), placedOf(planned));
  EXPECT_EQ(skippedOf(imported), skippedOf(planned));
  EXPECT_EQ(imported.text(), planned.text());
}

TEST(BookmarksSkips, FillsOnlyEmptySlotsAndNeverOverwritesALink) {
  Fixture f;
  // Page 0: slots 0..7 named, slot 8 holds an address only; slot 9 is the one free slot.
  std::string links = "[0]\r\n";
  for (int i = 0; i < 8; ++i)
    links += "name" + std::to_string(i) + "=Old" + std::to_string(i) + "\r\nurl" + std::to_string(i) +
             "=http://old" + std::to_string(i) + ".example/\r\n";
  links += "url8=http://address-only.example/\r\n";
  f.dir.write("plink.dat", links);
  f.dir.write("bookmarks.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>" + folder("New", 3) + "</DL>");
  const LinkTable before = load(f.links);
  const ImportReport r = importFile(f.html, f.links);
  ASSERT_TRUE(r.written) << r.text();
  EXPECT_EQ(placedOf(r), std::vector<std::string>{"0/9 New0 <http://x0.example/>"});
  EXPECT_EQ(skippedOf(r), (std::vector<std::string>{"New: New1: page full", "New: New2: page full"}));
  std::vector<std::string> expected = slotsOf(before);
  expected.push_back("0/9 New0 <http://x0.example/>");
  EXPECT_EQ(slotsOf(load(f.links)), expected);
  EXPECT_NE(r.text().find("page 1 (Heart), slot 0: New0 <http://x0.example/>"), std::string::npos)
      << r.text();
}

// A sync tool truncates the link file while the import runs: the import has nobody to ask, so it
// refuses and says why instead of writing its links into the emptied file.
TEST(BookmarksImport, ALinkFileThatLosesItsLinksMeanwhileIsNotWrittenOver) {
  Fixture f;
  f.dir.write("plink.dat", "[0]\r\nname0=Kept\r\nurl0=http://kept.example/\r\n");
  f.dir.write("bookmarks.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>" + folder("New", 2) + "</DL>");
  int waits = 0;
  const auto truncatedAtFirstWait = [&](int) {
    if (++waits == 1) f.dir.write("plink.dat", "");
    return true;
  };
  const ImportReport r = importFile(f.html, f.links, truncatedAtFirstWait);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(f.dir.read("plink.dat"), "");
  EXPECT_NE(r.text().find("Nothing imported: the link file was not written: the link file now holds 0 links "
                          "where it held 1"),
            std::string::npos)
      << r.text();
}

struct HostileCase {
  const char* name;
  std::function<void(const TempFolder&, const std::string& path)> make;
  const char* says;
};

class BookmarksHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(BookmarksHostile, IsRefusedAndNothingIsWritten) {
  Fixture f;
  const std::string links = "[0]\r\nname0=Kept\r\nurl0=http://kept.example/\r\n";
  f.dir.write("plink.dat", links);
  GetParam().make(f.dir, f.html);
  const ImportReport r = importFile(f.html, f.links);
  EXPECT_FALSE(r.written);
  EXPECT_NE(r.problem.find(GetParam().says), std::string::npos) << r.problem;
  EXPECT_NE(r.text().find("Nothing imported"), std::string::npos);
  EXPECT_EQ(f.dir.read("plink.dat"), links);
}

std::string nested(int depth) {
  std::string s = "<!DOCTYPE NETSCAPE-Bookmark-file-1>";
  for (int i = 0; i < depth; ++i) s += "<DT><H3>d</H3><DL>";
  return s + "<DT><A HREF=\"http://deep.example/\">deep</A>";
}

const HostileCase kHostile[] = {
    {"Missing", [](const TempFolder&, const std::string&) {}, "cannot be found"},
    {"Folder", [](const TempFolder&, const std::string& p) { std::filesystem::create_directory(p); },
     "not a regular file"},
    {"Fifo", [](const TempFolder&, const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     "not a regular file"},
    {"JustOverTheBound",
     [](const TempFolder&, const std::string& p) {
       testing::writeSparse(p, kMaxFileBytes + 1, "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>", "</DL>");
     },
     "larger than 8 MiB"},
    {"Binary",
     [](const TempFolder& d, const std::string&) {
       d.write("bookmarks.html",
               "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>" + std::string(1, '\0') + "\x01\x02");
     },
     "binary"},
    {"NotBookmarks",
     [](const TempFolder& d, const std::string&) {
       d.write("bookmarks.html", "<html><body><a href=\"http://x.example/\">x</a></body></html>");
     },
     "not a bookmarks file"},
    {"AbsurdNesting",
     [](const TempFolder& d, const std::string&) { d.write("bookmarks.html", nested(100000)); },
     "nested more than 64 deep"},
    {"TooManyLinks",
     [](const TempFolder& d, const std::string&) {
       std::string s = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>";
       for (std::size_t i = 0; i <= kMaxLinks; ++i) s += "<A HREF=\"http://a/\">a</A>";
       d.write("bookmarks.html", s);
     },
     "more than 100000 links"},
};

INSTANTIATE_TEST_SUITE_P(Files, BookmarksHostile, ::testing::ValuesIn(kHostile), test::CaseName<HostileCase>);

TEST(BookmarksHostile, NestingUpToTheBoundIsRead) {
  const Parsed p = parse(nested(kMaxNesting));
  ASSERT_EQ(p.problem, "");
  ASSERT_EQ(p.groups.size(), 1U);
  EXPECT_EQ(p.groups[0].links.size(), 1U);
}

struct LinkFileCase {
  const char* name;
  std::function<void(const TempFolder&, const std::string& path)> make;
  const char* says;
};

class BookmarksLinkFile : public ::testing::TestWithParam<LinkFileCase> {};

TEST_P(BookmarksLinkFile, ThatCannotBeWrittenIsLeftAsItWas) {
  Fixture f;
  f.dir.write("bookmarks.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>" + folder("New", 2) + "</DL>");
  GetParam().make(f.dir, f.links);
  struct stat before {};
  const bool existed = ::lstat(f.links.c_str(), &before) == 0;
  // A FIFO is never read here either: it would block.
  const auto bytesNow = [&] { return S_ISREG(before.st_mode) ? f.dir.read("plink.dat") : std::string(); };
  const std::string bytes = bytesNow();
  const ImportReport r = importFile(f.html, f.links);
  EXPECT_FALSE(r.written);
  EXPECT_NE(r.problem.find(GetParam().says), std::string::npos) << r.problem;
  struct stat after {};
  ASSERT_EQ(::lstat(f.links.c_str(), &after) == 0, existed);
  if (existed) {
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
  }
  EXPECT_EQ(bytesNow(), bytes);
}

const LinkFileCase kLinkFiles[] = {
    {"ReadOnly",
     [](const TempFolder& d, const std::string& p) {
       d.write("plink.dat", "[0]\r\nname0=Kept\r\nurl0=http://kept.example/\r\n");
       ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
     },
     "read-only"},
    {"Fifo", [](const TempFolder&, const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     "not a regular file"},
};

INSTANTIATE_TEST_SUITE_P(Files, BookmarksLinkFile, ::testing::ValuesIn(kLinkFiles),
                         test::CaseName<LinkFileCase>);

TEST(BookmarksLinkFile, InAMissingFolderIsNotMade) {
  Fixture f;
  f.dir.write("bookmarks.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>" + folder("New", 2) + "</DL>");
  const ImportReport r = importFile(f.html, f.dir.file("gone/plink.dat"));
  EXPECT_FALSE(r.written);
  EXPECT_NE(r.problem.find("does not exist"), std::string::npos) << r.problem;
  EXPECT_FALSE(std::filesystem::exists(f.dir.file("gone")));
}

TEST(BookmarksLinkFile, ThroughASymlinkStaysASymlink) {
  Fixture f;
  TempFolder synced;
  synced.write("plink.dat", "[0]\r\nname0=Kept\r\nurl0=http://kept.example/\r\n");
  ASSERT_EQ(::symlink(synced.file("plink.dat").c_str(), f.links.c_str()), 0);
  f.dir.write("bookmarks.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>" + folder("New", 1) + "</DL>");
  ASSERT_TRUE(importFile(f.html, f.links).written);
  struct stat st {};
  ASSERT_EQ(::lstat(f.links.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(slotsOf(load(synced.file("plink.dat"))),
            (std::vector<std::string>{"0/0 Kept <http://kept.example/>", "0/1 New0 <http://x0.example/>"}));
}

TEST(BookmarksExport, KeepsASymlinkAndWritesItsTarget) {
  Fixture f;
  TempFolder elsewhere;
  f.dir.write("plink.dat", "[4]\r\nname2=Four\r\nurl2=http://four.example/\r\n");
  elsewhere.write("real.html", "old");
  ASSERT_EQ(::symlink(elsewhere.file("real.html").c_str(), f.html.c_str()), 0);
  ASSERT_TRUE(exportFile(f.links, f.html).written);
  struct stat st {};
  ASSERT_EQ(::lstat(f.html.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  const Parsed p = parse(elsewhere.read("real.html"));
  ASSERT_EQ(p.groups.size(), static_cast<std::size_t>(kModes));
  ASSERT_EQ(p.groups[4].links.size(), 1U);
  EXPECT_EQ(p.groups[4].links[0].address, "http://four.example/");
}

TEST(BookmarksExport, NeverReplacesWhatIsNotARegularFileOrIsReadOnly) {
  Fixture f;
  f.dir.write("plink.dat", "[0]\r\nname0=A\r\nurl0=http://a.example/\r\n");
  std::filesystem::create_directory(f.dir.file("folder.html"));
  ASSERT_EQ(::mkfifo(f.dir.file("fifo.html").c_str(), 0644), 0);
  f.dir.write("ro.html", "keep");
  ASSERT_EQ(::chmod(f.dir.file("ro.html").c_str(), 0444), 0);
  for (const char* name : {"folder.html", "fifo.html"}) {
    const ExportResult r = exportFile(f.links, f.dir.file(name));
    EXPECT_FALSE(r.written) << name;
    EXPECT_NE(r.problem.find("not a regular file"), std::string::npos) << r.problem;
  }
  const ExportResult r = exportFile(f.links, f.dir.file("ro.html"));
  EXPECT_FALSE(r.written);
  EXPECT_NE(r.problem.find("read-only"), std::string::npos) << r.problem;
  EXPECT_EQ(f.dir.read("ro.html"), "keep");
  EXPECT_TRUE(std::filesystem::is_directory(f.dir.file("folder.html")));
  EXPECT_TRUE(std::filesystem::is_fifo(f.dir.file("fifo.html")));
}

// A link file whose slots hold what the tab never opens: none of it goes to a browser.
TEST(BookmarksExport, WritesOnlyWebAddressesAndListsTheOthers) {
  Fixture f;
  f.dir.write(
      "plink.dat",
      "[0]\r\nname0=Web\r\nurl0=https://web.example/\r\nname1=Script\r\nurl1=javascript:alert(1)\r\n"
      "name2=Local\r\nurl2=file:///etc/passwd\r\n[3]\r\nname4=Data\r\nurl4=data:text/html,<b>x</b>\r\n"
      "name5=Hidden\r\nurl5=https://web.example/\xC2\x9B"
      "31m\r\n");
  const ExportResult r = exportFile(f.links, f.html);
  ASSERT_TRUE(r.written) << r.problem;
  const std::string html = f.dir.read("bookmarks.html");
  for (const char* foreign : {"javascript:", "file:", "data:", "\xC2\x9B"})
    EXPECT_EQ(html.find(foreign), std::string::npos) << foreign;
  const Parsed back = parse(html);
  ASSERT_EQ(back.groups.size(), static_cast<std::size_t>(kModes));
  ASSERT_EQ(back.groups[0].links.size(), 1U);
  EXPECT_EQ(back.groups[0].links[0].address, "https://web.example/");
  EXPECT_TRUE(back.groups[3].links.empty());
  EXPECT_EQ(r.text(),
            "Left out 4:\n"
            "  page 1 (Heart), slot 2: Script <javascript:alert(1)>: not a web address\n"
            "  page 1 (Heart), slot 3: Local <file:///etc/passwd>: not a web address\n"
            "  page 4 (Exclamation mark), slot 5: Data <data:text/html,<b>x</b>>: not a web address\n"
            "  page 4 (Exclamation mark), slot 6: Hidden <https://web.example/\\x9b31m>: address holds a "
            "control character\n");
}

struct RefusalCase {
  const char* name;
  // Makes what the export meets; returns the bookmarks file to write.
  std::function<std::string(const Fixture&)> make;
  const char* says;
};

class BookmarksExportRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BookmarksExportRefusal, SaysTheTrueReason) {
  Fixture f;
  f.dir.write("plink.dat", "[0]\r\nname0=A\r\nurl0=http://a.example/\r\n");
  const std::string target = GetParam().make(f);
  const ExportResult r = exportFile(f.links, target);
  EXPECT_FALSE(r.written);
  EXPECT_NE(r.problem.find(GetParam().says), std::string::npos) << r.problem;
  EXPECT_EQ(r.problem.find("read as empty"), std::string::npos) << r.problem;
  EXPECT_EQ(r.problem.find("did not take the write"), std::string::npos) << r.problem;
}

const RefusalCase kRefusals[] = {
    {"TargetTooLarge",
     [](const Fixture& f) {
       testing::writeSparse(f.html, ini::kMaxFileBytes + 1, "<!DOCTYPE NETSCAPE-Bookmark-file-1>", "</DL>");
       return f.html;
     },
     "bookmarks.html is larger than 4 MiB"},
    {"NotRegular",
     [](const Fixture& f) {
       std::filesystem::create_directory(f.html);
       return f.html;
     },
     "is not a regular file"},
    {"ReadOnlyFolder",
     [](const Fixture& f) {
       std::filesystem::create_directory(f.dir.file("ro"));
       ::chmod(f.dir.file("ro").c_str(), 0555);
       return f.dir.file("ro/out.html");
     },
     "/ro is not writable"},
    {"ReadOnlyFolderWithTheFile",
     [](const Fixture& f) {
       std::filesystem::create_directory(f.dir.file("ro"));
       f.dir.write("ro/out.html", "old");
       ::chmod(f.dir.file("ro").c_str(), 0555);
       return f.dir.file("ro/out.html");
     },
     "is not writable"},
    {"MissingFolder", [](const Fixture& f) { return f.dir.file("gone/out.html"); }, "does not exist"},
    {"DanglingSymlink",
     [](const Fixture& f) {
       ::symlink(f.dir.file("nowhere/x.html").c_str(), f.html.c_str());
       return f.html;
     },
     "symbolic link to nothing"},
};

INSTANTIATE_TEST_SUITE_P(Files, BookmarksExportRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BookmarksExportRefusal, LinkFileTooLargeSaysSo) {
  Fixture f;
  testing::writeSparse(f.links, ini::kMaxFileBytes + 1, "[0]\r\n", "\r\n");
  const ExportResult r = exportFile(f.links, f.html);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(r.problem, "the link file cannot be used: " + f.links + " is larger than 4 MiB");
}

// As another user, for whom the folder's mode bits are the kernel's word too.
TEST(BookmarksExportRefusal, AsAnotherUserAFolderTheyCannotWriteIsNamed) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "needs root and a user nobody";
  Fixture f;
  f.dir.write("plink.dat", "[0]\r\nname0=A\r\nurl0=http://a.example/\r\n");
  std::filesystem::create_directory(f.dir.file("root-only"));
  ASSERT_EQ(::chmod(f.dir.file("root-only").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(f.dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(f.links.c_str(), 0644), 0);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(2);
    const ExportResult r = exportFile(f.links, f.dir.file("root-only/out.html"));
    const std::string said = (r.written ? "written" : r.problem);
    if (::write(fds[1], said.data(), said.size()) < 0) ::_exit(3);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(said, "its folder " + f.dir.file("root-only") + " is not writable");
  EXPECT_FALSE(std::filesystem::exists(f.dir.file("root-only/out.html")));
}

struct BrokenCase {
  const char* name;
  const char* links;  // the file's links, after "<DL>"; the file may end inside them
  std::vector<std::string> placed;
  std::vector<std::string> skipped;
};

class BookmarksBrokenInput : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BookmarksBrokenInput, IsSkippedWithItsReasonAndNeverStored) {
  Fixture f;
  f.dir.write(
      "bookmarks.html",
      std::string("<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><A HREF=\"https://first.example/\">First</A>") +
          GetParam().links);
  const ImportReport r = importFile(f.html, f.links);
  ASSERT_EQ(r.problem, "");
  std::vector<std::string> placed{"0/0 First <https://first.example/>"};
  placed.insert(placed.end(), GetParam().placed.begin(), GetParam().placed.end());
  EXPECT_EQ(placedOf(r), placed);
  EXPECT_EQ(skippedOf(r), GetParam().skipped);
  EXPECT_EQ(slotsOf(load(f.links)), placed);
  // Nothing from the file reaches the terminal as a control character.
  const std::string report = r.text();
  for (char c : report)
    EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20)
        << static_cast<int>(c) << " in " << report;
  EXPECT_EQ(report.find("\xC2\x9B"), std::string::npos) << report;
  EXPECT_EQ(f.dir.read("plink.dat").find("\xC2\x9B"), std::string::npos);
}

const BrokenCase kBroken[] = {
    {"LineBreakInHref",
     "<DT><A HREF=\"https://a.example/x\ny\">A</A>",
     {},
     {"Bookmarks: A: address holds a line break"}},
    {"CarriageReturnInHref",
     "<DT><A HREF=\"https://a.example/x&#13;y\">A</A>",
     {},
     {"Bookmarks: A: address holds a line break"}},
    {"C1EntityInHref",
     "<DT><A HREF=\"https://a.example/&#155;31m\">A</A>",
     {},
     {"Bookmarks: A: address holds a control character"}},
    {"RawC1InHref",
     "<DT><A HREF=\"https://a.example/\xC2\x9B"
     "31m\">A</A>",
     {},
     {"Bookmarks: A: address holds a control character"}},
    {"TabInHref",
     "<DT><A HREF=\"https://a.exa\tmple/\">A</A>",
     {},
     {"Bookmarks: A: address holds a control character"}},
    {"ControlsInTitle",
     "<DT><A HREF=\"https://t.example/\">T&#155;i\x01t\xC2\x9Bl&#x7f;e &#27;[2J</A>",
     {"0/1 Title [2J <https://t.example/>"},
     {}},
    {"CutInHref", "<DT><A HREF=\"https://w", {}, {"Bookmarks: : cut off by the end of the file"}},
    {"CutInUnquotedHref", "<DT><A HREF=https://w", {}, {"Bookmarks: : cut off by the end of the file"}},
    {"CutInAttribute",
     "<DT><A HREF=\"https://c.example/\" ADD_DATE=\"17",
     {},
     {"Bookmarks: : cut off by the end of the file"}},
    {"CutInTitle",
     "<DT><A HREF=\"https://c.example/\">Cut ti",
     {},
     {"Bookmarks: Cut ti: cut off by the end of the file"}},
    {"CutInClosingTag",
     "<DT><A HREF=\"https://c.example/\">Cut</",
     {},
     {"Bookmarks: Cut: cut off by the end of the file"}},
    {"CutInFolderHeading", "<DT><H3>Fold", {}, {"Fold: : cut off by the end of the file"}},
};

INSTANTIATE_TEST_SUITE_P(Hostile, BookmarksBrokenInput, ::testing::ValuesIn(kBroken),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BookmarksBrokenInput, ACutFileKeepsEveryFolderOnItsPage) {
  const Parsed p = parse(
      "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><H3>One</H3><DL><DT><A "
      "HREF=\"http://1.example/\">1</A></DL>"
      "<DT><A HREF=\"http://loose.examp");
  ASSERT_EQ(p.groups.size(), 1U);
  EXPECT_EQ(p.groups[0].title, "One");
  ASSERT_EQ(p.cutOff.size(), 1U);
  EXPECT_EQ(p.cutOff[0].link.address, "http://loose.examp");
}

TEST(BookmarksExport, EscapesWhatWouldReadAsMarkup) {
  LinkTable t;
  t.loaded = true;
  t.names[0][0] = "a <b> & \"c\" 'd'";
  t.urls[0][0] = "http://x.example/\"><script>";
  const std::string html = exportText(t).html;
  EXPECT_NE(html.find("a &lt;b&gt; &amp; &quot;c&quot; &#39;d&#39;"), std::string::npos) << html;
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
}

}  // namespace
}  // namespace perchly::links::bookmarks
