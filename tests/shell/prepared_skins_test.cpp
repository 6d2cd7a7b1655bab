// The window skins compiled into the program as the build prepared them: the outline is the
// shaping rule's on the skin's picture, the pixels are the picture's, and the shell draws them
// where they lie.

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <cstring>
#include <vector>

#include "app/shaping.h"
#include "shell/pixel_grid_qt.h"
#include "shell/prepared_skins.h"
#include "shell/qt_platform.h"

namespace perchly {
namespace {

QImage picture(ImageList list, int index) {
  QImageReader reader(picturePath({list, index}), "png");
  QImage image = reader.read();
  EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
  return image;
}

TEST(PreparedSkins, TheWindowsSkinsArePreparedAndNothingElse) {
  ASSERT_EQ(preparedSkins().size(), 2u);
  EXPECT_NE(preparedSkin(skinPicture()), nullptr);
  EXPECT_NE(preparedSkin({ImageList::BaseSkin, 1}), nullptr);
  EXPECT_EQ(preparedSkin(slotImage(0, false)), nullptr);
  EXPECT_EQ(preparedSkin({ImageList::Skin, 2}), nullptr);
}

TEST(PreparedSkins, TheOutlineIsTheRulesOnThePicture) {
  for (const PreparedSkin& s : preparedSkins()) {
    SCOPED_TRACE(pictureFile(s.list, s.index));
    const QImage image = picture(s.list, s.index);
    ASSERT_EQ(image.size(), QSize(s.width, s.height));
    std::uint32_t transparent = 0;
    const std::vector<RectPx> ruled = regionFromPixels(pixelGridOf(image), s.width, s.height, transparent);
    ASSERT_FALSE(ruled.empty());
    const std::vector<RectPx> prepared(s.outlineRects().begin(), s.outlineRects().end());
    EXPECT_EQ(prepared, ruled);
  }
}

TEST(PreparedSkins, ThePixelsAreThePicturesPremultiplied) {
  for (const PreparedSkin& s : preparedSkins()) {
    SCOPED_TRACE(pictureFile(s.list, s.index));
    const QImage image = picture(s.list, s.index).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(image.size(), QSize(s.width, s.height));
    int differing = 0;
    bool opaque = true;
    for (int y = 0; y < s.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
      for (int x = 0; x < s.width; ++x) {
        differing += row[x] != s.pixels[static_cast<std::size_t>(y) * s.width + x];
        opaque = opaque && qAlpha(row[x]) == 255;
      }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(s.opaque, opaque);
  }
}

TEST(PreparedSkins, TheShellDrawsAPreparedSkinWhereItLiesAndDecodesTheOthers) {
  const PreparedSkin& s = *preparedSkin(skinPicture());
  const QImage& drawn = cachedImage(skinPicture());
  EXPECT_EQ(reinterpret_cast<const void*>(drawn.constBits()), reinterpret_cast<const void*>(s.pixels));
  EXPECT_EQ(drawn.size(), QSize(s.width, s.height));
  EXPECT_EQ(drawn.pixel(0, 0), picture(ImageList::Skin, 1).pixel(0, 0));
  // At 2x, and for every picture not prepared, the PNG is decoded.
  const QImage& twice = cachedImage(skinPicture(), 2);
  EXPECT_EQ(twice.size(), QSize(2 * s.width, 2 * s.height));
  EXPECT_EQ(twice.devicePixelRatio(), 2.0);
  const QImage& slot = cachedImage(slotImage(0, false));
  EXPECT_EQ(slot.size(), QSize(listSize(ImageList::Link).width, listSize(ImageList::Link).height));
}

}  // namespace
}  // namespace perchly
