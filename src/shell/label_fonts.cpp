// SPDX-License-Identifier: MIT
#include "shell/label_fonts.h"

#include <QImage>
#include <QPainter>
#include <QString>

namespace perchly {

namespace {
// The glyphs a label most often shows, for the labels that have no text yet.
constexpr const char* kSampleText = "0123456789 AaBbEeIiNnOoSsTt";
// Big enough for one line of a label; what is drawn is thrown away.
constexpr int kScratchWidthPx = 256;
constexpr int kScratchHeightPx = 32;
}  // namespace

QFont qtFont(const Font& font) {
  QFont f(QString::fromStdString(font.family));
  f.setPointSizeF(font.points);
  f.setBold(font.bold);
  return f;
}

QFont labelFont(const Control& label) {
  QFont f = qtFont(label.font());
  f.setUnderline(label.underline());
  return f;
}

void warmLabelFonts(const Window& window) {
  // The format of the windows' backing store, so that the glyphs cached are the ones drawn.
  QImage scratch(kScratchWidthPx, kScratchHeightPx, QImage::Format_ARGB32_Premultiplied);
  scratch.fill(Qt::transparent);
  QPainter p(&scratch);
  for (const auto& c : window.controls()) {
    if (c->kind() != ControlKind::Label || c->font().family.empty()) continue;
    p.setFont(labelFont(*c));
    QString text =
        c->caption().empty() ? QString::fromLatin1(kSampleText) : QString::fromStdString(c->caption());
    p.drawText(scratch.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  }
}

}  // namespace perchly
