#pragma once
// The inventory of the program's windows: every control with its place, size, design picture,
// cursor and font; every timer of the tab window; every image list with its count and size.

#include <string>
#include <vector>

#include "app/model.h"

namespace perchly {

constexpr int kTwipsPerPixel = 15;
constexpr std::uint32_t kSlotTextColor = 0x613920;     // RGB(32, 57, 97)
constexpr std::uint32_t kSlotTextColorLit = 0xD4D1D0;  // RGB(208, 209, 212)

struct ImageListSpec {
  ImageList list;
  const char* name;
  int count;
  int widthPx;
  int heightPx;
};

struct TimerSpec {
  const char* name;
  int intervalMs;
  bool enabledAtCreation;
};

const std::vector<ImageListSpec>& imageLists();
const ImageListSpec& imageListSpec(ImageList list);
const std::vector<TimerSpec>& mainTimers();

inline const std::string kAppTitle = "Perchly-Blue";
inline const std::string kBaseCaption = "Perchly Base";
inline const std::string kInputCaption = "Perchly";

// Fill a window with its controls at their design state.
void buildMainWindow(Window& w);
void buildBaseWindow(Window& w);
void buildInputWindow(Window& w);

}  // namespace perchly
