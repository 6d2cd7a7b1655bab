// SPDX-License-Identifier: MIT
#include "app/inventory.h"

#include "core/numbers.h"
#include "platform/texts.h"

namespace perchly {

namespace {

const Font kSlotFont{"Arial", 6.75, true};
const Font kTextBoxFont{"Arial", 8.25, false};

ControlDesign picture(ControlId id, const char* name, int l, int t, int w, int h, Picture design,
                      int index = -1) {
  return {id, name, index, ControlKind::PictureBox, l, t, w, h, design, CursorShape::Default, {}, {}, {}};
}

ControlDesign hotspot(ControlId id, const char* name, int l, int t, int w, int h,
                      CursorShape cursor = CursorShape::Default) {
  return {id, name, -1, ControlKind::Hotspot, l, t, w, h, {}, cursor, {}, {}, {}};
}

ControlDesign textBox(ControlId id, const char* name, int l, int t, int w, int h) {
  return {id, name, -1, ControlKind::TextBox, l, t, w, h, {}, CursorShape::Default, kTextBoxFont, {}, {}};
}

ControlDesign button(ControlId id, const char* name, int l, int t, int w, int h, std::string caption) {
  return {
      id, name, -1, ControlKind::Button, l, t, w, h, {}, CursorShape::Default, {}, {}, std::move(caption)};
}

}  // namespace

namespace {

void buildTabWindow(Window& w) {
  using enum ControlId;
  w.setGeometry(0, 0, 6165, 4530);
  w.add(picture(Skin, "background", 0, 0, 3105, 4530, skinPicture()));
  // The hotspots lie on the skin, beneath the picture boxes.
  w.add(hotspot(QuickLinks, "quick links shortcut", 255, 60, 825, 210, CursorShape::Hand));
  w.add(hotspot(Search, "search shortcut", 1335, 60, 630, 210, CursorShape::Hand));
  w.add(hotspot(Help, "help shortcut", 2145, 75, 480, 210, CursorShape::Hand));
  w.add(hotspot(Logo, "logo shortcut", 480, 360, 2025, 435, CursorShape::Hand));
  w.add(hotspot(Site, "go-to-site shortcut", 630, 885, 1575, 210, CursorShape::Hand));
  w.add(hotspot(Strip, "edge strip", 0, tab::kStripTop, 180, tab::kStripHeight));
  w.add(hotspot(Grip, "drag grip", 2640, 30, 465, 1170, CursorShape::Move));
  // Only the pointer test over the slots uses it; it takes no input.
  w.add(hotspot(SlotArea, "slot area", 180, 1485, 2490, 3015));
  for (int i = 0; i < 10; ++i) {
    ControlDesign slot{Slot,
                       "slot",
                       i,
                       ControlKind::PictureBox,
                       180,
                       1500 + 300 * i,
                       2490,
                       315,
                       slotImage(i, false),
                       CursorShape::Hand,
                       {},
                       {},
                       {}};
    Control& box = w.add(slot);
    ControlDesign label{SlotLabel,
                        "slot label",
                        i,
                        ControlKind::Label,
                        i >= 8 ? 270 : 255,
                        60,
                        (i == 4 || i == 9) ? 2025 : 2040,
                        195,
                        {},
                        CursorShape::Default,
                        kSlotFont,
                        kSlotTextColor,
                        {}};
    w.add(label, &box);
  }
  for (int i = 0; i < 10; ++i)
    w.add(picture(SlotLamp, "slot lamp", 2475, 1515 + 300 * i, 165, 180, LampPicture::Unlit, i));
  for (int k = 0; k < 9; ++k)
    w.add(picture(ModeButton, "mode button", 225 + 270 * k, 1230, 240, 240, modeImage(k, false), k));
  w.add(picture(StayOnTopButton, "stay-on-top button", 2670, 30, 165, 180, ButtonPicture::StayOnTopOn));
  w.add(picture(UpdateButton, "update button", 2820, 30, 255, 270, UpdatePicture::Lit));
  w.add(picture(SoundButton, "sound button", 2895, 780, 165, 195, ButtonPicture::SoundOn));
  w.add(
      picture(AutoRetractButton, "auto-retract button", 2670, 795, 165, 180, ButtonPicture::AutoRetractOff));
  w.add(picture(MouseoverButton, "mouseover button", 2670, 975, 165, 180, ButtonPicture::MouseoverOff));
  w.add(picture(ExitButton, "exit button", 2895, 975, 165, 180, ButtonPicture::ExitNormal));
}

void buildBaseBar(Window& w) {
  using enum ControlId;
  w.setGeometry(0, 0, 4050, 1380);
  w.add(picture(Skin, "background", 0, 0, 3135, 525, {ImageList::BaseSkin, 1}));
  w.add(hotspot(ClickArea, "click area", 195, 15, 2475, 465));
  w.add(hotspot(Site, "go-to-site shortcut", 1245, 90, 330, 300, CursorShape::Hand));
}

void buildAddLinkDialog(Window& w) {
  using enum ControlId;
  w.setGeometry(0, 0, 5880, 1335);
  w.setBackground({ImageList::InputBack, 1});
  w.add(hotspot(Grip, "drag grip", 0, 0, 5865, 330));
  w.add(hotspot(Logo, "logo shortcut", 75, 45, 1065, 240, CursorShape::Hand));
  w.add(hotspot(Site, "go-to-site shortcut", 4215, 60, 1575, 210, CursorShape::Hand));
  w.add(textBox(UrlBox, "address box", 1140, 480, 4500, 225));
  w.add(textBox(NameBox, "name box", 1275, 855, 2550, 210));
  w.add(button(OkButton, "OK button", 3960, 825, 840, 270, localized(PERCHLY_TEXT("AddLinkDialog", "OK"))));
  w.add(button(CancelButton, "Cancel button", 4830, 825, 840, 270,
               localized(PERCHLY_TEXT("AddLinkDialog", "Cancel"))));
}

}  // namespace

ProgramWindows::ProgramWindows() {
  buildTabWindow(tab_);
  buildBaseBar(bar_);
  buildAddLinkDialog(dialog_);
}

}  // namespace perchly
