// The file watch on real files: written in place, replaced by a rename (and watched again
// afterwards), and through a symbolic link, its target.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
}  // namespace perchly

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
