// SPDX-License-Identifier: MIT
#include "support/virtual_host.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/docking_screen.h"

namespace perchly::test {

namespace {
constexpr double kTicksPerSecond = 1e9;
constexpr std::int64_t kTicksPerMs = 1'000'000;
constexpr double kLongestWait = 1e9;  // seconds; keeps the tick count far from overflow
}  // namespace

Platform VirtualHost::platform() {
  return Platform{*this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this};
}

VirtualHost::Ticks VirtualHost::toTicks(double seconds) {
  if (!(seconds > 0)) return 0;  // also NaN
  return static_cast<Ticks>(std::llround(std::min(seconds, kLongestWait) * kTicksPerSecond));
}

double VirtualHost::now() { return static_cast<double>(now_) / kTicksPerSecond; }

// --- Timers ---

void VirtualHost::schedule(Timer& timer, TimerState& state, Ticks due) {
  state.scheduled = true;
  state.seq = nextSeq_++;
  state.due = due;
  queue_.push(Item{due, state.seq, &timer, state.id});
}

void VirtualHost::timerChanged(Timer& timer) {
  TimerState& state = timers_[&timer];
  if (state.id == 0) state.id = nextTimerId_++;
  state.skipped = false;
  if (timer.running()) {
    schedule(timer, state, now_ + Ticks{timer.interval()} * kTicksPerMs);
  } else {
    state.scheduled = false;  // its queued item goes stale
  }
}

void VirtualHost::timerDestroyed(Timer& timer) { timers_.erase(&timer); }

std::optional<double> VirtualHost::dueTime(const Timer& timer) const {
  auto it = timers_.find(const_cast<Timer*>(&timer));
  if (it == timers_.end() || !it->second.scheduled) return std::nullopt;
  return static_cast<double>(it->second.due) / kTicksPerSecond;
}

std::uint64_t VirtualHost::firings(const Timer& timer) const {
  auto it = timers_.find(const_cast<Timer*>(&timer));
  return it == timers_.end() ? 0 : it->second.firings;
}

void VirtualHost::fireTimer(Timer& timer, TimerState& state, Ticks due) {
  ++state.firings;
  // Rescheduled before the tick, as a window timer is: a change made by the handler wins.
  const Ticks interval = Ticks{timer.interval()} * kTicksPerMs;
  Ticks next = due + interval;
  if (next <= now_) next = now_ + interval;
  schedule(timer, state, next);

  state.firing = true;
  const std::uint64_t id = state.id;
  // The handler may destroy the timer or create others, so look it up afresh afterwards.
  struct Done {
    VirtualHost& host;
    Timer* timer;
    std::uint64_t id;
    ~Done() {
      auto it = host.timers_.find(timer);
      if (it == host.timers_.end() || it->second.id != id) return;
      TimerState& st = it->second;
      st.firing = false;
      if (st.skipped) {
        st.skipped = false;
        if (st.scheduled) host.queue_.push(Item{st.due, st.seq, timer, st.id});
      }
    }
  } done{*this, &timer, id};
  timer.fire();
}

// --- The loop ---

std::optional<VirtualHost::Item> VirtualHost::nextDue(Ticks limit) {
  while (!queue_.empty()) {
    const Item item = queue_.top();
    if (item.due > limit) return std::nullopt;
    queue_.pop();
    if (item.timer == nullptr) return item;  // inputs never go stale
    auto it = timers_.find(item.timer);
    if (it == timers_.end() || it->second.id != item.timerId || !it->second.scheduled ||
        it->second.seq != item.seq) {
      continue;  // changed, stopped or destroyed since it was queued
    }
    if (it->second.firing) {
      it->second.skipped = true;  // queued again when its handler returns
      continue;
    }
    return item;
  }
  return std::nullopt;
}

void VirtualHost::run(const Item& item) {
  ++itemsRun_;
  now_ = std::max(now_, item.due);
  if (item.timer == nullptr) {
    auto it = inputs_.find(item.seq);
    std::function<void()> action = std::move(it->second);
    inputs_.erase(it);
    if (action) action();
    return;
  }
  fireTimer(*item.timer, timers_.find(item.timer)->second, item.due);
}

void VirtualHost::runBudgeted(std::uint64_t& count, const Item& item) {
  if (count++ >= maxEventsPerLoop) {
    queue_.push(item);
    throw RunawayLoop("virtual host: more than " + std::to_string(maxEventsPerLoop) +
                      " events in one loop at t=" + std::to_string(now()) + " s");
  }
  run(item);
}

void VirtualHost::runLoop(Ticks limit) {
  std::uint64_t count = 0;
  while (!ending_) {
    auto item = nextDue(limit);
    if (!item) break;
    runBudgeted(count, *item);
  }
}

void VirtualHost::processEvents() { runLoop(now_); }

bool VirtualHost::waitFor(double seconds) {
  if (ending_) return false;
  const Ticks end = now_ + toTicks(seconds);
  runLoop(end);
  if (ending_) return false;
  now_ = std::max(now_, end);  // a nested wait may already have gone further
  return true;
}

void VirtualHost::advance(double seconds) {
  const Ticks end = now_ + toTicks(seconds);
  runLoop(end);
  now_ = std::max(now_, end);
}

bool VirtualHost::runUntil(const std::function<bool()>& pred, double maxSeconds) {
  const Ticks end = now_ + toTicks(maxSeconds);
  std::uint64_t count = 0;
  while (!pred()) {
    auto item = nextDue(end);
    if (!item) {
      now_ = std::max(now_, end);
      return pred();
    }
    runBudgeted(count, *item);
  }
  return true;
}

void VirtualHost::at(double t, std::function<void()> action) {
  const std::uint64_t seq = nextSeq_++;
  inputs_.emplace(seq, std::move(action));
  queue_.push(Item{toTicks(t), seq, nullptr, 0});
}

void VirtualHost::after(double seconds, std::function<void()> action) {
  at(now() + seconds, std::move(action));
}

void VirtualHost::atNow(std::function<void()> action) {
  const std::uint64_t seq = nextSeq_++;
  inputs_.emplace(seq, std::move(action));
  queue_.push(Item{now_, seq, nullptr, 0});
}

// --- FileWatch ---

void VirtualHost::watch(const std::string& path, std::function<void()> changed) {
  watchedPaths.push_back(path);
  fileChanged_ = std::move(changed);
}

void VirtualHost::fileChanged() {
  if (fileChanged_) atNow(fileChanged_);
}

// --- Dialogs ---

MessageAnswer VirtualHost::messageBox(const std::string& text, const std::string& title,
                                      MessageButtons buttons, MessageIcon icon) {
  const std::size_t index = boxes.size();
  boxes.push_back(MessageBoxCall{text, title, buttons, icon, now(), MessageAnswer::Ok});
  if (whileBoxOpen) {
    const MessageBoxCall open = boxes[index];  // the hook may open further boxes
    whileBoxOpen(open);
  }
  MessageAnswer answer = defaultAnswer;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  boxes[index].answer = answer;
  return answer;
}

// --- Pointer, Screen ---

PointPx VirtualHost::cursorPos() { return pointer; }
ScreenInfo VirtualHost::screen() { return screenInfo; }

void VirtualHost::setScreens(const std::vector<ScreenArea>& screens) {
  screenInfo = dockingScreen(screens);
  if (screensChanged_) screensChanged_();
}

// --- Settings ---

std::optional<std::string> VirtualHost::read(const std::string& name) {
  SettingsCall call{SettingsOp::Read, {{name, ""}}, false};
  std::optional<std::string> found;
  if (!settingsFail) {
    if (auto it = settingsStore.find(name); it != settingsStore.end()) {
      found = it->second;
      call.values[0].text = it->second;
      call.done = true;
    }
  }
  settingsCalls.push_back(call);
  return found;
}

bool VirtualHost::write(const std::vector<SettingText>& values) {
  SettingsCall call{SettingsOp::Write, values, !settingsFail};
  if (!settingsFail)
    for (const SettingText& v : values) settingsStore[v.name] = v.text;
  settingsCalls.push_back(call);
  return call.done;
}

std::optional<std::string> VirtualHost::setting(const std::string& name) const {
  auto it = settingsStore.find(name);
  if (it == settingsStore.end()) return std::nullopt;
  return it->second;
}

// --- Web fetch and keypad ---

void VirtualHost::fetch(const std::string& address, std::function<void(std::optional<std::string>)> done) {
  fetches.push_back({address, now()});
  pendingFetches_.push_back(std::move(done));
}

void VirtualHost::cancelAll() { pendingFetches_.clear(); }

bool VirtualHost::answerFetch(std::optional<std::string> body) {
  if (pendingFetches_.empty()) return false;
  auto done = std::move(pendingFetches_.front());
  pendingFetches_.pop_front();
  done(std::move(body));
  return true;
}

bool VirtualHost::isDigitDown(int digit) {
  keypadQueries.push_back(digit);
  auto d = static_cast<std::size_t>(digit);
  bool down = held_[d] || tapped_[d];
  tapped_[d] = false;
  return down;
}

void VirtualHost::holdDigit(int digit, bool down) {
  auto d = static_cast<std::size_t>(digit);
  held_[d] = down;
  if (down) tapDigit(digit);
}

void VirtualHost::tapDigit(int digit) {
  tapped_[static_cast<std::size_t>(digit)] = true;
  if (digitPressed_) digitPressed_();
}

// --- Instance, sound, browser ---

bool VirtualHost::handOverToRunning() {
  handOverCalls.push_back(now());
  return otherInstanceRunning;
}

void VirtualHost::play(const std::string& path) { sounds.push_back(TimedText{path, now()}); }

bool VirtualHost::openUrl(const std::string& url) {
  urls.push_back(TimedText{url, now()});
  return browserStarts;
}

}  // namespace perchly::test
