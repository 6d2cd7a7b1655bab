// SPDX-License-Identifier: MIT
#pragma once
// The screen and the pointer on Qt: where the pointer is, the docking screen, and news of the
// screens changing.

#include <QObject>

#include <functional>

#include "platform/ports.h"

namespace perchly {

class QtScreen final : public QObject, public Pointer, public Screen {
 public:
  PointPx cursorPos() override;
  ScreenInfo screen() override;
  void watchScreens(std::function<void()> changed) override;

 private:
  std::function<void()> screensChanged_;
  bool watchingScreens_ = false;
};

}  // namespace perchly
