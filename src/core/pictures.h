#pragma once
// The pictures a control can show, by image list and role.

#include <cstdint>

namespace perchly {

enum class ImageList : std::uint8_t {
  None,
  Skin,           // the tab's skin
  Link,           // slot i's normal picture is image i + 1
  LinkMouseover,  // and its highlighted one
  LinkLight,      // the slot lamps
  Button,         // the option buttons
  Update,         // the update button
  Mode,           // two per mode button: raised, then pressed
  BaseSkin,       // the base bar's skin
  InputBack,      // the add-link dialog's background
};

enum class ButtonPicture : std::uint8_t {
  MouseoverOff = 1,
  MouseoverOn,
  StayOnTopOff,
  StayOnTopOn,
  ExitPressed,
  ExitNormal,
  AutoRetractOff,
  AutoRetractOn,
  SoundOff,
  SoundOn,
  Spare11,
  Spare12,
};

enum class LampPicture : std::uint8_t { Unlit = 1, LitPlain, UnlitDark, LitDark };
enum class UpdatePicture : std::uint8_t { Unlit = 1, Lit };

// A picture taken from an image list; index counts from 1, 0 means no picture.
struct Picture {
  ImageList list = ImageList::None;
  int index = 0;

  constexpr Picture() = default;
  constexpr Picture(ImageList l, int i) : list(l), index(i) {}
  constexpr Picture(ButtonPicture p) : list(ImageList::Button), index(static_cast<int>(p)) {}
  constexpr Picture(LampPicture p) : list(ImageList::LinkLight), index(static_cast<int>(p)) {}
  constexpr Picture(UpdatePicture p) : list(ImageList::Update), index(static_cast<int>(p)) {}

  bool empty() const { return list == ImageList::None || index == 0; }
  friend bool operator==(const Picture&, const Picture&) = default;
};

inline constexpr Picture skinPicture(int index = 1) { return {ImageList::Skin, index}; }
inline constexpr Picture slotPicture(int slot, bool highlighted) {
  return {highlighted ? ImageList::LinkMouseover : ImageList::Link, slot + 1};
}
inline constexpr Picture modePicture(int mode, bool pressed) {
  return {ImageList::Mode, 2 * mode + (pressed ? 2 : 1)};
}

struct ImageListSpec {
  ImageList list;
  const char* name;
  int count;
  int widthPx;
  int heightPx;
};

// Count and pixel size of every image list.
const ImageListSpec& imageListSpec(ImageList list);

}  // namespace perchly
