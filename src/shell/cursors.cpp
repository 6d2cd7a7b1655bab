// SPDX-License-Identifier: MIT
#include "shell/cursors.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QPoint>
#include <QPointF>

#include "shell/pictures_qt.h"

namespace perchly {

namespace {

// The hand points with its fingertip, the cross of arrows is held at its centre.
constexpr QPoint kHandHotSpot(5, 0);
constexpr QPoint kMoveHotSpot(14, 10);

}  // namespace

QCursor Cursors::of(CursorShape shape) {
  if (!made_) {
    made_ = true;
    // Above a ratio of 1 the cursors drawn at 2x are shown; X takes the hot spot in the image's
    // pixels.
    const qreal ratio = qApp->devicePixelRatio();
    auto cursorOf = [ratio](CursorPicture picture, QPoint hotSpot) {
      const QPixmap drawn = QPixmap::fromImage(shownImage(picture, ratio));
      const QPoint spot = (QPointF(hotSpot) * drawn.devicePixelRatio()).toPoint();
      return QCursor(drawn, spot.x(), spot.y());
    };
    hand_ = cursorOf(CursorPicture::Hand, kHandHotSpot);
    move_ = cursorOf(CursorPicture::Move, kMoveHotSpot);
  }
  switch (shape) {
    case CursorShape::Hand:
      return hand_;
    case CursorShape::Move:
      return move_;
    case CursorShape::Arrow:
    case CursorShape::Default:
      break;
  }
  return QCursor(Qt::ArrowCursor);
}

CursorShape cursorShapeOver(const Control* c) {
  while (c && c->cursor() == CursorShape::Default && c->parent()) c = c->parent();
  return c ? c->cursor() : CursorShape::Default;
}

}  // namespace perchly
