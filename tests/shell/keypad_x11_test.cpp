// SPDX-License-Identifier: MIT
// The keypad's digits on a private X server: key events made through XTEST (xdotool), the map
// changed with xmodmap, the answers read as the hot keys read them.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/keypad_x11.h"

namespace {

constexpr int kDeadlineMs = 20000;  // generous: the test waits for the outcome, never for a time

bool run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  return p.waitForFinished(kDeadlineMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool xdotool(const QStringList& args) { return run("xdotool", args); }

// Events are handled until `done` holds, or the deadline passes.
bool pumpUntil(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > kDeadlineMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

class Keypad : public ::testing::Test {
 protected:
  void SetUp() override {
    keypad_.onDigitPressed([this] { ++presses_; });
    keypad_.listen();
    // What an earlier test left held or kept is not this test's.
    for (int d = 0; d < 10; ++d) (void)keypad_.isDigitDown(d);
  }
  // A press told to the listener; the keypad has the event by then.
  bool tap(const QString& key) {
    const int before = presses_;
    return xdotool({"key", key}) && pumpUntil([&] { return presses_ > before; });
  }

  perchly::X11Keypad keypad_;
  int presses_ = 0;
};

TEST_F(Keypad, ListeningLoadsNoXInputLibrary) {
  // The raw presses are asked for on Qt's own connection; the keypad listens (SetUp).
  ASSERT_TRUE(tap("KP_5"));
  for (const char* library : {"libXi.so.6", "libXext.so.6"}) {
    void* loaded = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (loaded) ::dlclose(loaded);
    EXPECT_EQ(loaded, nullptr) << library << " is in the process";
  }
}

TEST_F(Keypad, APressLetGoIsKeptUntilItsDigitIsAsked) {
  ASSERT_TRUE(tap("KP_1"));
  EXPECT_FALSE(keypad_.isDigitDown(2));
  EXPECT_TRUE(keypad_.isDigitDown(1));
  EXPECT_FALSE(keypad_.isDigitDown(1)) << "asked once, the press is spent";
}

TEST_F(Keypad, NumLockOffKeysAreTheSameDigits) {
  // KP_End lies on the same key as KP_1: the key, not its symbol of the moment, is the digit.
  ASSERT_TRUE(tap("KP_End"));
  EXPECT_TRUE(keypad_.isDigitDown(1));
}

TEST_F(Keypad, ForgottenPressesAreGoneButAHeldKeyStaysDown) {
  ASSERT_TRUE(tap("KP_2"));
  keypad_.forgetPresses();
  EXPECT_FALSE(keypad_.isDigitDown(2)) << "a press typed into another program came back";
  const int before = presses_;
  ASSERT_TRUE(xdotool({"keydown", "KP_3"}));
  ASSERT_TRUE(pumpUntil([&] { return presses_ > before; }));
  keypad_.forgetPresses();
  EXPECT_TRUE(keypad_.isDigitDown(3));
  ASSERT_TRUE(xdotool({"keyup", "KP_3"}));
  ASSERT_TRUE(pumpUntil([&] { return !keypad_.isDigitDown(3); }));
}

TEST_F(Keypad, ADigitMovedToAnotherKeyIsReadThere) {
  // The digit leaves its key for another; xdotool then presses the new key.
  ASSERT_TRUE(run("xmodmap", {"-e", "keycode 83 = F13", "-e", "keycode 200 = KP_Left KP_4"}));
  const bool tapped = tap("KP_4");
  const bool down = tapped && keypad_.isDigitDown(4);
  ASSERT_TRUE(run("xmodmap", {"-e", "keycode 200 = XF86TouchpadOn", "-e", "keycode 83 = KP_Left KP_4"}));
  EXPECT_TRUE(tapped) << "the press on the digit's new key was not seen";
  EXPECT_TRUE(down);
  // And back on its own key once the map is put back.
  EXPECT_TRUE(tap("KP_4"));
}

// A private X server for the test's whole run.
pid_t startServer(std::string& display) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // Its complaints about display numbers taken by other servers are not the test's.
    if (int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) {
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
    }
    const std::string fd = std::to_string(fds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp", "-screen", "0",
             "640x480x24", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  // The number comes with its newline, maybe in two writes: read up to it before closing.
  std::string digits;
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') digits += c;
  ::close(fds[0]);
  if (digits.empty() || c != '\n') return -1;
  display = ":" + digits;
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string display;
  pid_t server = startServer(display);
  if (server <= 0) {
    std::fprintf(stderr, "no Xvfb\n");
    return 1;
  }
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  int result = 1;
  {
    QGuiApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  ::kill(server, SIGTERM);
  ::waitpid(server, nullptr, 0);
  return result;
}
