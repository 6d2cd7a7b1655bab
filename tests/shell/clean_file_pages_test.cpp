// SPDX-License-Identifier: MIT
// Letting go of the pages of mapped files the process has only read: which mappings a map names
// as clean, and, on this process's own memory, that what is let go of reads the same afterwards
// and that what was written is never let go of.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shell/clean_file_pages.h"
#include "shell/unique_fd.h"

namespace perchly::test {
namespace {

// A block of a map as the kernel writes it, with the fields that decide.
struct Block {
  std::string header =
      "7f0000001000-7f0000005000 r-xp 00001000 fd:01 1234                       /usr/lib/libx.so.1";
  std::string rss = "16", anonymous = "0", privateDirty = "0", sharedDirty = "0", swap = "0";
  std::string flags = "rd ex mr mw me sd";
  std::string text() const {
    return header +
           "\nSize:                 16 kB\nKernelPageSize:        4 kB\nRss:                 " + rss +
           " kB\nPss:                   4 kB\nShared_Clean:         12 kB\nShared_Dirty:          " +
           sharedDirty + " kB\nPrivate_Clean:          4 kB\nPrivate_Dirty:         " + privateDirty +
           " kB\nReferenced:           16 kB\nAnonymous:             " + anonymous +
           " kB\nLazyFree:              0 kB\nSwap:                  " + swap +
           " kB\nLocked:                0 kB\nVmFlags: " + flags + "\n";
  }
};

Block with(void (*change)(Block&)) {
  Block b;
  change(b);
  return b;
}

std::string without(std::string text, std::string_view key) {
  const std::size_t at = text.find(key);
  return text.erase(at, text.find('\n', at) + 1 - at);
}

struct MapCase {
  const char* name;
  std::string text;
  bool letGo;
};

class CleanMappings : public ::testing::TestWithParam<MapCase> {};

TEST_P(CleanMappings, OnlyCleanFilePagesAreNamed) {
  const std::vector<AddressRange> named = cleanFileMappings(GetParam().text);
  if (GetParam().letGo) {
    ASSERT_EQ(named.size(), 1U);
    EXPECT_EQ(named[0], (AddressRange{0x7f0000001000, 0x7f0000005000}));
  } else {
    EXPECT_TRUE(named.empty());
  }
}

const std::string kVdso =
    "7ffd00001000-7ffd00003000 r-xp 00000000 00:00 0                          [vdso]\nRss: 8 kB\nAnonymous: "
    "0 "
    "kB\nPrivate_Dirty: 0 kB\nShared_Dirty: 0 kB\nSwap: 0 kB\nVmFlags: rd ex mr mw me de sd\n";

INSTANTIATE_TEST_SUITE_P(
    Maps, CleanMappings,
    ::testing::Values(
        MapCase{"Code", Block{}.text(), true},
        MapCase{"Constants", with([](Block& b) { b.header.replace(26, 4, "r--p"); }).text(), true},
        MapCase{"SharedReadOnly", with([](Block& b) { b.header.replace(26, 4, "r--s"); }).text(), true},
        MapCase{"PathWithSpacesDeleted", with([](Block& b) {
                                           b.header = b.header.substr(0, b.header.find('/')) +
                                                      "/opt/my app/lib x.so (deleted)";
                                         }).text(),
                true},
        MapCase{"RelocatedCopy", with([](Block& b) { b.anonymous = "4"; }).text(), false},
        MapCase{"NotYetOnDiskPrivate", with([](Block& b) { b.privateDirty = "4"; }).text(), true},
        MapCase{"NotYetOnDiskShared", with([](Block& b) { b.sharedDirty = "4"; }).text(), true},
        MapCase{"Swapped", with([](Block& b) { b.swap = "4"; }).text(), false},
        MapCase{"Writable", with([](Block& b) { b.header.replace(26, 4, "rw-p"); }).text(), false},
        MapCase{"Unreadable", with([](Block& b) { b.header.replace(26, 4, "---p"); }).text(), false},
        MapCase{"NothingPresent", with([](Block& b) { b.rss = "0"; }).text(), false},
        MapCase{"Locked", with([](Block& b) { b.flags = "rd ex mr mw me lo sd"; }).text(), false},
        MapCase{"DeviceMemory", with([](Block& b) { b.flags = "rd mr mw me io pf sd"; }).text(), false},
        MapCase{"DeviceFile", with([](Block& b) {
                                b.header = b.header.substr(0, b.header.find('/')) + "/dev/dri/card0";
                              }).text(),
                false},
        MapCase{"NoFile", with([](Block& b) { b.header = b.header.substr(0, b.header.find('/')); }).text(),
                false},
        MapCase{"KernelsOwn", kVdso, false},
        MapCase{"BackwardsRange",
                with([](Block& b) { b.header.replace(0, 25, "7f0000005000-7f0000001000"); }).text(), false},
        MapCase{"CutBeforeItsFlags", Block{}.text().substr(0, Block{}.text().find("VmFlags")), false},
        MapCase{"CutInItsFlags", Block{}.text().substr(0, Block{}.text().size() - 4), false},
        MapCase{"FieldMissing", without(Block{}.text(), "Swap:"), false},
        MapCase{"Noise", std::string("\0\n-\n: :\n\n 7f-\nVmFlags:\n", 22) + std::string(3000, 'x'), false}),
    [](const ::testing::TestParamInfo<MapCase>& c) { return std::string(c.param.name); });

TEST(CleanMappings, EachBlockIsJudgedAlone) {
  const std::string written = with([](Block& b) {
                                b.header.replace(0, 25, "7f0000006000-7f0000008000");
                                b.anonymous = "8";
                              }).text();
  const std::vector<AddressRange> named = cleanFileMappings(written + kVdso + Block{}.text() + written);
  ASSERT_EQ(named.size(), 1U);
  EXPECT_EQ(named[0].begin, 0x7f0000001000U);
}

// This process's own memory.

const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
constexpr std::size_t kFilePages = 8;

bool pagePresent(const void* address) {
  const UniqueFd fd(::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return true;
  std::uint64_t entry = 0;
  const off_t at = static_cast<off_t>(reinterpret_cast<std::uintptr_t>(address) / kPage * sizeof entry);
  const bool read = ::pread(fd.get(), &entry, sizeof entry, at) == static_cast<ssize_t>(sizeof entry);
  return !read || (entry >> 63) != 0;
}

class OwnMappings : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/clean-pages-XXXXXX";
    fd_ = UniqueFd(::mkstemp(name));
    ASSERT_TRUE(fd_.valid());
    ::unlink(name);
    std::string bytes(kFilePages * kPage, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    ASSERT_EQ(::write(fd_.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    contents_ = bytes;
  }
  void TearDown() override {
    for (auto [at, size] : mapped_) ::munmap(at, size);
  }
  char* map(int protection, int flags) {
    void* at = ::mmap(nullptr, contents_.size(), protection, flags, fd_.get(), 0);
    if (at == MAP_FAILED) return nullptr;
    mapped_.emplace_back(at, contents_.size());
    return static_cast<char*>(at);
  }
  static std::string readAll(const char* at, std::size_t size) { return {at, size}; }

  UniqueFd fd_;
  std::string contents_;
  std::vector<std::pair<void*, std::size_t>> mapped_;
};

TEST_F(OwnMappings, ReadPagesLeaveAndReadTheSameAgain) {
  const char* at = map(PROT_READ, MAP_PRIVATE);
  ASSERT_NE(at, nullptr);
  ASSERT_EQ(readAll(at, contents_.size()), contents_);
  ASSERT_TRUE(pagePresent(at + 3 * kPage));
  EXPECT_GE(letGoOfCleanFilePages(), contents_.size());
  for (std::size_t p = 0; p < kFilePages; ++p) EXPECT_FALSE(pagePresent(at + p * kPage)) << "page " << p;
  EXPECT_EQ(readAll(at, contents_.size()), contents_);
}

// As the loader does with what it relocates: written, then made read-only.
TEST_F(OwnMappings, WrittenThenReadOnlyKeepsWhatWasWritten) {
  char* at = map(PROT_READ | PROT_WRITE, MAP_PRIVATE);
  ASSERT_NE(at, nullptr);
  std::memset(at + kPage, 'W', kPage);
  ASSERT_EQ(::mprotect(at, contents_.size(), PROT_READ), 0);
  letGoOfCleanFilePages();
  EXPECT_EQ(readAll(at + kPage, kPage), std::string(kPage, 'W'));
  EXPECT_TRUE(pagePresent(at + kPage));
}

TEST_F(OwnMappings, WritableIsKept) {
  char* at = map(PROT_READ | PROT_WRITE, MAP_PRIVATE);
  ASSERT_NE(at, nullptr);
  std::memset(at, 'W', kPage);
  ASSERT_EQ(readAll(at + kPage, kPage), contents_.substr(kPage, kPage));
  letGoOfCleanFilePages();
  EXPECT_EQ(readAll(at, kPage), std::string(kPage, 'W'));
  EXPECT_TRUE(pagePresent(at + kPage)) << "a clean page of a writable mapping";
}

TEST(OwnMemory, HeapAndStackAreKept) {
  std::vector<char> heap(64 * kPage, 'h');
  char stack[4096];
  std::memset(stack, 's', sizeof stack);
  letGoOfCleanFilePages();
  EXPECT_EQ(std::string(heap.begin(), heap.end()), std::string(heap.size(), 'h'));
  EXPECT_EQ(std::string(stack, sizeof stack), std::string(sizeof stack, 's'));
}

}  // namespace
}  // namespace perchly::test
