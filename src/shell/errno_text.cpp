// SPDX-License-Identifier: MIT
#include "shell/errno_text.h"

#include <cerrno>
#include <cstring>

namespace perchly {

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace perchly
