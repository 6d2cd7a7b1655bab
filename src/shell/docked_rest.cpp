// SPDX-License-Identifier: MIT
#include "shell/docked_rest.h"

#include <utility>

#include "shell/test_hooks.h"

namespace perchly {

DockedRest::DockedRest(QObject& owner, const Slide& slide, std::function<void()> letGo)
    : slide_(slide), letGo_(std::move(letGo)), timer_(new QTimer(&owner)) {
  timer_->setSingleShot(true);
  timer_->setInterval(kDockedRestMs);
  QObject::connect(timer_, &QTimer::timeout, &owner, [this] { rested(); });
}

void DockedRest::rested() {
  if (slide_.isOut() || slide_.sliding() || slide_.heightMoving()) return;
  letGo_();
  benchMark("docked-rest");
}

}  // namespace perchly
