// SPDX-License-Identifier: MIT
#pragma once
// While the tab is docked and at rest, what its opens brought into memory is let go of: the
// docked strip uses next to none of it, and what is used again is mapped back from the files'
// cache. The tab's memory returns to its level after each open.

#include <QObject>
#include <QTimer>

#include <functional>

#include "motion/slide.h"

namespace perchly {

class DockedRest {
 public:
  // `owner` owns the timer and lives as long as this; `letGo` lets the memory go.
  DockedRest(QObject& owner, const Slide& slide, std::function<void()> letGo);
  DockedRest(const DockedRest&) = delete;
  DockedRest& operator=(const DockedRest&) = delete;

  // The tab moved or changed size: the rest counts from now.
  void tabMoved() { timer_->start(); }

 private:
  // The slide and the growth move the tab every few milliseconds: this long without a move,
  // the tab is at rest.
  static constexpr int kDockedRestMs = 1000;

  void rested();

  const Slide& slide_;
  std::function<void()> letGo_;
  QTimer* timer_;  // owned by the owner
};

}  // namespace perchly
