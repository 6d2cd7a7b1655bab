// The accessor's members: return codes, buffers, lists, the number conversion and the window
// position members.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "links/inifile.h"
#include "support/case_names.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using namespace std::string_literals;
using test::PrintTo;  // cases print as their names
using test::TempFolder;

TEST(CIniFile, NewInstanceHasNoSuccessAndReadsDoNotChangeIt) {
  TempFolder dir;
  dir.write("f.ini", "[a]\nk=v\n");
  CIniFile ini;
  EXPECT_EQ(ini.lastReturnCode(), 0);
  EXPECT_FALSE(ini.success());
  EXPECT_EQ(ini.path(), "");
  EXPECT_EQ(ini.section(), "");
  EXPECT_EQ(ini.key(), "");
  EXPECT_EQ(ini.defaultText(), "");
  ini.setPath(dir.file("f.ini"));
  ini.setSection("a");
  ini.setKey("k");
  EXPECT_EQ(ini.value(), "v");
  (void)ini.iniSection();
  (void)ini.sections();
  EXPECT_EQ(ini.lastReturnCode(), 0);

  ini.setValue("w");
  ASSERT_TRUE(ini.success());
  ini.setKey("zz");
  EXPECT_EQ(ini.value(), "");  // a failed read does not clear the last write's success
  EXPECT_TRUE(ini.success());
}

TEST(CIniFile, MissingFileReadsTheDefaultOnlyWhenSet) {
  TempFolder dir;
  CIniFile ini;
  ini.setPath(dir.file("none.ini"));
  ini.setSection("0");
  ini.setKey("url0");
  EXPECT_EQ(ini.value(), "");
  ini.setDefaultText("nothing here");
  EXPECT_EQ(ini.value(), "nothing here");
  EXPECT_EQ(ini.defaultText(), "nothing here");
}

TEST(CIniFile, ValueIsReturnedWhole) {
  TempFolder dir;
  const std::string url = "http://example.org/" + std::string(281, 'p');
  dir.write("f.ini", "[1]\nurl2=" + url + "\n");
  CIniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("1");
  ini.setKey("url2");
  EXPECT_EQ(ini.value(), url);
}

TEST(CIniFile, TwoInstancesSeeEachOthersWrites) {
  TempFolder dir;
  CIniFile writer, reader;
  for (CIniFile* i : {&writer, &reader}) {
    i->setPath(dir.file("f.ini"));
    i->setSection("s");
    i->setKey("k");
  }
  writer.setValue("1");
  EXPECT_EQ(reader.value(), "1");
  writer.setValue("2");
  EXPECT_EQ(reader.value(), "2");
}

TEST(CIniFile, ListingKeepsTheBufferRules) {
  TempFolder dir;
  // 1000 keys of 9 bytes plus NUL: 10000 bytes, more than the 8192-byte buffer holds.
  std::string file = "[big]\n";
  for (int i = 0; i < 1000; ++i) file += "key" + std::to_string(100000 + i) + "=x\n";
  dir.write("f.ini", file);
  CIniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("big");
  const std::string s = ini.iniSection();
  ASSERT_EQ(s.size(), CIniFile::kListBuffer - 2);
  EXPECT_EQ(s.substr(0, 20), "key100000\0key100001\0"s);
  std::vector<std::string> keys;
  std::int32_t count = 0;
  ini.enumerateCurrentSection(keys, count);
  ASSERT_EQ(count, 819);  // 819 whole names fit in 8190 bytes; the cut 820th is dropped
  EXPECT_EQ(keys.front(), "key100000");
  EXPECT_EQ(keys.back(), "key100818");
}

TEST(CIniFile, ListingThatJustFitsAndOneByteMore) {
  TempFolder dir;
  // 819 names of 9 bytes, each with its NUL, take 8190 bytes: they fit. One byte more in the
  // last name and the list no longer fits: it is cut short of that name's NUL, which drops it.
  for (const auto& [last, whole] : {std::pair{"k99999999", 819}, std::pair{"k999999999", 818}}) {
    std::string file = "[s]\n";
    for (int i = 0; i < 818; ++i) file += "k" + std::to_string(10000000 + i) + "=\n";
    file += std::string(last) + "=\n";
    dir.write("f.ini", file);
    CIniFile ini;
    ini.setPath(dir.file("f.ini"));
    ini.setSection("s");
    std::vector<std::string> keys;
    std::int32_t count = 0;
    ini.enumerateCurrentSection(keys, count);
    EXPECT_EQ(count, whole) << last;
    EXPECT_EQ(keys.back(), whole == 819 ? std::string(last) : "k10000817") << last;
  }
}

TEST(CIniFile, EnumerateOnAMissingSectionIsEmpty) {
  TempFolder dir;
  dir.write("f.ini", "[x]\na=1\nb=2\n");
  CIniFile ini;
  ini.setPath(dir.file("f.ini"));
  ini.setSection("y");
  std::vector<std::string> keys{"old"};
  std::int32_t count = 5;
  ini.enumerateCurrentSection(keys, count);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(keys.empty());
  ini.setSection("x");
  ini.enumerateCurrentSection(keys, count);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(ini.sections(), "x\0"s);
}

struct NumberCase {
  const char* name;
  const char* text;
  std::int32_t expected;
};
class CLngDefaultCase : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CLngDefaultCase, ConvertsOrFallsBack) {
  EXPECT_EQ(CIniFile::cLngDefault(GetParam().text, -7), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, CLngDefaultCase,
    ::testing::Values(NumberCase{"Plain", "42", 42}, NumberCase{"NegativeWithBlanks", "  -15 ", -15},
                      NumberCase{"PlusSign", "+3", 3}, NumberCase{"HalfRoundsToEven", "2.5", 2},
                      NumberCase{"HalfRoundsUpToEven", "3.5", 4},
                      NumberCase{"NegativeHalfRoundsToEven", "-2.5", -2}, NumberCase{"HalfToZero", "0.5", 0},
                      NumberCase{"AboveHalfRoundsUp", "1.51", 2}, NumberCase{"Exponent", "1e3", 1000},
                      NumberCase{"Highest", "2147483647", 2147483647},
                      NumberCase{"Lowest", "-2147483648", -2147483647 - 1},
                      NumberCase{"AboveHighest", "2147483648", -7},
                      NumberCase{"HighestAndAHalf", "2147483647.5", -7}, NumberCase{"Word", "FAIL", -7},
                      NumberCase{"Empty", "", -7}, NumberCase{"TrailingLetters", "12abc", -7},
                      NumberCase{"Infinity", "inf", -7}, NumberCase{"NotANumber", "nan", -7},
                      NumberCase{"Hex", "0x10", -7}, NumberCase{"SignApart", "- 1", -7},
                      NumberCase{"OtherBlanks", "\t1\v\f", 1}, NumberCase{"TrailingEof", "1\x1A", -7}),
    test::CaseName<NumberCase>);

TEST(CIniFile, CLngDefaultDefaultsToZero) { EXPECT_EQ(CIniFile::cLngDefault("x"), 0); }

// A window held as data; can be told to fail on one property.
class TestWindow : public FormWindow {
 public:
  std::int32_t l = 0, t = 0, w = 0, h = 0;
  int state = Normal;
  int moves = 0;
  bool failOnHeight = false;
  std::int32_t left() const override { return l; }
  std::int32_t top() const override { return t; }
  std::int32_t width() const override { return w; }
  std::int32_t height() const override {
    if (failOnHeight) throw std::runtime_error("no Height");
    return h;
  }
  int windowState() const override { return state; }
  void setWindowState(int s) override { state = s; }
  void move(std::int32_t nl, std::int32_t nt, std::int32_t nw, std::int32_t nh) override {
    l = nl, t = nt, w = nw, h = nh;
    ++moves;
  }
};

class FormPosition : public ::testing::Test {
 protected:
  FormPosition() {
    ini.setPath(dir.file("f.ini"));
    ini.setSection("Window");
    ini.setKey("mine");
    ini.setDefaultText("dflt");
  }
  std::string stored(const char* key) {
    CIniFile r;
    r.setPath(dir.file("f.ini"));
    r.setSection("Window");
    r.setKey(key);
    r.setDefaultText("<none>");
    return r.value();
  }
  TempFolder dir;
  CIniFile ini;
  const ScreenMetrics screen{19200, 14400, 15.0, 15.0};  // 1280 x 960 pixels
};

TEST_F(FormPosition, SaveWritesThePlaceOfANormalWindow) {
  TestWindow win;
  win.l = 150, win.t = 300, win.w = 4500, win.h = 3000;
  ini.saveFormPosition(win);
  EXPECT_EQ(dir.read("f.ini"),
            "[Window]\r\nMaximised=0\r\nLeft=150\r\nTop=300\r\nWidth=4500\r\nHeight=3000\r\n");
  EXPECT_EQ(ini.key(), "mine");
  EXPECT_TRUE(ini.success());
}

TEST_F(FormPosition, MaximisedWritesOnlyTheFlagAndMinimisedNothing) {
  TestWindow win;
  win.l = 1, win.t = 2, win.w = 3000, win.h = 3000;
  ini.saveFormPosition(win);
  win.state = FormWindow::Maximised;
  win.l = 999;
  ini.saveFormPosition(win);
  EXPECT_EQ(stored("Maximised"), "1");
  EXPECT_EQ(stored("Left"), "1");
  win.state = FormWindow::Minimised;
  const std::string before = dir.read("f.ini");
  ini.saveFormPosition(win);
  EXPECT_EQ(dir.read("f.ini"), before);
}

TEST_F(FormPosition, SaveFailureStopsRestoresTheKeyAndReportsZero) {
  TestWindow win;
  win.failOnHeight = true;
  ini.saveFormPosition(win);
  EXPECT_EQ(ini.lastReturnCode(), 0);
  EXPECT_EQ(ini.key(), "mine");
  EXPECT_EQ(stored("Maximised"), "0");  // written before the failure, stays written
  EXPECT_EQ(stored("Left"), "<none>");
}

TEST_F(FormPosition, NothingStoredKeepsTheSizeFourPixelsInside) {
  TestWindow win;
  win.l = -500, win.t = 0, win.w = 5000, win.h = 4000;
  ini.loadFormPosition(win, screen);
  EXPECT_EQ(win.moves, 1);
  EXPECT_EQ(win.l, 60);  // 4 pixels of 15 twips
  EXPECT_EQ(win.t, 60);
  EXPECT_EQ(win.w, 5000);
  EXPECT_EQ(win.h, 4000);
  EXPECT_EQ(win.state, FormWindow::Normal);
  EXPECT_EQ(ini.key(), "mine");
  EXPECT_EQ(ini.defaultText(), "dflt");

  win.l = 18000, win.t = 14000;
  ini.loadFormPosition(win, screen);
  EXPECT_EQ(win.l, 19200 - 60 - 5000);  // right edge four pixels inside
  EXPECT_EQ(win.t, 14400 - 60 - 4000);
}

TEST_F(FormPosition, StoredPlaceIsUsedAndSmallSizesRaisedToTheMinimum) {
  dir.write("f.ini", "[Window]\nLeft=600\nTop= 450 \nWidth=1000\nHeight=5000.5\n");
  TestWindow win;
  win.w = 7000, win.h = 7000;
  ini.loadFormPosition(win, screen);
  EXPECT_EQ(win.l, 600);
  EXPECT_EQ(win.t, 450);
  EXPECT_EQ(win.w, 3000);
  EXPECT_EQ(win.h, 5000);
}

TEST_F(FormPosition, TooWideIsShrunkToTheScreenInsideTheMargins) {
  dir.write("f.ini", "[Window]\nLeft=0\nTop=0\nWidth=30000\nHeight=3000\n");
  TestWindow win;
  ini.loadFormPosition(win, screen);
  EXPECT_EQ(win.l, 60);
  EXPECT_EQ(win.w, 19200 - 120);
}

TEST_F(FormPosition, MarginsFollowTheScreensPixelSize) {
  TestWindow win;
  win.w = 3000, win.h = 3000;
  ini.loadFormPosition(win, ScreenMetrics{19200, 14400, 12.0, 7.5});
  EXPECT_EQ(win.l, 48);
  EXPECT_EQ(win.t, 30);
}

TEST_F(FormPosition, TooSmallScreenNeitherMovesNorResizesButStillMaximises) {
  dir.write("f.ini", "[Window]\nMaximised=1\n");
  TestWindow win;
  win.l = 10, win.t = 20, win.w = 3000, win.h = 3000;
  ini.loadFormPosition(win, ScreenMetrics{3000, 9000, 15.0, 15.0});
  EXPECT_EQ(win.moves, 0);
  EXPECT_EQ(win.l, 10);
  EXPECT_EQ(win.w, 3000);
  EXPECT_EQ(win.state, FormWindow::Maximised);
}

TEST_F(FormPosition, ZeroOrTextInMaximisedDoesNotMaximise) {
  for (const char* v : {"0", "yes", ""}) {
    dir.write("f.ini", std::string("[Window]\nMaximised=") + v + "\n");
    TestWindow win;
    win.w = 3000, win.h = 3000;
    ini.loadFormPosition(win, screen);
    EXPECT_EQ(win.state, FormWindow::Normal) << v;
  }
}

TEST_F(FormPosition, LoadFailureRestoresKeyAndDefault) {
  TestWindow win;
  win.failOnHeight = true;
  ini.setValue("x");
  ASSERT_TRUE(ini.success());
  ini.loadFormPosition(win, screen);
  EXPECT_EQ(ini.lastReturnCode(), 0);
  EXPECT_EQ(win.moves, 0);
  EXPECT_EQ(ini.key(), "mine");
  EXPECT_EQ(ini.defaultText(), "dflt");
}

}  // namespace
}  // namespace perchly::links
