// The ten link slots: highlight under the pointer, a click opens the link, the lamps edit.

#include "app/perchly.h"

namespace perchly {

namespace {
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
}  // namespace

bool Perchly::slotFilled(int i) const { return !blank(frmMain.control("lblLink", i).caption); }

void Perchly::setSlotLook(int i, bool lit) {
  picLink(i).setPicture({lit ? ImageList::LinkMouseover : ImageList::Link, i + 1});
  lblLink(i).setUnderline(lit);
  lblLink(i).setTextColor(lit ? kSlotTextColorLit : kSlotTextColor);
  picLinkLight(i).setPicture({ImageList::LinkLight, lit ? 4 : 1});
}

void Perchly::activateSlot(int i) {
  if (inputShown()) return;
  if (!slotFilled(i)) return;
  playSound(kSoundButton);
  waitSeconds(1);
  animation();
  waitSeconds(1);
  if (linkPages.loaded && linkMode >= 0 && linkMode < links::kModes)
    openWebPage(frmMain, linkPages.urls[linkMode][i]);
}

void Perchly::hoverSlot(int i) {
  if (inputShown()) return;
  if (!slotFilled(i)) {
    clearSlotHighlight();
    picLink(i).setCursor(CursorShape::Arrow);
    return;
  }
  picLink(i).setCursor(CursorShape::Hand);
  if (picLink(i).picture == Picture{ImageList::LinkMouseover, i + 1}) return;
  clearSlotHighlight();
  setSlotLook(i, true);
  hoverLink = static_cast<std::int16_t>(i);
  updateMouseoutWatch();
}

void Perchly::clearSlotHighlight() {
  setSlotLook(hoverLink, false);
  updateMouseoutWatch();
}

void Perchly::restoreSlotPicture() {
  picLink(hoverLink).setPicture({ImageList::Link, hoverLink + 1});
  updateMouseoutWatch();
}

void Perchly::lightDown(int i) {
  if (inputShown()) return;
  playSound(kSoundButton);
  picLinkLight(i).setPicture({ImageList::LinkLight, slotFilled(i) ? 3 : 2});
  updateMouseoutWatch();
}

void Perchly::lightUp(int i) {
  if (inputShown()) return;
  picLinkLight(i).setPicture({ImageList::LinkLight, slotFilled(i) ? 4 : 1});
  updateMouseoutWatch();
}

void Perchly::lightClick(int i) {
  if (inputShown()) return;
  editSlot = static_cast<std::int16_t>(i);
  if (onEditRequest) onEditRequest(i);
}

}  // namespace perchly
