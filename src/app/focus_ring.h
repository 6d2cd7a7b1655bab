// SPDX-License-Identifier: MIT
#pragma once
// The open tab worked from the keyboard. Tab and Shift+Tab go from group to group (the slots
// with their lamps, the mode buttons, the option buttons, the web shortcuts), the arrow keys
// move within a group, Enter or Space works the focused control as a click on it does, and
// Escape slides the tab in. The frame shows only while the keyboard is in use: a pointer press,
// another window taking the keyboard or the tab sliding in takes it away.

#include <vector>

#include "core/edit_in_progress.h"
#include "core/window.h"
#include "motion/paused_toggle.h"
#include "motion/slide.h"

namespace perchly {

class FocusRing final : public SlideObserver {
 public:
  FocusRing(Window& tab, const EditInProgress& editing, Slide& slide, const PausedToggle& toggle);

  // Every control the keyboard can reach, group after group, in the order the keys visit them.
  const std::vector<Control*>& controls() const { return all_; }
  // Works the control as a click on it does: press, release and click, through its handlers;
  // a control hidden, disabled or deaf to the pointer is left alone.
  static void activate(Control& control);

  // The user's chord for the keyboard: the closed tab slides out and shows the frame once it is
  // out; the open one shows it at once.
  void summon();
  // The add-link dialog closes: the open tab has the keyboard again, until it slides in.
  void dialogClosed() {
    if (slide_.isOut()) tab_.takeFocusBack();
  }

  void slidOut() override;
  // The closed tab has no use for the keyboard.
  void slidIn() override {
    frameWhenOut_ = false;
    hide();
    tab_.giveBackFocus();
  }

 private:
  // A group's controls lie in rows of `columns`: Up and Down move a row, Left and Right one.
  struct Group {
    std::vector<Control*> controls;
    int columns = 1;
    int current = 0;
  };

  void key(Key key);
  void hide() { tab_.setKeyFocus(nullptr); }
  // The group's remembered control, or the first usable one after it.
  bool show(int group);
  void nextGroup(int direction);
  void moveWithin(int step);
  static bool usable(const Control& c);

  Window& tab_;
  const EditInProgress& editing_;
  Slide& slide_;
  const PausedToggle& toggle_;
  std::vector<Group> groups_;
  std::vector<Control*> all_;
  int group_ = 0;
  bool frameWhenOut_ = false;
};

}  // namespace perchly
