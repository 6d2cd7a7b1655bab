// SPDX-License-Identifier: MIT
// The file watch on real files: written in place, replaced by a rename (and watched again
// afterwards), through a symbolic link, its target; followed again after the target, its folder
// or the link file's folder went and came back, or the link was pointed elsewhere; quiet about
// other files in the folder, and one notice per gathering window however many changes come.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "shell/file_watch_qt.h"
#include "support/temp_folder.h"

namespace perchly {
namespace {

using test::TempFolder;

// How long a notice may take at most before the test gives up on it; a notice comes in
// milliseconds, the bound only keeps a broken watch from hanging the suite.
constexpr int kGiveUpMs = 10'000;

class Watched {
 public:
  explicit Watched(const std::string& path) {
    watch_.watch(path, [this] { ++notices_; });
  }
  // Runs the loop until a notice arrives after `seen`; false when none came.
  bool noticeAfter(int seen) {
    QDeadlineTimer deadline(kGiveUpMs);
    while (notices_ <= seen && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(1);
    }
    return notices_ > seen;
  }
  int notices() const { return notices_; }
  // Runs the loop for `ms`: notices that are on their way arrive.
  static void runFor(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(1);
    }
  }

 private:
  QtFileWatch watch_;
  int notices_ = 0;
};

void writeInPlace(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void replaceByRename(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".new";
  writeInPlace(temp, bytes);
  ASSERT_EQ(std::rename(temp.c_str(), path.c_str()), 0);
}

TEST(QtFileWatch, NoticesAWriteInPlace) {
  TempFolder dir;
  dir.write("plink.dat", "[0]\r\n");
  Watched w(dir.file("plink.dat"));
  writeInPlace(dir.file("plink.dat"), "[0]\r\nname0=a\r\n");
  EXPECT_TRUE(w.noticeAfter(0));
}

TEST(QtFileWatch, NoticesAReplacementAndWatchesTheNewFileAfterwards) {
  TempFolder dir;
  dir.write("plink.dat", "[0]\r\n");
  Watched w(dir.file("plink.dat"));
  replaceByRename(dir.file("plink.dat"), "[0]\r\nname0=a\r\n");
  ASSERT_TRUE(w.noticeAfter(0));
  QCoreApplication::processEvents();
  const int seen = w.notices();
  writeInPlace(dir.file("plink.dat"), "[0]\r\nname0=b\r\n");
  EXPECT_TRUE(w.noticeAfter(seen)) << "the replaced file is no longer watched";
}

TEST(QtFileWatch, NoticesAFileMadeWhereThereWasNone) {
  TempFolder dir;
  Watched w(dir.file("plink.dat"));
  dir.write("plink.dat", "[0]\r\n");
  EXPECT_TRUE(w.noticeAfter(0));
}

TEST(QtFileWatch, NoticesAChangeOfASymlinksTargetInAnotherFolder) {
  TempFolder dir, synced;
  synced.write("plink.dat", "[0]\r\n");
  ASSERT_EQ(::symlink(synced.file("plink.dat").c_str(), dir.file("plink.dat").c_str()), 0);
  Watched w(dir.file("plink.dat"));
  replaceByRename(synced.file("plink.dat"), "[0]\r\nname0=synced\r\n");
  ASSERT_TRUE(w.noticeAfter(0)) << "a sync tool's rename beside the target went unseen";
  QCoreApplication::processEvents();
  const int seen = w.notices();
  writeInPlace(synced.file("plink.dat"), "[0]\r\nname0=again\r\n");
  EXPECT_TRUE(w.noticeAfter(seen));
}

// The places a tool may swap under the program: `home` holds the link file's folder
// (links/plink.dat, a symbolic link to synced/plink.dat unless the case says otherwise).
struct Places {
  TempFolder home;
  std::string link() const { return home.file("links/plink.dat"); }
  std::string target() const { return home.file("synced/plink.dat"); }
};

void mustRename(const std::string& from, const std::string& to) {
  ASSERT_EQ(std::rename(from.c_str(), to.c_str()), 0) << from << " -> " << to;
}

void mustLink(const std::string& target, const std::string& at) {
  ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0) << at;
}

// One step of a tool's change, and whether the path shows something else afterwards.
struct Step {
  std::function<void(const Places&)> act;
  bool told;
};

struct ComesBackCase {
  const char* name;
  bool symlinked;
  std::vector<Step> steps;
  // Where the file the path leads to lies at the end.
  std::function<std::string(const Places&)> endsAt;
};

class FollowedAgain : public ::testing::TestWithParam<ComesBackCase> {};

TEST_P(FollowedAgain, AfterEachStepAndAWriteInPlaceAtTheEnd) {
  const ComesBackCase& c = GetParam();
  Places at;
  at.home.write("synced/plink.dat", "[0]\r\n");
  if (c.symlinked) {
    std::filesystem::create_directories(at.home.file("links"));
    mustLink(at.target(), at.link());
  } else {
    at.home.write("links/plink.dat", "[0]\r\n");
  }
  Watched w(at.link());
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const int seen = w.notices();
    c.steps[i].act(at);
    if (c.steps[i].told) {
      ASSERT_TRUE(w.noticeAfter(seen)) << "step " << i << " went unseen";
    } else {
      Watched::runFor(2 * QtFileWatch::kGatherMs);
    }
  }
  const int seen = w.notices();
  writeInPlace(c.endsAt(at), "[0]\r\nname0=back\r\n");
  EXPECT_TRUE(w.noticeAfter(seen)) << "no longer followed";
}

std::string endsAtTarget(const Places& at) { return at.target(); }
std::string endsAtLink(const Places& at) { return at.link(); }

INSTANTIATE_TEST_SUITE_P(
    Watch, FollowedAgain,
    ::testing::Values(
        ComesBackCase{
            "TargetDeletedAndMadeAgain",
            true,
            {{[](const Places& at) { std::filesystem::remove(at.target()); }, true},
             {[](const Places& at) { at.home.write("synced/plink.dat", "[0]\r\nname0=a\r\n"); }, true}},
            endsAtTarget},
        ComesBackCase{
            "TargetsFolderReplaced",
            true,
            {{[](const Places& at) { at.home.write("synced.new/plink.dat", "[0]\r\nname0=a\r\n"); }, false},
             {[](const Places& at) { mustRename(at.home.file("synced"), at.home.file("synced.old")); }, true},
             {[](const Places& at) { mustRename(at.home.file("synced.new"), at.home.file("synced")); },
              true}},
            endsAtTarget},
        ComesBackCase{
            "TargetsFolderRemovedAndMadeAgain",
            true,
            {{[](const Places& at) { std::filesystem::remove_all(at.home.file("synced")); }, true},
             {[](const Places& at) { std::filesystem::create_directories(at.home.file("synced")); }, false},
             {[](const Places& at) { at.home.write("synced/plink.dat", "[0]\r\nname0=a\r\n"); }, true}},
            endsAtTarget},
        ComesBackCase{
            "LinkFilesFolderReplaced",
            false,
            {{[](const Places& at) { at.home.write("links.new/plink.dat", "[0]\r\nname0=a\r\n"); }, false},
             {[](const Places& at) { mustRename(at.home.file("links"), at.home.file("links.old")); }, true},
             {[](const Places& at) { mustRename(at.home.file("links.new"), at.home.file("links")); }, true}},
            endsAtLink},
        ComesBackCase{
            "SymlinkRetargeted",
            true,
            {{[](const Places& at) { at.home.write("other/plink.dat", "[0]\r\nname0=a\r\n"); }, false},
             {[](const Places& at) {
                mustLink(at.home.file("other/plink.dat"), at.home.file("links/.plink.dat.new"));
                mustRename(at.home.file("links/.plink.dat.new"), at.link());
              },
              true}},
            [](const Places& at) { return at.home.file("other/plink.dat"); }},
        ComesBackCase{
            "SymlinkRetargetedToAFolderMadeLater",
            true,
            {{[](const Places& at) {
                std::filesystem::remove(at.link());
                mustLink(at.home.file("later/plink.dat"), at.link());
              },
              true},
             {[](const Places& at) { std::filesystem::create_directories(at.home.file("later")); }, false},
             {[](const Places& at) { at.home.write("later/plink.dat", "[0]\r\nname0=a\r\n"); }, true}},
            [](const Places& at) { return at.home.file("later/plink.dat"); }}),
    [](const ::testing::TestParamInfo<ComesBackCase>& p) { return std::string(p.param.name); });

TEST(QtFileWatch, OtherFilesInTheFolderAreNotTold) {
  TempFolder dir;
  dir.write("plink.dat", "[0]\r\n");
  Watched w(dir.file("plink.dat"));
  for (int i = 0; i < 50; ++i) {
    writeInPlace(dir.file("neighbour.txt"), "busy " + std::to_string(i));
    replaceByRename(dir.file("other.dat"), "busier");
  }
  std::filesystem::remove(dir.file("neighbour.txt"));
  // Whatever the neighbours' notices were to bring has come by then; on a slow machine they
  // merge with the next change, which is told anyway.
  Watched::runFor(10 * QtFileWatch::kGatherMs);
  writeInPlace(dir.file("plink.dat"), "[0]\r\nname0=a\r\n");
  ASSERT_TRUE(w.noticeAfter(0));
  Watched::runFor(4 * QtFileWatch::kGatherMs);
  EXPECT_EQ(w.notices(), 1) << "a change of another file in the folder was told";
}

TEST(QtFileWatch, AFloodOfChangesIsToldOncePerWindow) {
  TempFolder dir;
  dir.write("plink.dat", "[0]\r\n");
  Watched w(dir.file("plink.dat"));
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < 600; ++i) {
    if (i % 2) {
      replaceByRename(dir.file("plink.dat"), "[0]\r\nname0=" + std::to_string(i) + "\r\n");
    } else {
      writeInPlace(dir.file("plink.dat"), "[0]\r\nname0=" + std::to_string(i) + "\r\n");
    }
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(w.noticeAfter(0));
  Watched::runFor(4 * QtFileWatch::kGatherMs);
  // A window opens with a notice and closes kGatherMs later (a coarse timer may close it up to
  // a twentieth early); a slow machine has fewer.
  const qint64 windows = clock.elapsed() * 20 / (19 * QtFileWatch::kGatherMs) + 1;
  EXPECT_GE(w.notices(), 1);
  EXPECT_LE(w.notices(), windows) << "told more often than once per window";
  const int seen = w.notices();
  writeInPlace(dir.file("plink.dat"), "[0]\r\nname0=after\r\n");
  EXPECT_TRUE(w.noticeAfter(seen)) << "the flood left the file unwatched";
}

}  // namespace
}  // namespace perchly

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
