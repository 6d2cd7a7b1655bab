// Opening by a click on the tab strip or by pointing at it, the automatic retraction, and the
// watch that takes a slot's highlight off once the pointer has left the panel.

#include "app/perchly.h"

namespace perchly {

void Perchly::imgMousoverClick() {
  if (inputShown() || toggleBusy) return;
  toggleAfterPause(mouseoverButton == 1);
}

void Perchly::imgMousoverDown() {
  if (!inputShown() && !toggleBusy && soundOn == 1) playSound(kSoundButton);
}

void Perchly::imgMousoverMove() {
  if (inputShown()) return;
  if (heightAnimating()) return;
  if (mouseoverButton == 0) return;
  animation();
}

void Perchly::retractTick() {
  once = 0;
  if (autoRetractButton != 0) imgMousoverMove();
  TimerRetract.setEnabled(false);
}

void Perchly::mouseoutTick() {
  const int h = hoverLink;
  if (picLink(h).picture == Picture{ImageList::Link, h + 1}) {
    lblLink(h).setUnderline(false);
    lblLink(h).setTextColor(kSlotTextColor);
    picLinkLight(h).setPicture({ImageList::LinkLight, 1});
  } else if (!clsMouser || !clsMouser->IsMouseOver(frmMain, frmMain.control("imgHidden"))) {
    clearSlotHighlight();
  }
  updateMouseoutWatch();
}

void Perchly::updateMouseoutWatch() {
  // The watch has work only while the last highlighted slot does not fully look normal.
  const int h = hoverLink;
  bool normal = picLink(h).picture == Picture{ImageList::Link, h + 1} && !lblLink(h).underline &&
                lblLink(h).textColor == kSlotTextColor &&
                picLinkLight(h).picture == Picture{ImageList::LinkLight, 1};
  tmrMouseout.setIdle(normal);
}

}  // namespace perchly
