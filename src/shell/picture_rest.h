// SPDX-License-Identifier: MIT
#pragma once
// While the tab is docked and at rest, the pixels prepared for its pictures are let go of: the
// docked strip shows next to none of them, and a page drawn again is read back from the
// program's file. The tab's memory returns to its level after each open.

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <functional>

#include "motion/slide.h"

namespace perchly {

class PictureRest {
 public:
  // `owner` owns the timer and lives as long as this; `letGo` lets the pixels go.
  PictureRest(QObject& owner, const Slide& slide, std::function<std::size_t()> letGo);
  PictureRest(const PictureRest&) = delete;
  PictureRest& operator=(const PictureRest&) = delete;

  // The tab moved or changed size: the rest counts from now.
  void tabMoved() { timer_->start(); }

 private:
  // The slide and the growth move the tab every few milliseconds: this long without a move,
  // the tab is at rest.
  static constexpr int kDockedRestMs = 1000;

  void rested();

  const Slide& slide_;
  std::function<std::size_t()> letGo_;
  QTimer* timer_;  // owned by the owner
};

}  // namespace perchly
