// SPDX-License-Identifier: MIT
// A saving process killed at random moments never leaves a torn file: after every SIGKILL the
// file parses and every slot holds either its old or its new value; and the temporary files of
// killed saves do not pile up.
//
// PERCHLY_CRASH_KILLS sets the number of kills (300 by default).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "links/ini_file.h"
#include "links/ini_storage.h"
#include "links/link_list.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using test::TempFolder;

constexpr int kCells = kModes * kSlots;

// Value of cell c at generation g; the length varies so that a torn file would show.
std::string valueFor(int cell, long generation) {
  return "http://g" + std::to_string(generation) + "/" + std::to_string(cell) + "/" +
         std::string(static_cast<std::size_t>(generation % 97), 'p');
}

// Child: saves one cell after the other, announcing each save before and after on the pipe.
[[noreturn]] void saveForever(const std::string& path, long generation, int fd) {
  IniFile ini;
  ini.setPath(path);
  for (;; ++generation) {
    const int cell = static_cast<int>(generation % kCells);
    char msg[64];
    const int n = std::snprintf(msg, sizeof msg, "B %d %ld\n", cell, generation);
    if (::write(fd, msg, static_cast<std::size_t>(n)) != n) ::_exit(3);
    ini.setSection(std::to_string(cell / kSlots));
    ini.setKey("url" + std::to_string(cell % kSlots));
    ini.setValue(valueFor(cell, generation));
    if (!ini.lastWriteDone()) ::_exit(4);
    const int m = std::snprintf(msg, sizeof msg, "E %d %ld\n", cell, generation);
    if (::write(fd, msg, static_cast<std::size_t>(m)) != m) ::_exit(3);
  }
}

// Files in the folder other than the link file.
int entriesBeside(const TempFolder& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    n += e.path().filename() != "plink.dat";
  return n;
}

TEST(CrashWhileSaving, EveryKillLeavesOldOrNewValues) {
  const char* env = std::getenv("PERCHLY_CRASH_KILLS");
  const int kills = env != nullptr ? std::atoi(env) : 300;
  TempFolder dir;
  const std::string path = dir.file("plink.dat");

  // Start from a full file: generation 0 in every cell.
  std::array<std::string, kCells> expected;
  {
    IniFile ini;
    ini.setPath(path);
    for (int c = 0; c < kCells; ++c) {
      ini.setSection(std::to_string(c / kSlots));
      ini.setKey("name" + std::to_string(c % kSlots));
      ini.setValue("Link " + std::to_string(c));
      ini.setKey("url" + std::to_string(c % kSlots));
      expected[c] = valueFor(c, 0);
      ini.setValue(expected[c]);
      ASSERT_TRUE(ini.lastWriteDone());
    }
  }

  std::mt19937 rng(12345);
  long generation = 1;
  int torn = 0, pendingSeen = 0;
  for (int k = 0; k < kills; ++k) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      saveForever(path, generation, fds[1]);
    }
    ::close(fds[1]);
    ::usleep(std::uniform_int_distribution<unsigned>(200, 4000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << status;

    // What the child announced: finished saves become the expected values; a save that was
    // begun but not reported done may or may not have landed.
    std::string log;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) log.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int pendingCell = -1;
    std::string pendingValue;
    std::size_t at = 0;
    for (std::size_t nl; (nl = log.find('\n', at)) != std::string::npos; at = nl + 1) {
      char kind = 0;
      int cell = 0;
      long g = 0;
      if (std::sscanf(log.c_str() + at, "%c %d %ld", &kind, &cell, &g) != 3) continue;
      if (kind == 'B') {
        pendingCell = cell, pendingValue = valueFor(cell, g);
      } else {
        expected[cell] = valueFor(cell, g), pendingCell = -1;
      }
      generation = g + 1;
    }

    const ini::FileBytes file = ini::readFile(path);
    ASSERT_EQ(file.status, ini::ReadStatus::Ok) << "kill " << k;
    const RawLinkSlots slots = scanLinkFile(file.bytes);
    for (int c = 0; c < kCells; ++c) {
      const auto& url = slots.urls[c / kSlots][c % kSlots];
      const auto& name = slots.names[c / kSlots][c % kSlots];
      const bool ok = url && name && *name == "Link " + std::to_string(c) &&
                      (*url == expected[c] || (c == pendingCell && *url == pendingValue));
      if (!ok) ++torn;
      ASSERT_TRUE(ok) << "kill " << k << ", cell " << c;
      if (c == pendingCell && *url == pendingValue) {
        expected[c] = pendingValue;
        ++pendingSeen;
      }
    }
    // A killed save leaves its temporary file; the next save removes it. So at most the last
    // child's file is there.
    ASSERT_LE(entriesBeside(dir), 1) << "kill " << k;
  }
  // One more save, by a process that was never killed, leaves the folder clean.
  {
    IniFile ini;
    ini.setPath(path);
    ini.setSection("0");
    ini.setKey("name0");
    ini.setValue("Link 0 again");
    ASSERT_TRUE(ini.lastWriteDone());
  }
  EXPECT_EQ(entriesBeside(dir), 0);
  EXPECT_EQ(torn, 0);
  std::printf("kills: %d, saves done: %ld, kills after a save landed but before it was reported: %d\n", kills,
              generation - 1, pendingSeen);
}

}  // namespace
}  // namespace perchly::links
