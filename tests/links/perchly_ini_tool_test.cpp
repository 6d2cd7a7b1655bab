// SPDX-License-Identifier: MIT
// The perchly-ini probe: its commands, its escaping of the links listing and its exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "links/ini_storage.h"
#include "sparse_file.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using test::TempFolder;

struct ToolRun {
  int exitCode = -1;
  std::string out, err;
};

std::string quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// English unless a test names another language: the tool speaks the user's.
ToolRun tool(const std::vector<std::string>& args, const std::string& language = "C") {
  const TempFolder errors;
  std::string cmd = "LANGUAGE=" + quoted(language) + " " + quoted(PERCHLY_INI_TOOL);
  for (const auto& a : args) cmd += " " + quoted(a);
  cmd += " 2>" + quoted(errors.file("stderr"));
  ToolRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int status = ::pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = errors.read("stderr");
  return r;
}

TEST(PerchlyIni, LinksPrintsEveryNonEmptySlotWithRawBytesEscaped) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  dir.write("plink.dat",
            "[0]\r\nname0=Tab\there\r\nurl0=http://a\\b\r\n"
            "[2]\r\nurl9=http://only.url\r\n"
            "[8]\r\nname5=caf\xE9 \xC3\xA9\x7f\x01\r\n[9]\r\nname0=ignored\r\n");
  const ToolRun r = tool({path, "links"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out,
            "0\t0\tTab\\there\thttp://a\\\\b\n"
            "2\t9\t\thttp://only.url\n"
            "8\t5\tcaf\\xE9 \\xC3\\xA9\\x7F\\x01\t\n");
}

TEST(PerchlyIni, SetGetKeysSectionsAndDeletes) {
  TempFolder dir;
  const std::string path = dir.file("f.ini");
  EXPECT_EQ(tool({path, "set", "4", "name1", "One"}).exitCode, 0);
  EXPECT_EQ(tool({path, "set", "4", "url1", "http://one"}).exitCode, 0);
  EXPECT_EQ(tool({path, "set", "5", "name0", "Z"}).exitCode, 0);
  EXPECT_EQ(dir.read("f.ini"), "[4]\r\nname1=One\r\nurl1=http://one\r\n[5]\r\nname0=Z\r\n");
  EXPECT_EQ(tool({path, "get", "4", "URL1"}).out, "http://one\n");
  EXPECT_EQ(tool({path, "keys", "4"}).out, "name1\nurl1\n");
  EXPECT_EQ(tool({path, "sections"}).out, "4\n5\n");
  EXPECT_EQ(tool({path, "delkey", "4", "name1"}).exitCode, 0);
  EXPECT_EQ(tool({path, "delsec", "5"}).exitCode, 0);
  EXPECT_EQ(dir.read("f.ini"), "[4]\r\nurl1=http://one\r\n");
}

TEST(PerchlyIni, FailedWriteIsReported) {
  TempFolder dir;
  EXPECT_EQ(tool({dir.file("no/such/folder.ini"), "set", "a", "k", "v"}).exitCode, 1);
}

TEST(PerchlyIni, AFileOverTheSizeBoundIsReportedOnOneLine) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  testing::writeSparse(path, ini::kMaxFileBytes + 1, "[4]\nname1=One\n", "\n");
  for (const auto& args : std::vector<std::vector<std::string>>{{path, "get", "4", "name1"},
                                                                {path, "set", "4", "name1", "Two"},
                                                                {path, "delkey", "4", "name1"},
                                                                {path, "keys", "4"},
                                                                {path, "links"}}) {
    const ToolRun r = tool(args);
    EXPECT_EQ(r.exitCode, 1) << args[1];
    EXPECT_EQ(r.out, args[1] == "get" ? "\n" : "") << args[1];
    EXPECT_EQ(r.err, ini::problemText(ini::ReadStatus::TooBig, path) + "\n") << args[1];
  }
}

TEST(PerchlyIni, AFileThatIsNotRegularIsReportedAndLeftAsItIs) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  for (const auto& args : std::vector<std::vector<std::string>>{{path, "get", "4", "name1"},
                                                                {path, "set", "4", "name1", "Two"},
                                                                {path, "keys", "4"},
                                                                {path, "links"}}) {
    const ToolRun r = tool(args);
    EXPECT_EQ(r.exitCode, 1) << args[1];
    EXPECT_EQ(r.err, ini::problemText(ini::ReadStatus::Failed, path) + "\n") << args[1];
  }
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(PerchlyIni, AReadOnlyFileIsNotWrittenAndTheSetFails) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  dir.write("plink.dat", "[4]\r\nname1=One\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(tool({path, "set", "4", "name1", "Two"}).exitCode, 1);
  EXPECT_EQ(tool({path, "delkey", "4", "name1"}).exitCode, 1);
  EXPECT_EQ(dir.read("plink.dat"), "[4]\r\nname1=One\r\n");
}

// Two set loops on different keys of one file: every set that exits 0 is in the file.
TEST(PerchlyIni, ConcurrentSetsAllLand) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  const std::string loop = "for i in $(seq 50); do " + quoted(PERCHLY_INI_TOOL) + " " + quoted(path) +
                           " set 1 $K$i v$i || echo failed; done";
  const std::string script = "K=a; (" + loop + ") & K=b; (" + loop + ") & wait";
  FILE* p = ::popen(("sh -c " + quoted(script) + " 2>&1").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ASSERT_EQ(::pclose(p), 0);
  EXPECT_EQ(out, "");
  const std::string keys = tool({path, "keys", "1"}).out;
  int missing = 0;
  for (const char* k : {"a", "b"}) {
    for (int i = 1; i <= 50; ++i) {
      missing += keys.find(k + std::to_string(i) + "\n") == std::string::npos;
    }
  }
  EXPECT_EQ(missing, 0) << "of 100";
}

TEST(PerchlyIni, BadUsageExitsWithTwo) {
  TempFolder dir;
  const std::string path = dir.file("f.ini");
  for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                {path},
                                                                {path, "frobnicate"},
                                                                {path, "get", "a"},
                                                                {path, "set", "a", "k"},
                                                                {path, "links", "extra"},
                                                                {path, "sections", "x"},
                                                                {path, "delsec"}}) {
    EXPECT_EQ(tool(args).exitCode, 2) << args.size();
  }
}

// Its own messages in the user's language, the English ones word for word; "@" is the file.
struct SpokenCase {
  const char* name;
  const char* language;
  std::vector<std::string> args;
  int exitCode;
  const char* firstLines;
};

class PerchlyIniSpeaks : public ::testing::TestWithParam<SpokenCase> {};

TEST_P(PerchlyIniSpeaks, TheUsersLanguage) {
  const SpokenCase& c = GetParam();
  TempFolder dir;
  std::vector<std::string> args = c.args;
  for (auto& a : args)
    if (a == "@") a = dir.file("no/such/folder.ini");
  const ToolRun r = tool(args, c.language);
  EXPECT_EQ(r.exitCode, c.exitCode);
  EXPECT_EQ(r.err.substr(0, std::string_view(c.firstLines).size()), c.firstLines) << r.err;
  EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PerchlyIniSpeaks,
    ::testing::Values(
        SpokenCase{"UsageC",
                   "C",
                   {"@", "frobnicate"},
                   2,
                   "perchly-ini: bad command or argument count: frobnicate\n"
                   "usage: perchly-ini FILE get SECTION KEY\n"},
        SpokenCase{"UsageDe",
                   "de",
                   {"@", "frobnicate"},
                   2,
                   "perchly-ini: falscher Befehl oder falsche Anzahl Argumente: frobnicate\n"
                   "Aufruf: perchly-ini DATEI get ABSCHNITT SCHLÜSSEL\n"},
        SpokenCase{"UsageFr",
                   "fr_FR.UTF-8",
                   {},
                   2,
                   "perchly-ini: FICHIER ou commande manquant\n"
                   "usage\u00a0: perchly-ini FICHIER get SECTION CLÉ\n"},
        SpokenCase{"UsageEs",
                   "es",
                   {},
                   2,
                   "perchly-ini: falta ARCHIVO u orden\n"
                   "uso: perchly-ini ARCHIVO get SECCIÓN CLAVE\n"},
        SpokenCase{
            "MissingC", "C", {}, 2, "perchly-ini: missing FILE or command\nusage: perchly-ini FILE get"},
        SpokenCase{"NotWrittenC", "C", {"@", "set", "a", "k", "v"}, 1, "perchly-ini: not written: "},
        SpokenCase{"NotWrittenDe", "de", {"@", "set", "a", "k", "v"}, 1, "perchly-ini: nicht geschrieben: "},
        SpokenCase{
            "NotWrittenEnglish", "en_GB:de", {"@", "set", "a", "k", "v"}, 1, "perchly-ini: not written: "}),
    [](const ::testing::TestParamInfo<SpokenCase>& p) { return std::string(p.param.name); });

TEST(PerchlyIni, BookmarksInAndOutSayWhatTheyDidAndFailWithNothingWritten) {
  TempFolder dir;
  const std::string links = dir.file("plink.dat"), html = dir.file("in.html"), out = dir.file("out.html");
  dir.write("in.html",
            "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><A HREF=\"http://a.example/\">A</A>"
            "<DT><A HREF=\"ftp://b.example/\">B</A></DL>");
  const ToolRun in = tool({links, "import-bookmarks", html});
  EXPECT_EQ(in.exitCode, 0) << in.err;
  EXPECT_NE(in.out.find("page 1 (Heart), slot 1: A <http://a.example/>"), std::string::npos) << in.out;
  EXPECT_NE(in.out.find("B <ftp://b.example/>: not a web address"), std::string::npos) << in.out;
  EXPECT_EQ(dir.read("plink.dat"), "[0]\r\nname0=A\r\nurl0=http://a.example/\r\n");

  const ToolRun exported = tool({links, "export-bookmarks", out});
  EXPECT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_NE(dir.read("out.html").find("<A HREF=\"http://a.example/\">A</A>"), std::string::npos);

  ASSERT_EQ(::chmod(links.c_str(), 0444), 0);
  dir.write("in.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><A HREF=\"http://c.example/\">C</A></DL>");
  const ToolRun refused = tool({links, "import-bookmarks", html});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("read-only"), std::string::npos) << refused.err;
  EXPECT_EQ(dir.read("plink.dat"), "[0]\r\nname0=A\r\nurl0=http://a.example/\r\n");
}

TEST(PerchlyIni, ImportAsAnotherUserLeavesALinkFileItMayNotWriteAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  TempFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);  // the folder is open to all, the file is not
  const std::string links = dir.file("plink.dat"), html = dir.file("in.html");
  dir.write("plink.dat", "[0]\r\nname0=Mine\r\nurl0=http://mine.example/\r\n");
  dir.write("in.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><A HREF=\"http://c.example/\">C</A></DL>");
  ASSERT_EQ(::chmod(links.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(html.c_str(), 0644), 0);
  const std::string cmd = "setpriv --reuid=nobody --regid=nogroup --clear-groups " +
                          quoted(PERCHLY_INI_TOOL) + " " + quoted(links) + " import-bookmarks " +
                          quoted(html) + " 2>/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(dir.read("plink.dat"), "[0]\r\nname0=Mine\r\nurl0=http://mine.example/\r\n");
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_TRUE(e.path().filename() == "plink.dat" || e.path().filename() == "in.html") << e.path();
}

}  // namespace
}  // namespace perchly::links
