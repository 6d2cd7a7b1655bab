// SPDX-License-Identifier: MIT
// The window skins compiled into the program as the build prepared them: the outline is the
// shaping rule's on the skin's picture, the pixels are the picture's, and the shell draws them
// where they lie.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/shaping.h"
#include "shell/pictures_qt.h"
#include "shell/pixel_grid_qt.h"
#include "shell/prepared_pictures.h"

namespace perchly {
namespace {

QImage picture(ImageList list, int index, int scale = 1) {
  QImageReader reader(picturePath({list, index}, scale), "png");
  QImage image = reader.read();
  EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
  return image;
}

TEST(PreparedPictures, EveryPictureIsPreparedAt1xAndTheSkinsAt2xToo) {
  std::size_t expected = 0;
  int windowIcons = 0;
  for (const PictureFile& p : kPictures) {
    const Picture picture{p.list, p.index};
    const bool skin = p.list == ImageList::Skin || p.list == ImageList::BaseSkin;
    // Of the icon, the sizes a window carries; the desktop's larger ones are installed.
    if (p.list == ImageList::Icon && p.width > kLargestWindowIcon) {
      EXPECT_EQ(preparedPicture(picture), nullptr) << p.file;
      continue;
    }
    windowIcons += p.list == ImageList::Icon;
    const PreparedPicture* s = preparedPicture(picture);
    ASSERT_NE(s, nullptr) << p.file;
    EXPECT_EQ(QSize(s->width, s->height), QSize(p.width, p.height)) << p.file;
    EXPECT_EQ(preparedPicture(picture, 2) != nullptr, skin) << p.file;
    expected += skin ? 2 : 1;
  }
  EXPECT_EQ(preparedPictures().size(), expected);
  EXPECT_EQ(preparedPicture(skinPicture(), 3), nullptr);
  EXPECT_EQ(windowIcons, 6);
}

// The window's icon is made of the prepared pixels, in every size a window carries.
TEST(PreparedPictures, TheWindowIconIsMadeOfThePreparedPixels) {
  const QIcon icon = windowIcon();
  QList<int> sizes;
  for (const QSize& size : icon.availableSizes()) sizes.append(size.width());
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (QList<int>{16, 22, 24, 32, 48, 64}));
  for (const PictureFile& p : kPictures) {
    if (!isWindowIcon(p)) continue;
    SCOPED_TRACE(p.file);
    const PreparedPicture* s = preparedPicture({p.list, p.index});
    ASSERT_NE(s, nullptr);
    const QImage shown = icon.pixmap(QSize(p.width, p.height), 1.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(shown.size(), QSize(p.width, p.height));
    const QImage decoded = picture(p.list, p.index).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown, decoded);
  }
}

// A window's outline is the rule's on its skin at 1x; at 2x, and for any other picture, there is
// none.
TEST(PreparedPictures, TheOutlineIsTheRulesOnThePicture) {
  for (const PreparedPicture& s : preparedPictures()) {
    SCOPED_TRACE(pictureFile(s.list, s.index));
    if (s.scale != 1 || (s.list != ImageList::Skin && s.list != ImageList::BaseSkin)) {
      EXPECT_TRUE(s.outlineRects().empty());
      continue;
    }
    const QImage image = picture(s.list, s.index);
    ASSERT_EQ(image.size(), QSize(s.width, s.height));
    std::optional<Rgb> transparent;
    const std::vector<RectPx> ruled = regionFromPixels(pixelGridOf(image), s.width, s.height, transparent);
    ASSERT_FALSE(ruled.empty());
    const std::vector<RectPx> prepared(s.outlineRects().begin(), s.outlineRects().end());
    EXPECT_EQ(prepared, ruled);
  }
}

TEST(PreparedPictures, ThePixelsAreThePicturesPremultiplied) {
  for (const PreparedPicture& s : preparedPictures()) {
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

TEST(PreparedPictures, TheShellDrawsAPreparedPictureWhereItLiesAndDecodesTheOthers) {
  const PreparedPicture& s = *preparedPicture(skinPicture());
  const QImage& drawn = cachedImage(skinPicture());
  EXPECT_EQ(reinterpret_cast<const void*>(drawn.constBits()), reinterpret_cast<const void*>(s.pixels));
  EXPECT_EQ(drawn.size(), QSize(s.width, s.height));
  EXPECT_EQ(drawn.pixel(0, 0), picture(ImageList::Skin, 1).pixel(0, 0));
  const QImage& twice = cachedImage(skinPicture(), 2);
  EXPECT_EQ(reinterpret_cast<const void*>(twice.constBits()),
            reinterpret_cast<const void*>(preparedPicture(skinPicture(), 2)->pixels));
  EXPECT_EQ(twice.size(), QSize(2 * s.width, 2 * s.height));
  EXPECT_EQ(twice.devicePixelRatio(), 2.0);
  // A picture prepared at 1x is drawn from the table, its drawing at 2x is decoded from its PNG.
  const QImage& slot = cachedImage(slotImage(0, false));
  EXPECT_EQ(reinterpret_cast<const void*>(slot.constBits()),
            reinterpret_cast<const void*>(preparedPicture(slotImage(0, false))->pixels));
  const QImage& slot2x = cachedImage(slotImage(0, false), 2);
  EXPECT_EQ(slot2x.size(), QSize(2 * listSize(ImageList::Link).width, 2 * listSize(ImageList::Link).height));
  EXPECT_EQ(slot2x.pixel(3, 3), picture(ImageList::Link, 1, 2).pixel(3, 3));
}

}  // namespace
}  // namespace perchly

int main(int argc, char** argv) {
  // The icon's pixmaps need a display; offscreen does.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
