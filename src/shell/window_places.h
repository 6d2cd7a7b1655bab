// SPDX-License-Identifier: MIT
#pragma once
// Where the behaviour's windows and controls lie in Qt's logical pixels, and where a pointer or
// a drag is in the twips of its window.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <vector>

#include "core/window.h"

namespace perchly {

// The control's place in its window.
QRect pixelRect(const Control& control);
// The window's place on the desktop.
QRect pixelRect(const Window& window);
// The window's outline, as its shaping gave it.
QRegion pixelRegion(const std::vector<RectPx>& outline);
// A place inside a pixel counts as that pixel's.
QPoint twipsAt(QPointF place);

}  // namespace perchly
