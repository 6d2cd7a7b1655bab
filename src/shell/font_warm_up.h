// SPDX-License-Identifier: MIT
#pragma once
// When the labels' fonts are warmed: once the tab comes to rest after its first move since its
// first paint, in the pause between the first slide and the growth, before any label shows; not
// at the start, whose memory a tab never opened need not pay.

#include <QObject>
#include <QTimer>

#include "core/window.h"

namespace perchly {

class FontWarmUp {
 public:
  // `owner` owns the timer; it lives as long as this.
  FontWarmUp(QObject& owner, const Window& tab) : owner_(owner), tab_(tab) {}

  // The tab is on screen: its moves count from now on.
  void tabPainted() { tabPainted_ = true; }
  void tabMoved();

 private:
  // The slide moves the tab every few milliseconds; this long without a move, it is at rest.
  static constexpr int kTabAtRestMs = 100;

  QObject& owner_;
  const Window& tab_;
  QTimer* timer_ = nullptr;  // owned by the owner, made at the first move
  bool tabPainted_ = false;
  bool warm_ = false;
};

}  // namespace perchly
