// SPDX-License-Identifier: MIT
#pragma once
// What errno says, in the user's language as the C library has it, for messages.

#include <QString>

namespace perchly {

QString errnoText();

}  // namespace perchly
