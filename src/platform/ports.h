// SPDX-License-Identifier: MIT
#pragma once
// The ports: everything the behaviour needs from outside itself. The shell implements them with
// Qt and X11; the tests implement them with the virtual-time host.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/settings_store.h"

namespace perchly {

class Timer;

struct PointPx {
  int x = 0;
  int y = 0;
};

// Every place and size of the behaviour is in twips; a pixel is 15 twips at the design scale,
// and the pointer reports pixels whatever the screen's factor.
constexpr int kTwipsPerPixel = 15;

// The screen the tab docks on, in twips on the whole desktop's coordinates: its size, then its
// place (a single screen lies at 0, 0).
struct ScreenInfo {
  int widthTwips = 0;
  int heightTwips = 0;
  int twipsPerPixelX = kTwipsPerPixel;
  int twipsPerPixelY = kTwipsPerPixel;
  int leftTwips = 0;
  int topTwips = 0;

  int rightTwips() const { return leftTwips + widthTwips; }
  int bottomTwips() const { return topTwips + heightTwips; }
};

// One screen of the desktop as the display reports it, in twips on the desktop's coordinates.
struct ScreenArea {
  int leftTwips = 0;
  int topTwips = 0;
  int widthTwips = 0;
  int heightTwips = 0;
  bool primary = false;
};

// Monotonic clock in seconds; never jumps back, and a wait across midnight still ends.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() = 0;
};

// Drives the behaviour's timers. The service is told of every change and fires Timer::fire()
// when one falls due; it never fires a timer inside that timer's own handler.
class TimerService {
 public:
  virtual ~TimerService() = default;
  // The timer was started, stopped or given a new interval: its countdown starts anew from now.
  virtual void timerChanged(Timer& timer) = 0;
  virtual void timerDestroyed(Timer& timer) = 0;
};

// The event loop as the behaviour sees it.
class EventPump {
 public:
  virtual ~EventPump() = default;
  // Handle what is pending (input, due timers, repaints) and return.
  virtual void processEvents() = 0;
  // Keep handling events, sleeping in the loop, until `seconds` have passed. False when the
  // wait was cut short because the program is ending: the caller then does nothing more.
  virtual bool waitFor(double seconds) = 0;
  // The program ends: every wait under way and every later one returns false at once.
  virtual void endWaits() = 0;
};

// What a message box offers the user, the picture beside its text, and what the user chose.
enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { Question, Warning };
enum class MessageAnswer { Ok, Yes, No };

// The title of the program's message boxes.
inline const std::string kMessageTitle = "Perchly";

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Modal; returns the button chosen. Of Yes and No, Yes is the default and Escape says No.
  virtual MessageAnswer messageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                                   MessageIcon icon) = 0;
};

class Pointer {
 public:
  virtual ~Pointer() = default;
  virtual PointPx cursorPos() = 0;  // screen pixels
};

class Screen {
 public:
  virtual ~Screen() = default;
  // The screen the tab docks on, chosen by dockingScreen() (platform/docking_screen.h).
  virtual ScreenInfo screen() = 0;
  // `changed` runs from the event loop whenever screens are added, removed, moved or resized, or
  // another becomes the primary one: as soon as screen() answers with the new arrangement,
  // before a timer can see it (a step of a change may come alone). An empty function stops the
  // watch. One watcher at a time.
  // By value: an override keeps the function. NOLINTNEXTLINE(performance-unnecessary-value-param)
  virtual void watchScreens(std::function<void()> changed) { (void)changed; }
};

// Single instance: true when another instance was running and has been asked to come forward.
class InstanceGate {
 public:
  virtual ~InstanceGate() = default;
  virtual bool handOverToRunning() = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  // Asynchronous; a missing file or no audio device plays nothing and reports nothing.
  virtual void play(const std::string& path) = 0;
};

class Browser {
 public:
  virtual ~Browser() = default;
  // False when no browser could be started for it (none installed, none configured).
  virtual bool openUrl(const std::string& url) = 0;
};

// Fetches a small text from the web without ever blocking the program.
class WebFetch {
 public:
  virtual ~WebFetch() = default;
  // Starts the fetch; `done` runs later from the event loop with the body, or with nothing
  // when there was no usable answer (no connection, an error status, a time-out, too big).
  virtual void fetch(const std::string& address, std::function<void(std::optional<std::string>)> done) = 0;
  // Drops every fetch under way: their `done` never runs.
  virtual void cancelAll() = 0;
};

// The numeric keypad's digit keys, read system-wide without taking them from other programs.
class Keypad {
 public:
  virtual ~Keypad() = default;
  // Keypad digit 0..9: held now, or pressed since the previous query of that digit.
  virtual bool isDigitDown(int digit) = 0;
  // Presses made until now are forgotten; keys still held stay down.
  virtual void forgetPresses() = 0;
  // `pressed` runs from the event loop whenever a digit goes down, so that nobody need ask
  // while no digit is touched.
  virtual void onDigitPressed(std::function<void()> pressed) = 0;
};

// Tells when a file may have changed on disk: written in place, replaced by a rename (as sync
// tools and editors save), removed or made again; through a symbolic link, its target too.
class FileWatch {
 public:
  virtual ~FileWatch() = default;
  // From now on `changed` runs from the event loop after the file may have changed, maybe
  // more than once for one change. A later call watches another file instead.
  virtual void watch(const std::string& path, std::function<void()> changed) = 0;
};

// Everything in one place, handed to the behaviour at construction.
struct Platform {
  Clock& clock;
  TimerService& timers;
  EventPump& events;
  Dialogs& dialogs;
  Pointer& pointer;
  Screen& screen;
  SettingsStore& settings;
  InstanceGate& instance;
  Sound& sound;
  Browser& browser;
  WebFetch& web;
  Keypad& keypad;
  FileWatch& files;
};

}  // namespace perchly
