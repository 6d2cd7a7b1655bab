// SPDX-License-Identifier: MIT
// The link book's saves: one save for a slot's name and address, nothing changed by a save that
// fails, and the store's reason for it.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "links/file_jobs.h"
#include "panel/link_book.h"
#include "support/temp_folder.h"

namespace perchly::test {
namespace {

constexpr uid_t kNobody = 65534;
constexpr std::string_view kLinks = "[0]\nname0=Zero\nurl0=http://zero/\nname1=One\nurl1=http://one/\n";

bool neverWaits(int) { return true; }

links::SaveResult saveSlot(LinkBook& book, int slot, const std::string& name, const std::string& url) {
  links::RefusingQuestions nobodyToAsk;
  const links::SlotEdit edit{0, slot, links::linkAt(book.table(), 0, slot), {name, url}};
  return book.save(edit, nobodyToAsk, neverWaits);
}

// A second writer that takes no lock sees the file before the save or after it, never between
// the name and the address: the file is replaced once.
TEST(LinkBook, NameAndAddressAreOneReplacementOfTheFile) {
  TempFolder dir;
  dir.write("plink.dat", kLinks);
  LinkBook book(dir.file("plink.dat"));
  book.load();
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
  ASSERT_EQ(saveSlot(book, 1, "New", "http://new/").outcome, links::SaveOutcome::Saved);
  int replacements = 0;
  alignas(inotify_event) char buf[4096];
  for (ssize_t n; (n = ::read(watch, buf, sizeof buf)) > 0;) {
    for (char* p = buf; p < buf + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      if ((e->mask & IN_MOVED_TO) && e->len > 0 && std::string(e->name) == "plink.dat") ++replacements;
      p += sizeof(inotify_event) + e->len;
    }
  }
  ::close(watch);
  EXPECT_EQ(replacements, 1);
  EXPECT_EQ(book.table().names[0][1], "New");
  EXPECT_EQ(book.table().urls[0][1], "http://new/");
}

// Name and address together are more than a file the store writes; each alone would fit.
TEST(LinkBook, AFailedSaveLeavesTheFileAndTheTableAsTheyWere) {
  TempFolder dir;
  dir.write("plink.dat", kLinks);
  LinkBook book(dir.file("plink.dat"));
  book.load();
  const links::LinkTable before = book.table();
  const std::string half(links::ini::kMaxFileBytes / 2 + 1, 'x');
  const links::SaveResult r = saveSlot(book, 1, half, "http://" + half);
  EXPECT_EQ(r.outcome, links::SaveOutcome::Failed);
  EXPECT_EQ(dir.read("plink.dat"), kLinks);
  EXPECT_EQ(book.table().names, before.names);
  EXPECT_EQ(book.table().urls, before.urls);
  EXPECT_FALSE(book.whyNotSaved().empty());
}

// The reason comes from the store's rule: a file that anyone may write, in a folder the user may
// not change, is not "read-only"; the folder is.
TEST(LinkBook, AFailedSaveGivesTheStoresReason) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  TempFolder dir;
  dir.write("plink.dat", kLinks);
  const std::string path = dir.file("plink.dat");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    LinkBook book(path);
    book.load();
    const bool saved = saveSlot(book, 1, "New", "http://new/").outcome == links::SaveOutcome::Saved;
    ::_exit(!saved && links::files::writeAll(fds[1], book.whyNotSaved()) ? 0 : 4);
  }
  ::close(fds[1]);
  std::string why;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) why.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << why;
  EXPECT_EQ(why, "its folder " + dir.path() + " is not writable");
  EXPECT_EQ(dir.read("plink.dat"), kLinks);
}

}  // namespace
}  // namespace perchly::test
