// SPDX-License-Identifier: MIT
#include "app/on_top_keeper.h"

#include "app/docking.h"
#include "core/numbers.h"

namespace perchly {

namespace {
constexpr int kTickMs = 1000;
}  // namespace

OnTopKeeper::OnTopKeeper(Window& tab, Window& bar, Timer& tickTimer, Options& options, EventPump& events,
                         Screen& screen)
    : tab_(tab), bar_(bar), tickTimer_(tickTimer), options_(options), events_(events), screen_(screen) {
  tickTimer_.setTick([this] { tick(); });
}

void OnTopKeeper::apply() {
  bool on = options_.stayOnTopOn();
  tab_.setOnTop(on);
  bar_.setOnTop(on);
  tickTimer_.setInterval(on ? kTickMs : 0);
}

void OnTopKeeper::optionChanged() {
  if (options_.stayOnTopOn()) {
    tickTimer_.setInterval(kTickMs);
    return;
  }
  tab_.setOnTop(false);
  bar_.setOnTop(false);
  tickTimer_.setInterval(0);
}

void OnTopKeeper::tick() {
  ScreenInfo s = screen_.screen();
  if (tab_.left() > s.rightTwips()) {
    int top = options_.reread(Option::DockedTop);
    tab_.setTop(dockedTop(top, s));
    tab_.setLeft(s.rightTwips() - tab::kRedockedInset);
  }
  if (options_.value(Option::StayOnTop) != 0) {
    events_.processEvents();
    tab_.setOnTop(true);
    bar_.setOnTop(true);
    if (tab_.height() < tab::kClosedHeight) tab_.setHeight(tab::kClosedHeight);
  } else {
    tab_.setOnTop(false);
    bar_.setOnTop(false);
  }
}

}  // namespace perchly
