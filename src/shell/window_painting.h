// SPDX-License-Identifier: MIT
#pragma once
// A window's picture: its background, its controls' pictures and labels bottom to top, and the
// keyboard's focus frame round the control that has it.

#include <QPainter>
#include <QRect>
#include <QRegion>

#include "core/window.h"

namespace perchly {

// Paints what of the window lies in `region`. Places stay in logical pixels; above a device
// pixel ratio of 1 the pictures drawn at 2x fill the same places with their finer pixels.
void paintWindow(QPainter& painter, const QRegion& region, const Window& window, qreal devicePixelRatio);
// What the focus frame round a control at that place covers: just outside it, so that the
// control's picture stays whole.
QRect focusFrameRect(const QRect& control);

}  // namespace perchly
