// SPDX-License-Identifier: MIT
#include "shell/font_warm_up.h"

#include "shell/label_fonts.h"
#include "shell/test_hooks.h"

namespace perchly {

void FontWarmUp::tabMoved() {
  if (!tabPainted_ || warm_ || coldLabelFonts()) return;
  if (!timer_) {
    timer_ = new QTimer(&owner_);
    timer_->setSingleShot(true);
    timer_->setInterval(kTabAtRestMs);
    QObject::connect(timer_, &QTimer::timeout, &owner_, [this] {
      warm_ = true;
      warmLabelFonts(tab_);
      benchMark("fonts-warm");
    });
  }
  timer_->start();
}

}  // namespace perchly
