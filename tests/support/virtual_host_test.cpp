// SPDX-License-Identifier: MIT
#include "support/virtual_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace perchly::test {
namespace {

struct Event {
  std::string what;
  double time;
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Event& e) { return os << e.what << "@" << e.time; }

// Records what ran when, by name.
struct Log {
  VirtualHost& host;
  std::vector<Event> events;
  void add(const std::string& what) { events.push_back({what, host.now()}); }
  std::function<void()> mark(std::string what) {
    return [this, what = std::move(what)] { add(what); };
  }
  std::vector<double> timesOf(const std::string& what) const {
    std::vector<double> out;
    for (const auto& e : events)
      if (e.what == what) out.push_back(e.time);
    return out;
  }
};

std::unique_ptr<Timer> makeTimer(VirtualHost& host, Log& log, const std::string& name, int ms,
                                 bool enabled = true) {
  auto t = std::make_unique<Timer>(host, name, ms, enabled);
  t->setTick(log.mark(name));
  t->arm();
  return t;
}

// Doubles here are compared exactly on purpose: the host keeps time in whole nanoseconds, so a
// tick at 15 ms reads back as the same double as the literal 0.015.

TEST(VirtualHost, TimersFireInDueOrderAtTheirTimes) {
  VirtualHost host;
  Log log{host, {}};
  auto a = makeTimer(host, log, "a", 15);
  auto b = makeTimer(host, log, "b", 40);
  host.advance(0.125);
  // At 0.120 both are due; b's tick was queued (at 0.080) before a's (at 0.105).
  const std::vector<Event> expected = {
      {"a", 0.015}, {"a", 0.030}, {"b", 0.040}, {"a", 0.045}, {"a", 0.060}, {"a", 0.075},
      {"b", 0.080}, {"a", 0.090}, {"a", 0.105}, {"b", 0.120}, {"a", 0.120},
  };
  EXPECT_EQ(log.events, expected);
  EXPECT_EQ(host.now(), 0.125);
}

TEST(VirtualHost, FastTimerKeepsExactTimeOverALongRun) {
  VirtualHost host;
  int ticks = 0;
  double last = -1;
  Timer t(host, "fast", 1, true);
  t.setTick([&] {
    ++ticks;
    last = host.now();
  });
  t.arm();
  for (int i = 0; i < 60; ++i) host.advance(1.0);  // the last tick falls exactly on each end
  EXPECT_EQ(ticks, 60000);
  EXPECT_EQ(last, 60.0);
  EXPECT_EQ(host.now(), 60.0);
}

TEST(VirtualHost, EveryChangeRestartsTheCountdown) {
  struct Case {
    const char* name;
    std::function<void(Timer&)> change;
    std::vector<double> ticks;  // of a 100 ms timer changed at 0.07, up to 0.4
  };
  const std::vector<Case> cases = {
      {"no change", [](Timer&) {}, {0.1, 0.2, 0.3, 0.4}},
      {"enabled again", [](Timer& t) { t.setEnabled(true); }, {0.17, 0.27, 0.37}},
      {"same interval", [](Timer& t) { t.setInterval(100); }, {0.17, 0.27, 0.37}},
      {"new interval", [](Timer& t) { t.setInterval(50); }, {0.12, 0.17, 0.22, 0.27, 0.32, 0.37}},
      {"off and on",
       [](Timer& t) {
         t.setEnabled(false);
         t.setEnabled(true);
       },
       {0.17, 0.27, 0.37}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualHost host;
    Log log{host, {}};
    auto t = makeTimer(host, log, "t", 100);
    host.at(0.07, [&] { c.change(*t); });
    host.advance(0.4);
    const auto ticks = log.timesOf("t");
    ASSERT_EQ(ticks.size(), c.ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_DOUBLE_EQ(ticks[i], c.ticks[i]) << i;
  }
}

TEST(VirtualHost, StoppedTimersDoNotFire) {
  struct Case {
    const char* name;
    std::function<void(std::unique_ptr<Timer>&)> stop;
  };
  const std::vector<Case> cases = {
      {"disabled", [](std::unique_ptr<Timer>& t) { t->setEnabled(false); }},
      {"interval 0", [](std::unique_ptr<Timer>& t) { t->setInterval(0); }},
      {"destroyed", [](std::unique_ptr<Timer>& t) { t.reset(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualHost host;
    Log log{host, {}};
    auto t = makeTimer(host, log, "t", 10);
    auto other = makeTimer(host, log, "other", 25);  // the loop itself goes on
    host.at(0.055, [&] { c.stop(t); });
    host.advance(1.0);
    EXPECT_EQ(log.timesOf("t"), (std::vector<double>{0.01, 0.02, 0.03, 0.04, 0.05}));
    EXPECT_EQ(log.timesOf("other").size(), 40u);
    if (t) {
      EXPECT_FALSE(host.dueTime(*t).has_value());
    }
  }
}

TEST(VirtualHost, TimerCreatedStoppedStartsCountingWhenEnabled) {
  VirtualHost host;
  Log log{host, {}};
  auto t = makeTimer(host, log, "t", 200, /*enabled=*/false);
  host.advance(1.0);
  EXPECT_TRUE(log.events.empty());
  t->setEnabled(true);
  host.advance(0.5);
  EXPECT_EQ(log.timesOf("t"), (std::vector<double>{1.2, 1.4}));
}

TEST(VirtualHost, TimerStoppingItselfFiresOnce) {
  VirtualHost host;
  Log log{host, {}};
  Timer t(host, "once", 15000, true);
  t.setTick([&] {
    log.add("once");
    t.setEnabled(false);
  });
  t.arm();
  host.advance(60);
  EXPECT_EQ(log.timesOf("once"), (std::vector<double>{15.0}));
}

TEST(VirtualHost, TimerDestroyedInItsOwnHandlerIsForgotten) {
  VirtualHost host;
  Log log{host, {}};
  auto t = makeTimer(host, log, "t", 10);
  t->setTick([&] {
    log.add("t");
    host.waitFor(0.05);  // its next tick falls due and is skipped during this wait
    t.reset();
  });
  auto other = makeTimer(host, log, "other", 100);
  host.advance(0.5);
  EXPECT_EQ(log.timesOf("t"), (std::vector<double>{0.01}));
  EXPECT_EQ(log.timesOf("other").size(), 5u);
}

TEST(VirtualHost, WaitInsideAHandlerRunsTimersAndInputNested) {
  VirtualHost host;
  Log log{host, {}};
  auto t = makeTimer(host, log, "tick", 100);
  host.at(0.5, [&] {
    log.add("click");
    host.waitFor(1.0);
    log.add("click done");
  });
  host.at(0.75, log.mark("key"));
  host.at(1.5, log.mark("late key"));  // due exactly at the end of the nested wait
  host.advance(2.0);

  // At 0.5 and 1.5 the scripted input was queued before the tick (which is requeued each time).
  const std::vector<Event> expected = {
      {"tick", 0.1},       {"tick", 0.2}, {"tick", 0.3}, {"tick", 0.4}, {"click", 0.5},    {"tick", 0.5},
      {"tick", 0.6},       {"tick", 0.7}, {"key", 0.75}, {"tick", 0.8}, {"tick", 0.9},     {"tick", 1.0},
      {"tick", 1.1},       {"tick", 1.2}, {"tick", 1.3}, {"tick", 1.4}, {"late key", 1.5}, {"tick", 1.5},
      {"click done", 1.5}, {"tick", 1.6}, {"tick", 1.7}, {"tick", 1.8}, {"tick", 1.9},     {"tick", 2.0},
  };
  ASSERT_EQ(log.events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.events[i].what, expected[i].what) << i;
    EXPECT_DOUBLE_EQ(log.events[i].time, expected[i].time) << i;
  }
  EXPECT_EQ(host.now(), 2.0);
}

TEST(VirtualHost, WaitsNestSeveralDeepAndTheClockNeverGoesBack) {
  VirtualHost host;
  Log log{host, {}};
  host.at(1.0, [&] {
    host.waitFor(0.5);  // runs the input at 1.2, which waits until 3.2
    log.add("outer done");
  });
  host.at(1.2, [&] {
    host.waitFor(2.0);
    log.add("inner done");
  });
  host.at(2.0, log.mark("during inner"));
  host.advance(3.0);  // ends at 3.0, but the inner wait already reached 3.2
  EXPECT_EQ(log.events,
            (std::vector<Event>{{"during inner", 2.0}, {"inner done", 3.2}, {"outer done", 3.2}}));
  EXPECT_DOUBLE_EQ(host.now(), 3.2);
}

TEST(VirtualHost, TimerIsNotReenteredWhileItsHandlerWaits) {
  VirtualHost host;
  Log log{host, {}};
  int depth = 0;
  int deepest = 0;
  Timer slow(host, "slow", 100, true);
  slow.setTick([&] {
    ++depth;
    deepest = std::max(deepest, depth);
    log.add("slow");
    if (log.timesOf("slow").size() == 1) host.waitFor(0.35);  // misses the ticks at .2 .3 .4
    --depth;
  });
  slow.arm();
  auto fast = makeTimer(host, log, "fast", 30);
  host.advance(0.6);

  EXPECT_EQ(deepest, 1);
  // The missed ticks collapse into one as soon as the handler is back, then the count restarts.
  const auto slowTicks = log.timesOf("slow");
  ASSERT_EQ(slowTicks.size(), 3u);
  EXPECT_DOUBLE_EQ(slowTicks[0], 0.1);
  EXPECT_DOUBLE_EQ(slowTicks[1], 0.45);
  EXPECT_DOUBLE_EQ(slowTicks[2], 0.55);
  // The other timer kept its pace inside the wait.
  const auto fastTicks = log.timesOf("fast");
  ASSERT_EQ(fastTicks.size(), 20u);
  for (std::size_t i = 0; i < fastTicks.size(); ++i)
    EXPECT_DOUBLE_EQ(fastTicks[i], 0.03 * static_cast<double>(i + 1)) << i;
}

TEST(VirtualHost, InputArrivesAtItsVirtualTime) {
  for (double t : {0.0, 0.0375, 1.0, 59.999}) {
    SCOPED_TRACE(t);
    VirtualHost host;
    Log log{host, {}};
    host.at(t, log.mark("in"));
    host.advance(t * 0.5);
    if (t > 0) {
      EXPECT_TRUE(log.events.empty());
    }
    EXPECT_EQ(host.pendingInputs(), t > 0 ? 1u : 0u);
    host.advance(t + 0.5);  // well past it: the input still sees its own time
    EXPECT_EQ(log.events, (std::vector<Event>{{"in", t}}));
    EXPECT_DOUBLE_EQ(host.now(), 1.5 * t + 0.5);
    EXPECT_EQ(host.pendingInputs(), 0u);
  }
}

TEST(VirtualHost, TiesRunInSchedulingOrder) {
  VirtualHost host;
  Log log{host, {}};
  host.at(0.1, log.mark("input before"));
  auto t = makeTimer(host, log, "timer", 100);
  host.at(0.1, log.mark("input after"));
  host.after(0.1, log.mark("after"));
  host.advance(0.1);
  EXPECT_EQ(log.events, (std::vector<Event>{
                            {"input before", 0.1}, {"timer", 0.1}, {"input after", 0.1}, {"after", 0.1}}));
}

TEST(VirtualHost, ProcessEventsRunsWhatIsDueWithoutMovingTheClock) {
  VirtualHost host;
  Log log{host, {}};
  auto t = makeTimer(host, log, "tick", 10);
  host.advance(0.025);
  host.at(0.02, log.mark("past input"));  // already past: runs at the next processing
  host.atNow(log.mark("now input"));
  host.at(0.026, log.mark("future input"));
  host.processEvents();
  EXPECT_EQ(log.events, (std::vector<Event>{
                            {"tick", 0.01}, {"tick", 0.02}, {"past input", 0.025}, {"now input", 0.025}}));
  EXPECT_EQ(host.now(), 0.025);
  host.processEvents();
  EXPECT_EQ(log.events.size(), 4u);
  EXPECT_EQ(host.now(), 0.025);
}

TEST(VirtualHost, ProcessEventsInsideAHandlerRunsInputDueAtTheSameTime) {
  VirtualHost host;
  Log log{host, {}};
  host.at(0.2, [&] {
    log.add("first");
    host.processEvents();
    log.add("first done");
  });
  host.at(0.2, log.mark("second"));
  host.at(0.2001, log.mark("third"));
  host.advance(0.2);
  EXPECT_EQ(log.events, (std::vector<Event>{{"first", 0.2}, {"second", 0.2}, {"first done", 0.2}}));
  host.advance(1);
  EXPECT_EQ(log.events.back(), (Event{"third", 0.2001}));
}

TEST(VirtualHost, RunUntilStopsWhenTheConditionHoldsOrTimeIsUp) {
  VirtualHost host;
  int ticks = 0;
  Timer t(host, "t", 15, true);
  t.setTick([&] { ++ticks; });
  t.arm();
  EXPECT_TRUE(host.runUntil([&] { return ticks == 3; }, 1.0));
  EXPECT_DOUBLE_EQ(host.now(), 0.045);
  EXPECT_FALSE(host.runUntil([&] { return ticks == 1000; }, 1.0));
  EXPECT_DOUBLE_EQ(host.now(), 1.045);
  EXPECT_EQ(ticks, 69);
}

TEST(VirtualHost, RunawayLoopFailsInsteadOfHanging) {
  VirtualHost host;
  host.maxEventsPerLoop = 1000;
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    host.atNow(again);
  };
  host.atNow(again);
  EXPECT_THROW(host.processEvents(), RunawayLoop);
  EXPECT_EQ(runs, 1000);
  EXPECT_EQ(host.now(), 0.0);
}

TEST(VirtualHost, MessageBoxesTakeScriptedAnswersAndRecordEachBox) {
  VirtualHost host;
  Log log{host, {}};
  host.answers = {MessageAnswer::Yes};
  host.whileBoxOpen = [&](const MessageBoxCall& box) {
    log.add("open: " + box.title);
    host.waitFor(2.0);  // the user takes two seconds; input goes on under the modal box
  };
  const auto said = [](MessageAnswer answer) {
    return answer == MessageAnswer::Yes ? "answer yes" : "answer no";
  };
  host.at(1.0, [&] {
    log.add(said(host.messageBox("Quit?", "One", MessageButtons::YesNo, MessageIcon::Question)));
  });
  host.at(1.5, log.mark("key"));
  host.at(4.0, [&] {
    log.add(said(host.messageBox("Again?", "Two", MessageButtons::YesNo, MessageIcon::Warning)));
  });
  host.advance(10);

  EXPECT_EQ(
      log.events,
      (std::vector<Event>{
          {"open: One", 1.0}, {"key", 1.5}, {"answer yes", 3.0}, {"open: Two", 4.0}, {"answer no", 6.0}}));
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].text, "Quit?");
  EXPECT_EQ(host.boxes[0].title, "One");
  EXPECT_EQ(host.boxes[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(host.boxes[0].icon, MessageIcon::Question);
  EXPECT_EQ(host.boxes[0].time, 1.0);
  EXPECT_EQ(host.boxes[0].answer, MessageAnswer::Yes);
  EXPECT_EQ(host.boxes[1].icon, MessageIcon::Warning);
  EXPECT_EQ(host.boxes[1].answer, MessageAnswer::No);
}

TEST(VirtualHost, SettingsStoreReadsWritesAndFails) {
  VirtualHost host;
  SettingsStore& store = host;
  host.putSetting("poy", "80");

  EXPECT_EQ(store.read("poy"), "80");
  EXPECT_EQ(store.read("ont"), std::nullopt);
  EXPECT_TRUE(store.write({{"ont", "1"}, {"sdo", "0"}}));
  EXPECT_EQ(host.setting("ont"), "1");
  EXPECT_EQ(host.setting("sdo"), "0");

  host.settingsFail = true;
  EXPECT_EQ(store.read("ont"), std::nullopt);
  EXPECT_FALSE(store.write("atr", "1"));
  EXPECT_EQ(host.setting("atr"), std::nullopt);

  struct Seen {
    SettingsOp op;
    std::size_t values;
    bool done;
  };
  const std::vector<Seen> expected = {
      {SettingsOp::Read, 1, true},  {SettingsOp::Read, 1, false},  {SettingsOp::Write, 2, true},
      {SettingsOp::Read, 1, false}, {SettingsOp::Write, 1, false},
  };
  ASSERT_EQ(host.settingsCalls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(host.settingsCalls[i].op, expected[i].op);
    EXPECT_EQ(host.settingsCalls[i].values.size(), expected[i].values);
    EXPECT_EQ(host.settingsCalls[i].done, expected[i].done);
  }
}

TEST(VirtualHost, EndedWaitsReturnAtOnceAndRunNothingMore) {
  VirtualHost host;
  Platform p = host.platform();
  bool later = false;
  bool innerCut = false;
  host.at(0.5, [&] {
    host.at(0.6, [&] { p.events.endWaits(); });
    host.at(0.7, [&] { later = true; });
    innerCut = !p.events.waitFor(1);
  });
  EXPECT_FALSE(p.events.waitFor(2));
  EXPECT_TRUE(innerCut);
  EXPECT_FALSE(later);
  EXPECT_FALSE(p.events.waitFor(1));
}

TEST(VirtualHost, OutsideCallsAreRecordedWithTheirTime) {
  VirtualHost host;
  Platform p = host.platform();
  host.otherInstanceRunning = true;
  host.setPointer(640, 300);
  host.at(0.5, [&] { p.sound.play("/x/data/sounds/min.wav"); });
  host.at(2.0, [&] { p.browser.openUrl("https://example.org/"); });
  host.advance(3);
  EXPECT_TRUE(p.instance.handOverToRunning());
  EXPECT_EQ(p.pointer.cursorPos().x, 640);
  EXPECT_EQ(p.pointer.cursorPos().y, 300);
  EXPECT_EQ(p.screen.screen().widthTwips, 1280 * 15);
  EXPECT_EQ(p.screen.screen().heightTwips, 1024 * 15);
  ASSERT_EQ(host.sounds.size(), 1u);
  EXPECT_EQ(host.sounds[0].text, "/x/data/sounds/min.wav");
  EXPECT_EQ(host.sounds[0].time, 0.5);
  ASSERT_EQ(host.urls.size(), 1u);
  EXPECT_EQ(host.urls[0].time, 2.0);
  EXPECT_EQ(host.handOverCalls, (std::vector<double>{3.0}));
}

TEST(VirtualHost, NewScreensAreHeardOfAtOnceByTheWatcherOfTheMoment) {
  VirtualHost host;
  Platform p = host.platform();
  std::vector<int> heard;  // the docking screen's right edge, in pixels, at each call
  p.screen.watchScreens([&] { heard.push_back(p.screen.screen().rightTwips() / 15); });
  host.setScreens({{0, 0, 1280 * 15, 1024 * 15, true}, {1280 * 15, 0, 1024 * 15, 768 * 15, false}});
  EXPECT_EQ(p.screen.screen().leftTwips, 1280 * 15);
  EXPECT_EQ(heard, (std::vector<int>{2304}));  // already answering with the new screens
  p.screen.watchScreens({});
  host.setScreens({{0, 0, 1280 * 15, 1024 * 15, true}});
  host.advance(1);
  EXPECT_EQ(heard, (std::vector<int>{2304}));
  EXPECT_EQ(p.screen.screen().rightTwips(), 1280 * 15);
}

}  // namespace
}  // namespace perchly::test
