// SPDX-License-Identifier: MIT
#pragma once
// What is at a path, as stat(2) tells it.

#include <QString>

#include <sys/stat.h>

#include <optional>

namespace perchly {

// What is at path: a link itself, or with followLink what it leads to. Nothing (errno says why)
// when nothing is there.
std::optional<struct stat> statOf(const QString& path, bool followLink);

}  // namespace perchly
