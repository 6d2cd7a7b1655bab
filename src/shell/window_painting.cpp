// SPDX-License-Identifier: MIT
#include "shell/window_painting.h"

#include <QColor>
#include <QPen>
#include <QString>

#include "core/numbers.h"
#include "shell/label_fonts.h"
#include "shell/pictures_qt.h"
#include "shell/window_places.h"

namespace perchly {

namespace {

// The focus frame: a dark line round a light one, in the slots' two text colours.
constexpr int kFocusFrameWidth = 2;

QColor qColorOf(Rgb c) { return {c.r, c.g, c.b}; }

void drawFocusFrame(QPainter& p, const QRect& control) {
  p.save();
  p.setClipping(false);
  p.setBrush(Qt::NoBrush);
  const QRect outer = focusFrameRect(control);
  p.setPen(QPen(qColorOf(kSlotTextColor), 1));
  p.drawRect(outer.adjusted(0, 0, -1, -1));
  p.setPen(QPen(qColorOf(kSlotTextColorLit), 1));
  p.drawRect(outer.adjusted(1, 1, -2, -2));
  p.restore();
}

}  // namespace

QRect focusFrameRect(const QRect& control) {
  return control.adjusted(-kFocusFrameWidth, -kFocusFrameWidth, kFocusFrameWidth, kFocusFrameWidth);
}

void paintWindow(QPainter& p, const QRegion& region, const Window& window, qreal ratio) {
  p.setClipRegion(region);
  if (!window.background().empty()) p.drawImage(0, 0, shownImage(window.background(), ratio));
  for (const auto& owned : window.controls()) {
    const Control* c = owned.get();
    if (!c->shown()) continue;
    QRect r = pixelRect(*c);
    if (!region.intersects(r)) continue;
    if (c->kind() == ControlKind::PictureBox && !c->picture().empty()) {
      // Drawn at the top-left corner, unscaled, clipped to the box.
      p.save();
      p.setClipRect(r, Qt::IntersectClip);
      p.drawImage(r.topLeft(), shownImage(c->picture(), ratio));
      p.restore();
    } else if (c->kind() == ControlKind::Label && !c->caption().empty()) {
      p.setFont(labelFont(*c));
      p.setPen(qColorOf(c->textColor()));
      p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(c->caption()));
    }
  }
  if (const Control* focused = window.keyFocus(); focused && focused->shown())
    drawFocusFrame(p, pixelRect(*focused));
}

}  // namespace perchly
