// SPDX-License-Identifier: MIT
#pragma once
// A set of an enumeration's values, for things that are held together: the pointer's buttons,
// the keyboard's modifiers. The enumeration has at most eight values, numbered from 0.

#include <cstdint>

namespace perchly {

template <typename E>
class Flags {
 public:
  constexpr Flags() = default;
  // One value is a set of one.
  constexpr Flags(E e) : bits_(bit(e)) {}

  constexpr bool empty() const { return bits_ == 0; }
  constexpr Flags without(E e) const { return fromBits(bits_ & ~bit(e)); }
  constexpr Flags& operator|=(Flags other) {
    bits_ |= other.bits_;
    return *this;
  }
  friend constexpr bool operator==(Flags, Flags) = default;

 private:
  static constexpr std::uint8_t bit(E e) { return static_cast<std::uint8_t>(1U << static_cast<unsigned>(e)); }
  static constexpr Flags fromBits(unsigned bits) {
    Flags f;
    f.bits_ = static_cast<std::uint8_t>(bits);
    return f;
  }

  std::uint8_t bits_ = 0;
};

}  // namespace perchly
