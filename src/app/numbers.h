#pragma once
// Integer conversions of the program: 16-bit signed values, fractions rounded to the nearest
// whole number with halves going to the even neighbour.

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace perchly {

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
