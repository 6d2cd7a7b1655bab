// SPDX-License-Identifier: MIT
// Letting go of the pages of mapped files the process has only read: which mappings a map names,
// which pages keep a mapping, and, on this process's own memory, that what is let go of reads the
// same afterwards and that what was written is never let go of.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shell/clean_file_pages.h"
#include "shell/unique_fd.h"
#include "support/page_presence.h"

namespace perchly::test {
namespace {

const std::string kCode =
    "7f0000001000-7f0000005000 r-xp 00001000 fd:01 1234                       /usr/lib/libx.so.1";
constexpr AddressRange kCodeRange{0x7f0000001000, 0x7f0000005000};

// kCode with its permissions, or what follows its inode, changed.
std::string withPerms(std::string_view perms) { return std::string(kCode).replace(26, 4, perms); }
std::string withPath(std::string_view path) { return kCode.substr(0, kCode.find('/')) + std::string(path); }

struct MapCase {
  const char* name;
  std::string text;
  bool named;
};

class ReadOnlyFiles : public ::testing::TestWithParam<MapCase> {};

TEST_P(ReadOnlyFiles, OnlyReadOnlyMappingsOfFilesAreNamed) {
  const std::vector<AddressRange> named = readOnlyFileMappings(GetParam().text);
  if (GetParam().named)
    EXPECT_EQ(named, std::vector<AddressRange>{kCodeRange});
  else
    EXPECT_TRUE(named.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Maps, ReadOnlyFiles,
    ::testing::Values(
        MapCase{"Code", kCode + "\n", true}, MapCase{"Constants", withPerms("r--p") + "\n", true},
        MapCase{"SharedReadOnly", withPerms("r--s") + "\n", true},
        MapCase{"PathWithSpacesDeleted", withPath("/opt/my app/lib x.so (deleted)") + "\n", true},
        MapCase{"Writable", withPerms("rw-p") + "\n", false},
        MapCase{"WritableShared", withPerms("rw-s") + "\n", false},
        MapCase{"Unreadable", withPerms("---p") + "\n", false},
        MapCase{"DeviceFile", withPath("/dev/dri/card0") + "\n", false},
        MapCase{"NoFile", withPath("") + "\n", false},
        MapCase{"KernelsOwn", withPath("[vdso]") + "\n", false},
        MapCase{"Heap", withPath("[heap]") + "\n", false},
        MapCase{"BackwardsRange", std::string(kCode).replace(0, 25, "7f0000005000-7f0000001000") + "\n",
                false},
        MapCase{"NotHex", std::string(kCode).replace(0, 1, "g") + "\n", false},
        MapCase{"CutShort", kCode, false},
        MapCase{"Noise", std::string("\0\n-\n: :\n\n 7f-\n r-xp /\n", 21) + std::string(3000, 'x'), false}),
    [](const ::testing::TestParamInfo<MapCase>& c) { return std::string(c.param.name); });

TEST(ReadOnlyFiles, EachLineIsJudgedAlone) {
  const std::string text = withPerms("rw-p") + "\n" + withPath("[vdso]") + "\n" + kCode + "\n" + "junk\n" +
                           std::string(kCode).replace(0, 25, "7f0000006000-7f0000008000") + "\n";
  EXPECT_EQ(readOnlyFileMappings(text),
            (std::vector<AddressRange>{kCodeRange, AddressRange{0x7f0000006000, 0x7f0000008000}}));
}

// Pagemap entries: bit 63 present, 62 swapped out, 61 a page of a file (or shared memory).
constexpr std::uint64_t kAbsent = 0;
constexpr std::uint64_t kFilePage = (std::uint64_t{1} << 63) | (std::uint64_t{1} << 61) | 0x1234;
constexpr std::uint64_t kOwnPage = (std::uint64_t{1} << 63) | 0x1234;
constexpr std::uint64_t kSwappedOut = std::uint64_t{1} << 62;

struct PagesCase {
  const char* name;
  std::vector<std::uint64_t> entries;
  MappedPages holds;
};

class PagesHeld : public ::testing::TestWithParam<PagesCase> {};

TEST_P(PagesHeld, AnyPageOfItsOwnKeepsTheMapping) {
  EXPECT_EQ(mappedPages(GetParam().entries), GetParam().holds);
}

INSTANTIATE_TEST_SUITE_P(
    Pagemaps, PagesHeld,
    ::testing::Values(
        PagesCase{"Empty", {}, MappedPages::None},
        PagesCase{"NonePresent", {kAbsent, kAbsent}, MappedPages::None},
        PagesCase{"FilePages", {kAbsent, kFilePage, kAbsent, kFilePage}, MappedPages::FilesOnly},
        PagesCase{"OneCopyAmongFilePages", {kFilePage, kOwnPage, kFilePage}, MappedPages::OwnToo},
        PagesCase{"CopyLast", {kFilePage, kFilePage, kOwnPage}, MappedPages::OwnToo},
        PagesCase{"SwappedOutCopy", {kFilePage, kSwappedOut}, MappedPages::OwnToo},
        PagesCase{"SwappedAlone", {kAbsent, kSwappedOut}, MappedPages::OwnToo}),
    [](const ::testing::TestParamInfo<PagesCase>& c) { return std::string(c.param.name); });

// This process's own memory.

const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
constexpr std::size_t kFilePages = 8;

// A small file of eight pages, written just now, mapped as a test asks.
template <class Base>
class MappedFile : public Base {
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

using OwnMappings = MappedFile<::testing::TestWithParam<PageLookup>>;
using KernelSearch = MappedFile<::testing::Test>;

TEST_P(OwnMappings, ReadPagesLeaveAndReadTheSameAgain) {
  const char* at = map(PROT_READ, MAP_PRIVATE);
  ASSERT_NE(at, nullptr);
  ASSERT_EQ(readAll(at, contents_.size()), contents_);
  ASSERT_TRUE(pagePresent(at + 3 * kPage));
  EXPECT_GE(letGoOfCleanFilePages(GetParam()), contents_.size());
  for (std::size_t p = 0; p < kFilePages; ++p) EXPECT_FALSE(pagePresent(at + p * kPage)) << "page " << p;
  EXPECT_EQ(readAll(at, contents_.size()), contents_);
}

// As the loader does with what it relocates: written, then made read-only.
TEST_P(OwnMappings, WrittenThenReadOnlyKeepsWhatWasWritten) {
  char* at = map(PROT_READ | PROT_WRITE, MAP_PRIVATE);
  ASSERT_NE(at, nullptr);
  std::memset(at + kPage, 'W', kPage);
  ASSERT_EQ(::mprotect(at, contents_.size(), PROT_READ), 0);
  letGoOfCleanFilePages(GetParam());
  EXPECT_EQ(readAll(at + kPage, kPage), std::string(kPage, 'W'));
  EXPECT_TRUE(pagePresent(at + kPage));
}

// A file whose path holds a line break and, after it, a map line naming memory the process
// wrote: the map cannot be forged by a name.
TEST_P(OwnMappings, ANameCannotForgeALineOfTheMap) {
  const std::size_t size = 4 * kPage;
  void* anonymous = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(anonymous, MAP_FAILED);
  mapped_.emplace_back(anonymous, size);
  auto* written = static_cast<char*>(anonymous);
  std::memset(written, 'W', size);
  char forged[160];
  std::snprintf(forged, sizeof forged, "/tmp/clean-pages-%d\n%lx-%lx r--p 00000000 fd:01 1 ", ::getpid(),
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(written)),
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(written) + size));
  ASSERT_EQ(::mkdir(forged, 0700), 0);
  const std::string path = std::string(forged) + "/lib";
  const UniqueFd odd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  ::unlink(path.c_str());
  ::rmdir(forged);
  ASSERT_TRUE(odd.valid());
  ASSERT_EQ(::write(odd.get(), contents_.data(), contents_.size()), static_cast<ssize_t>(contents_.size()));
  void* file = ::mmap(nullptr, contents_.size(), PROT_READ, MAP_PRIVATE, odd.get(), 0);
  ASSERT_NE(file, MAP_FAILED);
  mapped_.emplace_back(file, contents_.size());
  ASSERT_EQ(readAll(static_cast<const char*>(file), contents_.size()), contents_);

  letGoOfCleanFilePages(GetParam());
  EXPECT_EQ(readAll(written, size), std::string(size, 'W'));
  EXPECT_TRUE(pagePresent(written));
  EXPECT_FALSE(pagePresent(file)) << "the oddly named file's pages";
}

TEST_P(OwnMappings, WritableIsKept) {
  char* at = map(PROT_READ | PROT_WRITE, MAP_PRIVATE);
  ASSERT_NE(at, nullptr);
  std::memset(at, 'W', kPage);
  ASSERT_EQ(readAll(at + kPage, kPage), contents_.substr(kPage, kPage));
  letGoOfCleanFilePages(GetParam());
  EXPECT_EQ(readAll(at, kPage), std::string(kPage, 'W'));
  EXPECT_TRUE(pagePresent(at + kPage)) << "a clean page of a writable mapping";
}

TEST_P(OwnMappings, HeapAndStackAreKept) {
  std::vector<char> heap(64 * kPage, 'h');
  char stack[4096];
  std::memset(stack, 's', sizeof stack);
  letGoOfCleanFilePages(GetParam());
  EXPECT_EQ(std::string(heap.begin(), heap.end()), std::string(heap.size(), 'h'));
  EXPECT_EQ(std::string(stack, sizeof stack), std::string(sizeof stack, 's'));
}

INSTANTIATE_TEST_SUITE_P(Lookups, OwnMappings,
                         ::testing::Values(PageLookup::KernelSearch, PageLookup::EachPage),
                         [](const ::testing::TestParamInfo<PageLookup>& l) {
                           return l.param == PageLookup::KernelSearch ? "KernelSearch" : "EachPage";
                         });

constexpr std::pair<int, int> kKernelWithSearch{6, 7};

// The kernel's search where it has one (Linux 6.7 on): a page written is found, one only read is not.
TEST_F(KernelSearch, FindsAWrittenPageAndNoReadOne) {
  char* read = map(PROT_READ, MAP_PRIVATE);
  char* written = map(PROT_READ | PROT_WRITE, MAP_PRIVATE);
  ASSERT_TRUE(read && written);
  ASSERT_EQ(readAll(read, contents_.size()), contents_);
  ASSERT_EQ(readAll(written, contents_.size()), contents_);
  const auto range = [this](const char* at) {
    const auto begin = reinterpret_cast<std::uintptr_t>(at);
    return AddressRange{begin, begin + contents_.size()};
  };
  utsname kernel{};
  ASSERT_EQ(::uname(&kernel), 0);
  int major = 0, minor = 0;
  ASSERT_EQ(std::sscanf(kernel.release, "%d.%d", &major, &minor), 2);
  if (std::pair(major, minor) < kKernelWithSearch) GTEST_SKIP() << "the search came with Linux 6.7";
  const std::optional<bool> before = kernelFindsOwnPage(range(written));
  ASSERT_TRUE(before.has_value()) << "the kernel refused the search";
  EXPECT_FALSE(*before) << "only read";
  written[5 * kPage] = 'W';
  EXPECT_EQ(kernelFindsOwnPage(range(written)), true);
  EXPECT_EQ(kernelFindsOwnPage(range(read)), false);
}

}  // namespace
}  // namespace perchly::test
