// SPDX-License-Identifier: MIT
#pragma once
// The embedded pictures on Qt: their files, their decoded images (once each), and their pixels
// and prepared outlines for the shaping.

#include <QIcon>
#include <QImage>
#include <QString>

#include "app/shaping.h"
#include "core/pictures.h"

namespace perchly {

// The scale of the drawing to show on a screen of this device pixel ratio: 2 above 1, where
// the picture is drawn at 2x too, else 1.
int pictureScale(const Picture& picture, qreal devicePixelRatio);
QString picturePath(const Picture& picture, int scale = 1);
// The picture at that scale, its device pixel ratio set to the scale: drawn, it covers the
// picture's size in logical pixels at either scale. A skin prepared at build time is taken as
// it is, without a copy; any other picture is decoded once.
const QImage& cachedImage(const Picture& picture, int scale = 1);
// The picture as a screen of this device pixel ratio shows it (sharper above 1).
const QImage& shownImage(const Picture& picture, qreal devicePixelRatio);
// The program's icon in the sizes a window carries, from the pixels prepared at build time: no
// image plugin is opened and no PNG decoded for it.
QIcon windowIcon();
// Premultiplied ARGB32 where the picture has an alpha channel, RGB32 where it has none.
QImage loadPng(const QString& path);

class QtPictures final : public PictureSource {
 public:
  PixelGrid pixels(const Picture& picture) override;
  std::optional<std::span<const RectPx>> preparedOutline(const Picture& picture) override;
};

}  // namespace perchly
