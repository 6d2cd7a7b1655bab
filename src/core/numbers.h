// SPDX-License-Identifier: MIT
#pragma once
// The program's numbers, each declared once, and its integer rules: stored values are 16-bit
// signed, fractions round to the nearest whole number with halves going to the even neighbour.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/rgb.h"
#include "platform/ports.h"

namespace perchly {

namespace tab {
constexpr int kClosedHeight = 1200;      // the header with the option buttons
constexpr int kFirstGrownHeight = 1515;  // the first step of the growth
constexpr int kGrowthStep = 300;         // one slot row
constexpr int kFullHeight = 4515;        // all ten slots
constexpr int kDockedInset = 91;         // what shows of the docked tab at start-up
constexpr int kRedockedInset = 90;       // and after the keeper docks it again
constexpr int kSlideStep = 37;
constexpr int kLastSlideStep = 20;
constexpr int kFirstRetractStep = 4;  // the slide in counts its steps from here
constexpr int kDefaultTop = 80;
// Each slide step is held this long so the slide is seen: 82 steps take about a third of a second.
constexpr double kSlideStepSeconds = 0.0035;
constexpr float kGrabAddend = 35;  // the grip holds the pointer this far above its press
// The strip: what shows of the docked tab, below the row the outline cuts away.
constexpr int kStripTop = 15;
constexpr int kStripHeight = 1170;
// Of the strip's pixel rows, at least this many stay on the docking screen, at start and in a drag.
constexpr int kStripRowsKept = 8;
}  // namespace tab

namespace bar {
// The base bar's Top below the tab's: overlapping the closed tab's last 20 twips, then the
// grown tab's last 10 and, once it grows on, its last 15.
constexpr int kBelowClosed = 1180;
constexpr int kOverlapFirstGrown = 10;
constexpr int kOverlapGrown = 15;
}  // namespace bar

namespace update {
// Each attempt of the update check ends by then, answered or not: past it, it is a failed download.
constexpr int kAttemptDeadlineMs = 15000;
}  // namespace update

// The slot labels' text, normal and under the pointer; the focus frame is drawn in both.
constexpr Rgb kSlotTextColor{32, 57, 97};
constexpr Rgb kSlotTextColorLit{208, 209, 212};

inline double roundHalfEven(double v) {
  // std::nearbyint follows the current rounding mode, which is to-nearest-even by default.
  return std::nearbyint(v);
}

// Fraction to Integer; std::nullopt when the result does not fit 16 bits.
inline std::optional<std::int16_t> toInt16(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  double r = roundHalfEven(v);
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

inline int roundToInt(double v) { return static_cast<int>(roundHalfEven(v)); }

// Twips to the pixel the shell puts them on.
inline int toPixels(int twips) {
  return static_cast<int>(std::floor(twips / static_cast<double>(kTwipsPerPixel) + 0.5));
}

// Decimal text of a 16-bit value, blanks allowed around it; nothing else is a number here.
inline std::optional<std::int16_t> parseInt16(const std::string& text) {
  std::size_t b = text.find_first_not_of(" \t");
  std::size_t e = text.find_last_not_of(" \t");
  if (b == std::string::npos) return std::nullopt;
  std::string t = text.substr(b, e - b + 1);
  std::size_t i = 0;
  bool negative = false;
  if (t[i] == '-' || t[i] == '+') negative = t[i++] == '-';
  if (i >= t.size()) return std::nullopt;
  long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    v = v * 10 + (t[i] - '0');
    if (v > 32768) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < -32768 || v > 32767) return std::nullopt;
  return static_cast<std::int16_t>(v);
}

}  // namespace perchly
