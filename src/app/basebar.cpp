// The base bar's clicks, and the routing of the shell's mouse input to the handlers.

#include "app/perchly.h"

namespace perchly {

void Perchly::baseClick() {
  if (inputShown()) return;
  toggleAfterPause(false);
}

void Perchly::toggleAfterPause(bool refused) {
  toggleBusy = true;
  if (refused || heightAnimating()) {
    toggleBusy = false;
    return;
  }
  waitSeconds(1);
  animation();
  toggleBusy = false;
}

void Perchly::baseDown() {
  if (!inputShown() && soundOn == 1) playSound(kSoundButton);
}

void Perchly::mouse(Window& window, Control* control, MouseEvent what, const MouseArgs& args) {
  if (ended_) return;
  using E = MouseEvent;
  if (&window == &frmBase) {
    if (!control) {
      if (what == E::Move) restoreSlotPicture();
      return;
    }
    const std::string& n = control->name;
    if (n == "imgMouseClick") {
      if (what == E::Click) baseClick();
      if (what == E::Down) baseDown();
    } else if (n == "imgGoDorvu") {
      if (what == E::Click) openWebPage(frmBase, kSiteRoot);
      if (what == E::Move) restoreSlotPicture();
    }
    return;
  }
  if (&window != &frmMain) return;
  if (!control) {
    if (what == E::Move) restoreSlotPicture();
    if (what == E::Up) dragRelease();
    return;
  }
  const std::string& n = control->name;
  const int i = control->index;
  if (n == "picLink" || n == "lblLink") {
    if (what == E::Click) activateSlot(i);
    if (what == E::Move) hoverSlot(i);
  } else if (n == "picLinkLight") {
    if (what == E::Move) hoverSlot(i);
    if (what == E::Down) lightDown(i);
    if (what == E::Up) lightUp(i);
    if (what == E::Click) lightClick(i);
  } else if (n == "imgMousover") {
    if (what == E::Click) imgMousoverClick();
    if (what == E::Down) imgMousoverDown();
    if (what == E::Move) imgMousoverMove();
  } else if (n == "imgDrag") {
    if (what == E::Down) dragDown(args);
    if (what == E::Move) dragMove();
    if (what == E::Up) dragUp();
  } else if (n == "picBack") {
    if (what == E::Click) restoreSlotPicture();
  } else if (n == "imgGoDorvu") {
    if (what == E::Click) openWebPage(frmMain, kSiteRoot);
    if (what == E::Move) restoreSlotPicture();
  } else if (what == E::Click) {
    webShortcut(n);
  }
}

}  // namespace perchly
