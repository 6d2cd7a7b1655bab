// SPDX-License-Identifier: MIT
// The compiled translations are resources of this library (CMakeLists.txt beside it).
