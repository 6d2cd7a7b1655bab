// SPDX-License-Identifier: MIT
// Sound must never hold up or bring down the program, with or without a sound system.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/sound_canberra.h"

namespace perchly {
namespace {

// 16-bit mono PCM, 22050 Hz, a quiet square wave of the given length.
QByteArray wav(double seconds) {
  constexpr quint32 kRate = 22050;
  const auto samples = static_cast<quint32>(seconds * kRate);
  const quint32 dataBytes = samples * 2;
  QByteArray out;
  auto u32 = [&](quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
  };
  auto u16 = [&](quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
  };
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  for (quint32 i = 0; i < samples; ++i) u16((i / 50) % 2 ? 0x0400 : 0xfc00);
  return out;
}

// The sound's timers, their time passed by hand: a rest of half a minute in no time.
class HandTimers : public TimerService {
 public:
  void timerChanged(Timer& timer) override { due_ = timer.running() ? &timer : nullptr; }
  void timerDestroyed(Timer& timer) override {
    if (due_ == &timer) due_ = nullptr;
  }
  // The running timer's interval has passed.
  bool elapse() {
    Timer* due = due_;
    due_ = nullptr;
    if (due) due->fire();
    return due != nullptr;
  }

 private:
  Timer* due_ = nullptr;
};

// libcanberra is in the process (loaded by some sound and not let go).
bool canberraInProcess() {
  void* lib = ::dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (lib) ::dlclose(lib);
  return lib != nullptr;
}

class SoundAdapter : public ::testing::Test {
 protected:
  HandTimers timers_;
  std::string file(const char* name, const QByteArray& bytes) {
    const QString path = dir_.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path.toStdString();
  }
  QTemporaryDir dir_;
};

TEST_F(SoundAdapter, AnyFileOrNoneIsPlayedWithoutWaitingForIt) {
  const std::string longSound = file("long.wav", wav(6.0));
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"short sound", file("button.wav", wav(0.1))},
      {"long sound", longSound},
      {"missing file", dir_.filePath(QStringLiteral("gone.wav")).toStdString()},
      {"not a sound", file("notes.wav", QByteArray("this is not a RIFF file\n"))},
      {"cut-off sound", file("cut.wav", wav(1.0).left(30))},
      {"empty file", file("empty.wav", QByteArray())},
      {"a folder", dir_.path().toStdString()},
      {"no path", std::string()},
  };
  CanberraSound sound(timers_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QElapsedTimer clock;
    clock.start();
    sound.play(c.path);
    // Waiting for a six-second sound to end would take six seconds.
    EXPECT_LT(clock.elapsed(), 4000);
  }
  // Played again while the first may still be sounding, and dropped while it sounds.
  sound.play(longSound);
  sound.play(longSound);
}

TEST_F(SoundAdapter, NothingIsPrinted) {
  // A box without a sound card is normal for us; the terminal must not fill up at every click.
  const std::string sound = file("button.wav", wav(0.1));
  const QString log = dir_.filePath(QStringLiteral("stderr.txt"));
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int out = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(saved, 0);
  ASSERT_GE(out, 0);
  ::dup2(out, 2);
  {
    CanberraSound quiet(timers_);
    for (int i = 0; i < 3; ++i) {
      quiet.play(sound);
      quiet.play(dir_.filePath(QStringLiteral("gone.wav")).toStdString());
    }
  }
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(out);
  QFile printed(log);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  EXPECT_EQ(printed.readAll(), QByteArray());
}

TEST_F(SoundAdapter, SoundSystemThatCannotBeOpenedIsNotTriedAgain) {
  const std::string sound = file("button.wav", wav(0.1));
  const QByteArray saved = qgetenv("CANBERRA_DRIVER");
  qputenv("CANBERRA_DRIVER", "no-such-driver");
  CanberraSound broken(timers_);
  EXPECT_FALSE(broken.unavailable()) << "nothing is opened before the first sound";
  broken.play(sound);
  EXPECT_TRUE(broken.unavailable());

  // The sound system is usable now, but this run has already given up on it.
  qputenv("CANBERRA_DRIVER", "alsa");
  broken.play(sound);
  EXPECT_TRUE(broken.unavailable());
  CanberraSound fresh(timers_);
  fresh.play(sound);
  EXPECT_FALSE(fresh.unavailable());

  if (saved.isNull())
    qunsetenv("CANBERRA_DRIVER");
  else
    qputenv("CANBERRA_DRIVER", saved);
}

TEST_F(SoundAdapter, TheSoundSystemIsLetGoOnceTheSoundsHaveRested) {
  const std::string sound = file("button.wav", wav(0.1));
  {
    CanberraSound player(timers_);
    ASSERT_FALSE(canberraInProcess()) << "nothing is loaded before the first sound";
    player.play(sound);
    if (player.unavailable()) GTEST_SKIP() << "no sound system here";
    EXPECT_TRUE(player.loaded());
    EXPECT_TRUE(canberraInProcess());
    player.play(sound);  // the rest counts from the last sound
    ASSERT_TRUE(timers_.elapse());
    EXPECT_FALSE(player.loaded());
    EXPECT_FALSE(canberraInProcess()) << "the library is still in the process after the rest";
    EXPECT_FALSE(timers_.elapse()) << "nothing is left to let go";

    // The next sound loads it again, and is played as the first was.
    player.play(sound);
    EXPECT_FALSE(player.unavailable());
    EXPECT_TRUE(player.loaded());
    EXPECT_TRUE(canberraInProcess());
  }
  EXPECT_FALSE(canberraInProcess()) << "a player that ends lets the library go";
}

TEST_F(SoundAdapter, TheRestIsToldOnceTheSoundSystemIsGone) {
  const std::string sound = file("button.wav", wav(0.1));
  int told = 0;
  bool loadedWhenTold = true;
  CanberraSound player(timers_, [&told, &loadedWhenTold] {
    ++told;
    loadedWhenTold = canberraInProcess();
  });
  player.play(sound);
  if (player.unavailable()) GTEST_SKIP() << "no sound system here";
  EXPECT_EQ(told, 0) << "told while the sound plays";
  ASSERT_TRUE(timers_.elapse());
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(loadedWhenTold) << "told before the library was let go";
  EXPECT_FALSE(timers_.elapse());
  EXPECT_EQ(told, 1) << "told again with nothing let go";
}

}  // namespace
}  // namespace perchly
