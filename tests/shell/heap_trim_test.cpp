// SPDX-License-Identifier: MIT
// The heap's free pages given back: pages freed between blocks still in use leave the process.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shell/heap_trim.h"

namespace perchly::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

// Blocks small enough to come from the heap itself, not from a mapping of their own.
constexpr std::size_t kBlockBytes = 16 * 1024;
constexpr int kBlocks = 512;

// How many of the pages wholly inside [begin, end) are in this process's memory.
int presentPages(std::uintptr_t begin, std::uintptr_t end) {
  const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0) << "no /proc/self/pagemap";
  if (fd < 0) return -1;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  int present = 0;
  for (std::uintptr_t p = (begin + page - 1) / page * page; p + page <= end; p += page) {
    std::uint64_t entry = 0;
    const auto at = static_cast<off_t>(p / page * sizeof entry);
    if (::pread(fd, &entry, sizeof entry, at) == static_cast<ssize_t>(sizeof entry) && (entry >> 63) != 0)
      ++present;
  }
  ::close(fd);
  return present;
}

TEST(HeapTrim, FreePagesBetweenBlocksInUseLeaveTheProcess) {
  if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
  // Every other block freed: the ones kept pin the heap's top, so only a trim of the free
  // blocks in the middle gives their pages back.
  std::vector<char*> blocks;
  for (int i = 0; i < kBlocks; ++i) {
    auto* b = static_cast<char*>(std::malloc(kBlockBytes));
    ASSERT_NE(b, nullptr);
    std::memset(b, 0x5a, kBlockBytes);
    blocks.push_back(b);
  }
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> freed;
  for (int i = 0; i < kBlocks; i += 2) {
    const auto at = reinterpret_cast<std::uintptr_t>(blocks[i]);
    freed.emplace_back(at, at + kBlockBytes);
    std::free(blocks[i]);
    blocks[i] = nullptr;
  }
  auto presentInFreed = [&freed] {
    int n = 0;
    for (const auto& [begin, end] : freed) n += presentPages(begin, end);
    return n;
  };
  const int before = presentInFreed();
  ASSERT_GT(before, kBlocks / 2) << "the freed blocks' pages should still be in memory";
  EXPECT_TRUE(giveBackFreeHeap());
  EXPECT_LT(presentInFreed(), before / 4) << "the free pages stayed in the process";
  // The blocks in use are untouched.
  for (int i = 1; i < kBlocks; i += 2) {
    ASSERT_EQ(blocks[i][0], 0x5a);
    ASSERT_EQ(blocks[i][kBlockBytes - 1], 0x5a);
  }
  for (char* b : blocks) std::free(b);
}

}  // namespace
}  // namespace perchly::test
