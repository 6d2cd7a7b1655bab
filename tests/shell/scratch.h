// SPDX-License-Identifier: MIT
#pragma once
// Real files and processes for the shell's helper tests: a scratch folder, the user a test plays
// the other user as, and a child process that says when it is ready.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace perchly::test {

// Tests run as root; another user is this one.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

inline QByteArray nameOf(const QString& path) { return QFile::encodeName(path); }

inline bool makeFile(const QString& path, const QByteArray& text = "kept\n") {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

inline QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Scratch : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString at(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  QTemporaryDir dir_;
};

// A forked child: it runs getReady, tells the parent whether that worked, then runs then(), whose
// result is its exit status (by default it waits to be killed). Killed when it goes.
class Child {
 public:
  explicit Child(
      const std::function<bool()>& getReady, const std::function<int()>& then = [] {
        for (;;) ::pause();
        return 0;
      }) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      if (!getReady() || ::write(ready[1], "x", 1) != 1) ::_exit(126);
      ::close(ready[1]);
      ::_exit(then());
    }
    ::close(ready[1]);
    char c = 0;
    ready_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
  }
  ~Child() { kill(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool ready() const { return ready_; }
  // Waits for it to end: its exit status, or -1 when it was killed or is no child.
  int exitStatus() {
    int status = 0;
    const bool ended = pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace perchly::test
