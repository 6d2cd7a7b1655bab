// SPDX-License-Identifier: MIT
// Anchor for the perchly_art library; the pictures themselves are compiled in
// by qt_add_resources and registered at start-up.
namespace perchly::art {
int anchor() { return 0; }
}  // namespace perchly::art
