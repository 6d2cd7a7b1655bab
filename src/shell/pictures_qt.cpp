// SPDX-License-Identifier: MIT
#include "shell/pictures_qt.h"

#include <QHash>
#include <QImageReader>
#include <QPixmap>

#include <cstdint>

#include "shell/pixel_grid_qt.h"
#include "shell/prepared_pictures.h"

namespace perchly {

int pictureScale(const Picture& p, qreal devicePixelRatio) {
  return devicePixelRatio > 1.0 && pictureFile2x(p.list, p.index) ? 2 : 1;
}

QString picturePath(const Picture& p, int scale) {
  const char* file = scale == 2 ? pictureFile2x(p.list, p.index) : pictureFile(p.list, p.index);
  return file ? QLatin1String(kPictureResourcePrefix) + QLatin1String(file) : QString();
}

QImage loadPng(const QString& path) {
  // Our pictures are PNGs: asking no image plugin to sniff them spares loading every one of
  // them at start-up.
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  // The forms a painter draws without converting.
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_RGB32);
}

namespace {

QImage preparedImage(const PreparedPicture& s) {
  return QImage(reinterpret_cast<const uchar*>(s.pixels), s.width, s.height,
                s.width * static_cast<qsizetype>(sizeof(std::uint32_t)),
                s.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

const QImage& cachedImage(const Picture& picture, int scale) {
  // Each picture is decoded once, for the shaping and the drawing alike.
  static QHash<QString, QImage> cache;
  QString path = picturePath(picture, scale);
  auto it = cache.find(path);
  if (it == cache.end()) {
    const PreparedPicture* prepared = preparedPicture(picture, scale);
    QImage image = prepared ? preparedImage(*prepared) : loadPng(path);
    if (scale != 1) image.setDevicePixelRatio(scale);
    it = cache.insert(path, image);
  }
  return *it;
}

const QImage& shownImage(const Picture& picture, qreal devicePixelRatio) {
  return cachedImage(picture, pictureScale(picture, devicePixelRatio));
}

QIcon windowIcon() {
  QIcon icon;
  for (const PictureFile& p : kPictures)
    if (isWindowIcon(p)) icon.addPixmap(QPixmap::fromImage(cachedImage({p.list, p.index})));
  return icon;
}

std::optional<std::span<const RectPx>> QtPictures::preparedOutline(const Picture& picture) {
  if (const PreparedPicture* prepared = preparedPicture(picture)) return prepared->outlineRects();
  return std::nullopt;
}

PixelGrid QtPictures::pixels(const Picture& picture) { return pixelGridOf(cachedImage(picture)); }

}  // namespace perchly
