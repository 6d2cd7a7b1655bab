// SPDX-License-Identifier: MIT
// The start of an installed program whose folder is not the user's: the links come from the
// user's data folder, copied there from the starter file by the first start that stays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "harness.h"

namespace perchly::test {
namespace {

constexpr mode_t kReadOnlyFolder = 0555;
constexpr const char* kUserFile = "data-home/Perchly-Blue/links/plink.dat";

struct Installed {
  TempFolder dir;
  VirtualHost host;
  FakePictures pictures;
  Platform platform = host.platform();

  Installed() {
    dir.write(std::string("program/") + std::string(kLinkFile), kSampleLinks);
    ::chmod(dir.file("program/data/links").c_str(), kReadOnlyFolder);
  }
  std::unique_ptr<Program> start() {
    ProgramSetup setup{dir.file("program")};
    setup.linkLocation.emplace(dir.file("program"), dir.file("data-home"));
    auto p = std::make_unique<Program>(platform, pictures, std::move(setup));
    p->start();
    return p;
  }
};

std::string slotName(const std::unique_ptr<Program>& p, int mode, int slot) {
  return p->links().names[mode][slot];
}

TEST(UserLinks, FirstStartCopiesTheStarterFileAndShowsIt) {
  Installed inst;
  const auto p = inst.start();
  EXPECT_EQ(inst.dir.read(kUserFile), kSampleLinks);
  EXPECT_EQ(slotName(p, 0, 0), "Debian");
  EXPECT_EQ(slotName(p, 2, 5), "Five");
}

TEST(UserLinks, TheUsersOwnFileIsShownAndKept) {
  Installed inst;
  const std::string mine = "[0]\r\nname0=Mine\r\nurl0=http://mine.example/\r\n";
  inst.dir.write(kUserFile, mine);
  const auto p = inst.start();
  EXPECT_EQ(slotName(p, 0, 0), "Mine");
  EXPECT_EQ(slotName(p, 2, 5), "");
  EXPECT_EQ(inst.dir.read(kUserFile), mine);
}

// A data folder that cannot be made is told, with the place that stops it, not left as an
// empty tab that says nothing.
TEST(UserLinks, AUserFolderThatCannotBeMadeIsToldWithWhy) {
  Installed inst;
  inst.dir.write("data-home", "a file where the folder should be");
  const auto p = inst.start();
  ASSERT_EQ(inst.host.boxes.size(), 1u);
  const std::string& text = inst.host.boxes[0].text;
  EXPECT_EQ(text.rfind("Perchly-Blue cannot keep your links: ", 0), 0u) << text;
  EXPECT_NE(text.find(inst.dir.file("data-home") + " is not a folder"), std::string::npos) << text;
  EXPECT_EQ(inst.host.boxes[0].title, "Perchly");
}

TEST(UserLinks, AFolderThatCanBeMadeShowsNoMessage) {
  Installed inst;
  const auto p = inst.start();
  EXPECT_TRUE(inst.host.boxes.empty());
}

TEST(UserLinks, ASecondInstanceMakesNoCopy) {
  Installed inst;
  inst.host.otherInstanceRunning = true;
  inst.start();
  EXPECT_FALSE(std::filesystem::exists(inst.dir.file("data-home")));
}

}  // namespace
}  // namespace perchly::test
