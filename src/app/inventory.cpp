#include "app/inventory.h"

#include <stdexcept>

namespace perchly {

namespace {

const Font kSlotFont{"Arial", 6.75, true};
const Font kTextBoxFont{"Arial", 8.25, false};

Control make(const char* name, int index, ControlKind kind, int l, int t, int w, int h, Picture design = {},
             CursorShape cursor = CursorShape::Default) {
  Control c;
  c.name = name;
  c.index = index;
  c.kind = kind;
  c.left = l;
  c.top = t;
  c.width = w;
  c.height = h;
  c.design = design;
  c.picture = design;
  c.cursor = cursor;
  return c;
}

Control picture(const char* name, int l, int t, int w, int h, Picture design, int index = -1) {
  return make(name, index, ControlKind::PictureBox, l, t, w, h, design);
}

Control hotspot(const char* name, int l, int t, int w, int h, CursorShape cursor = CursorShape::Default) {
  return make(name, -1, ControlKind::Hotspot, l, t, w, h, {}, cursor);
}

}  // namespace

const std::vector<ImageListSpec>& imageLists() {
  // The windows' image lists, as artwork/manifest.txt gives them.
  static const std::vector<ImageListSpec> lists = [] {
    std::vector<ImageListSpec> v;
    for (const ImageListName& l : kImageLists) {
      if (!l.window) continue;
      const PictureSize size = listSize(l.list);
      v.push_back({l.list, l.window, pictureCount(l.list), size.width, size.height});
    }
    return v;
  }();
  return lists;
}

const ImageListSpec& imageListSpec(ImageList list) {
  for (const auto& s : imageLists())
    if (s.list == list) return s;
  throw std::out_of_range("no such image list");
}

const std::vector<TimerSpec>& mainTimers() {
  static const std::vector<TimerSpec> timers{
      {"tmrKey", 50, true},     {"tmrResetKey", 5000, true},    {"tmrOnTop", 500, true},
      {"tmrMouseout", 1, true}, {"TimerRetract", 15000, false}, {"tmrGrow", 15, false},
      {"tmrShrink", 15, false}, {"tmrUpdate", 60000, true},     {"tmrUpdateBlink", 250, false},
  };
  return timers;
}

void buildMainWindow(Window& w) {
  w.setGeometry(0, 0, 6165, 4530);
  w.add(picture("picBack", 0, 0, 3105, 4530, {ImageList::Skin, 1}));
  for (int i = 0; i < 10; ++i) {
    Control& slot = w.add(make("picLink", i, ControlKind::PictureBox, 180, 1500 + 300 * i, 2490, 315,
                               {ImageList::Link, i + 1}, CursorShape::Hand));
    Control label =
        make("lblLink", i, ControlKind::Label, i >= 8 ? 270 : 255, 60, (i == 4 || i == 9) ? 2025 : 2040, 195);
    label.font = kSlotFont;
    label.textColor = kSlotTextColor;
    label.parent = &slot;
    w.add(std::move(label));
  }
  for (int i = 0; i < 10; ++i)
    w.add(picture("picLinkLight", 2475, 1515 + 300 * i, 165, 180, {ImageList::LinkLight, 1}, i));
  for (int k = 0; k < 9; ++k)
    w.add(picture("picMode", 225 + 270 * k, 1230, 240, 240, {ImageList::Mode, 2 * k + 1}, k));
  w.add(picture("picStayOnTop", 2670, 30, 165, 180, {ImageList::Button, 4}));
  w.add(picture("picUpdate", 2820, 30, 255, 270, {ImageList::Update, 2}));
  w.add(picture("picSound", 2895, 780, 165, 195, {ImageList::Button, 10}));
  w.add(picture("picAutoRetract", 2670, 795, 165, 180, {ImageList::Button, 7}));
  w.add(picture("picMouseover", 2670, 975, 165, 180, {ImageList::Button, 1}));
  w.add(picture("picExit", 2895, 975, 165, 180, {ImageList::Button, 6}));
  w.add(hotspot("imgQuickLinks", 255, 60, 825, 210, CursorShape::Hand));
  w.add(hotspot("imgSearch", 1335, 60, 630, 210, CursorShape::Hand));
  w.add(hotspot("imgHelp", 2145, 75, 480, 210, CursorShape::Hand));
  w.add(hotspot("imgLogo", 480, 360, 2025, 435, CursorShape::Hand));
  w.add(hotspot("imgGoDorvu", 630, 885, 1575, 210, CursorShape::Hand));
  w.add(hotspot("imgMousover", 0, 15, 180, 1170));
  w.add(hotspot("imgDrag", 2640, 30, 465, 1170, CursorShape::Move));
  w.add(hotspot("imgHidden", 180, 1485, 2490, 3015));
}

void buildBaseWindow(Window& w) {
  w.setGeometry(0, 0, 4050, 1380);
  w.add(picture("picBack", 0, 0, 3135, 525, {ImageList::BaseSkin, 1}));
  w.add(hotspot("imgMouseClick", 195, 15, 2475, 465));
  w.add(hotspot("imgGoDorvu", 1245, 90, 330, 300, CursorShape::Hand));
}

void buildInputWindow(Window& w) {
  w.setGeometry(0, 0, 5880, 1335);
  w.setBackground({ImageList::InputBack, 1});
  w.add(hotspot("imgDrag", 0, 0, 5865, 330));
  w.add(hotspot("imgLogo", 75, 45, 1065, 240, CursorShape::Hand));
  w.add(hotspot("imgGoDorvu", 4215, 60, 1575, 210, CursorShape::Hand));
  Control url = make("txtURL", -1, ControlKind::TextBox, 1140, 480, 4500, 225);
  url.font = kTextBoxFont;
  w.add(std::move(url));
  Control name = make("txtName", -1, ControlKind::TextBox, 1275, 855, 2550, 210);
  name.font = kTextBoxFont;
  w.add(std::move(name));
  Control ok = make("cmdOK", -1, ControlKind::Button, 3960, 825, 840, 270);
  ok.caption = "OK";
  w.add(std::move(ok));
  Control cancel = make("cmdCancel", -1, ControlKind::Button, 4830, 825, 840, 270);
  cancel.caption = "Cancel";
  w.add(std::move(cancel));
}

}  // namespace perchly
