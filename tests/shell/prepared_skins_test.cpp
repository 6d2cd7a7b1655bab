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

QImage picture(ImageList list, int index, int scale = 1) {
  QImageReader reader(picturePath({list, index}, scale), "png");
  QImage image = reader.read();
  EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
  return image;
}

TEST(PreparedSkins, TheWindowsSkinsArePreparedAtBothScalesAndNothingElse) {
  ASSERT_EQ(preparedSkins().size(), 4u);
  for (const Picture& skin : {skinPicture(), Picture{ImageList::BaseSkin, 1}})
    for (int scale : {1, 2}) {
      const PreparedSkin* s = preparedSkin(skin, scale);
      ASSERT_NE(s, nullptr) << pictureFile(skin.list, skin.index) << " at " << scale << "x";
      EXPECT_EQ(QSize(s->width, s->height),
                QSize(listSize(skin.list).width, listSize(skin.list).height) * scale);
    }
  EXPECT_EQ(preparedSkin(slotImage(0, false)), nullptr);
  EXPECT_EQ(preparedSkin({ImageList::Skin, 2}), nullptr);
  EXPECT_EQ(preparedSkin(skinPicture(), 3), nullptr);
}

// A window's outline is the rule's on its skin at 1x; at 2x nothing takes one.
TEST(PreparedSkins, TheOutlineIsTheRulesOnThePicture) {
  for (const PreparedSkin& s : preparedSkins()) {
    SCOPED_TRACE(pictureFile(s.list, s.index));
    if (s.scale != 1) {
      EXPECT_TRUE(s.outlineRects().empty());
      continue;
    }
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
    SCOPED_TRACE(testing::Message() << pictureFile(s.list, s.index) << " at " << s.scale << "x");
    const QImage image =
        picture(s.list, s.index, s.scale).convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
  const QImage& twice = cachedImage(skinPicture(), 2);
  EXPECT_EQ(reinterpret_cast<const void*>(twice.constBits()),
            reinterpret_cast<const void*>(preparedSkin(skinPicture(), 2)->pixels));
  EXPECT_EQ(twice.size(), QSize(2 * s.width, 2 * s.height));
  EXPECT_EQ(twice.devicePixelRatio(), 2.0);
  // Every picture not prepared is decoded from its PNG.
  const QImage& slot = cachedImage(slotImage(0, false));
  EXPECT_EQ(slot.size(), QSize(listSize(ImageList::Link).width, listSize(ImageList::Link).height));
}

}  // namespace
}  // namespace perchly
