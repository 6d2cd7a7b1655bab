// SPDX-License-Identifier: MIT
#pragma once
// The virtual-time host: every port of the behaviour, over a deterministic event loop whose clock
// moves only when the code waits or the test advances it.
//
// Loop rules:
// - Work items are scripted inputs (at/atNow) and due timers. They run in order of due time; at
//   equal times the one scheduled first runs first, whatever its kind (a repeating timer counts as
//   scheduled when it is rescheduled, i.e. when it last fired or was changed).
// - processEvents() runs every item due at or before now() and leaves the clock alone.
// - waitFor(s) runs every item due up to now() + s, setting the clock to each item's due time as
//   it runs, then leaves the clock at now() + s. Items due exactly at the end run within the wait.
// - Handlers may wait or process events themselves; due items then run nested inside them. The
//   clock never goes back: an item that fell due while a nested wait had already moved past it
//   runs at the current time.
// - A timer never fires inside its own handler: while its tick runs it is skipped, and it fires
//   (once, however many ticks it missed) when it is due after its handler has returned.
// - A repeating timer is rescheduled before its tick runs, at due + interval, or at
//   now + interval when that is not in the future; any change of the timer restarts its
//   countdown from now.
// - Each loop (one processEvents or waitFor call) runs at most maxEventsPerLoop items and then
//   throws RunawayLoop, so a feedback loop in the behaviour shows up as a failure, not a hang.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <queue>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/ports.h"
#include "platform/timer.h"

namespace perchly::test {

class RunawayLoop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MessageBoxCall {
  std::string text;
  std::string title;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::Warning;
  double time = 0;                           // virtual time when the box opened
  MessageAnswer answer = MessageAnswer::Ok;  // filled in when the box closes
};

enum class SettingsOp { Read, Write };

struct SettingsCall {
  SettingsOp op = SettingsOp::Read;
  std::vector<SettingText> values;  // the names read, or the names and texts written together
  bool done = false;                // a read found its value; a write was stored
};

struct TimedText {
  std::string text;  // sound path or address
  double time = 0;
};

class VirtualHost : public Clock,
                    public TimerService,
                    public EventPump,
                    public Dialogs,
                    public Pointer,
                    public Screen,
                    public SettingsStore,
                    public InstanceGate,
                    public Sound,
                    public Browser,
                    public WebFetch,
                    public Keypad,
                    public FileWatch {
 public:
  VirtualHost() = default;
  VirtualHost(const VirtualHost&) = delete;
  VirtualHost& operator=(const VirtualHost&) = delete;
  ~VirtualHost() override = default;

  Platform platform();

  // --- Clock, TimerService, EventPump ---
  double now() override;
  void timerChanged(Timer& timer) override;
  void timerDestroyed(Timer& timer) override;
  void processEvents() override;
  bool waitFor(double seconds) override;
  void endWaits() override { ending_ = true; }

  // --- Driving from a test ---
  // Moves the clock forward by `seconds`, running everything due on the way (waitFor from the top).
  void advance(double seconds);
  // Runs items one by one until pred() holds or `maxSeconds` of virtual time have passed.
  // Returns whether pred() held; the clock stops at the item after which it first held.
  bool runUntil(const std::function<bool()>& pred, double maxSeconds);
  // Scripted input: `action` runs from the loop at virtual time t (at once, at the next
  // processing, when t is already past).
  void at(double t, std::function<void()> action);
  void after(double seconds, std::function<void()> action);
  void atNow(std::function<void()> action);

  // When the timer is due next, if it is scheduled (a skipped timer counts, with its old time).
  std::optional<double> dueTime(const Timer& timer) const;
  // How many times the timer's tick has run: each is a wake-up of the program.
  std::uint64_t firings(const Timer& timer) const;
  std::size_t pendingInputs() const { return inputs_.size(); }
  std::uint64_t itemsRun() const { return itemsRun_; }

  std::uint64_t maxEventsPerLoop = 10'000'000;

  // --- Dialogs ---
  MessageAnswer messageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                           MessageIcon icon) override;
  std::deque<MessageAnswer> answers;                // scripted answers, taken front first
  MessageAnswer defaultAnswer = MessageAnswer::No;  // when no scripted answer is left
  // Runs while the box is open, e.g. to let time pass or input arrive under a modal box.
  std::function<void(const MessageBoxCall&)> whileBoxOpen;
  std::vector<MessageBoxCall> boxes;

  // --- Pointer and Screen ---
  PointPx cursorPos() override;
  ScreenInfo screen() override;
  void watchScreens(std::function<void()> changed) override { screensChanged_ = std::move(changed); }
  void setPointer(int x, int y) { pointer = PointPx{x, y}; }
  PointPx pointer{};
  // The docking screen. A test may set it directly (no one hears of it), or through setScreens.
  ScreenInfo screenInfo{19200, 15360, 15, 15};  // 1280 x 1024 px
  // The desktop becomes these screens, and the watcher hears of it at once, as the display's
  // news would reach it (to have it happen inside a wait, call it from at() or after()).
  void setScreens(const std::vector<ScreenArea>& screens);
  bool watchingScreens() const { return static_cast<bool>(screensChanged_); }

  // --- SettingsStore ---
  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::vector<SettingText>& values) override;
  using SettingsStore::write;
  // Direct access for fixtures and checks; not recorded as calls.
  void putSetting(const std::string& name, const std::string& value) { settingsStore[name] = value; }
  std::optional<std::string> setting(const std::string& name) const;
  bool settingsFail = false;  // every call fails and stores nothing
  std::map<std::string, std::string> settingsStore;
  std::vector<SettingsCall> settingsCalls;

  // --- WebFetch ---
  void fetch(const std::string& address, std::function<void(std::optional<std::string>)> done) override;
  void cancelAll() override;
  // Answers the oldest fetch still out (nothing: no usable answer); false when none is out.
  bool answerFetch(std::optional<std::string> body);
  std::vector<TimedText> fetches;  // every fetch started, with its time
  std::size_t fetchesOut() const { return pendingFetches_.size(); }

  // --- Keypad ---
  bool isDigitDown(int digit) override;
  void forgetPresses() override { tapped_ = {}; }
  void onDigitPressed(std::function<void()> pressed) override { digitPressed_ = std::move(pressed); }
  // A digit held down or let go; a press is also remembered until the next query of its digit.
  // Each press is told to the listener at once, as the windowing system tells of a key.
  void holdDigit(int digit, bool down);
  void tapDigit(int digit);
  bool digitListened() const { return static_cast<bool>(digitPressed_); }
  std::vector<int> keypadQueries;  // digits in the order they were asked about

  // --- FileWatch ---
  void watch(const std::string& path, std::function<void()> changed) override;
  // The watched file changed on disk: the notice comes from the loop, as the shell's does.
  void fileChanged();
  std::vector<std::string> watchedPaths;  // every watch asked for, in order

  // --- InstanceGate, Sound, Browser ---
  bool handOverToRunning() override;
  void play(const std::string& path) override;
  bool openUrl(const std::string& url) override;
  bool otherInstanceRunning = false;
  bool browserStarts = true;          // what openUrl answers
  std::vector<double> handOverCalls;  // virtual time of each call
  std::vector<TimedText> sounds;
  std::vector<TimedText> urls;

 private:
  using Ticks = std::int64_t;  // nanoseconds: whole-millisecond intervals add up exactly

  struct Item {
    Ticks due;
    std::uint64_t seq;  // scheduling order; breaks ties
    Timer* timer;       // null for an input
    std::uint64_t timerId;
  };
  struct Later {
    bool operator()(const Item& a, const Item& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  struct TimerState {
    std::uint64_t id = 0;
    bool scheduled = false;
    std::uint64_t seq = 0;  // the seq of its live item; older items of the timer are stale
    Ticks due = 0;
    bool firing = false;
    bool skipped = false;  // its item fell due while it was firing
    std::uint64_t firings = 0;
  };

  static Ticks toTicks(double seconds);
  void schedule(Timer& timer, TimerState& state, Ticks due);
  // Takes the next live item due at or before `limit` off the queue, dropping stale ones.
  std::optional<Item> nextDue(Ticks limit);
  void run(const Item& item);
  // Runs the item unless this loop has used up its budget, in which case it throws RunawayLoop.
  void runBudgeted(std::uint64_t& count, const Item& item);
  void runLoop(Ticks limit);
  void fireTimer(Timer& timer, TimerState& state, Ticks due);

  std::deque<std::function<void(std::optional<std::string>)>> pendingFetches_;
  std::function<void()> digitPressed_;
  std::function<void()> fileChanged_;
  std::function<void()> screensChanged_;
  std::array<bool, 10> held_{};
  std::array<bool, 10> tapped_{};
  Ticks now_ = 0;
  bool ending_ = false;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t nextTimerId_ = 1;
  std::uint64_t itemsRun_ = 0;
  std::priority_queue<Item, std::vector<Item>, Later> queue_;
  std::unordered_map<std::uint64_t, std::function<void()>> inputs_;  // by seq
  std::unordered_map<Timer*, TimerState> timers_;
};

}  // namespace perchly::test
