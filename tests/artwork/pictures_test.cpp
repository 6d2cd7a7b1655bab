// SPDX-License-Identifier: MIT
// The pictures compiled into the program are the manifest's, each at its size, and the
// lookups find only those.

#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>
#include <QStringList>

#include "art/pictures.h"

namespace perchly {
namespace {

QString resource(const char* file) { return QString::fromLatin1(kPictureResourcePrefix) + file; }

QImage read(const char* file) {
  QImageReader reader(resource(file), "png");
  QImage image = reader.read();
  EXPECT_FALSE(image.isNull()) << file << ": " << reader.errorString().toStdString();
  return image;
}

TEST(Pictures, EveryPictureOfTheManifestIsCompiledInAtItsSizeAndAtTwice) {
  for (const PictureFile& p : kPictures) {
    const QImage image = read(p.file);
    EXPECT_EQ(image.size(), QSize(p.width, p.height)) << p.file;
    // Only the icon is drawn once, a size per picture.
    EXPECT_EQ(p.file2x == nullptr, p.list == ImageList::Icon) << p.file;
    if (!p.file2x) continue;
    EXPECT_EQ(read(p.file2x).size(), QSize(2 * p.width, 2 * p.height)) << p.file2x;
  }
}

// The window's mask is made from the 1x skin; the 2x skin drawn in it must fill it exactly:
// each of its pixels is key colour where the 1x pixel under it is, and only there.
TEST(Pictures, TheSkinsAt2xHaveTheOutlineOfTheSkinsAt1x) {
  for (ImageList list : {ImageList::Skin, ImageList::BaseSkin}) {
    const PictureFile& p = *findPicture(list, 1);
    const QImage one = read(p.file).convertToFormat(QImage::Format_RGB32);
    const QImage two = read(p.file2x).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(two.size(), one.size() * 2) << p.file2x;
    const QRgb key1 = one.pixel(0, 0), key2 = two.pixel(0, 0);
    EXPECT_EQ(key2, key1) << p.file2x;
    int differing = 0;
    for (int y = 0; y < two.height(); ++y)
      for (int x = 0; x < two.width(); ++x)
        if ((two.pixel(x, y) == key2) != (one.pixel(x / 2, y / 2) == key1)) ++differing;
    EXPECT_EQ(differing, 0) << p.file2x << ": pixels whose key colour disagrees with " << p.file;
  }
}

TEST(Pictures, TheResourceFolderHoldsNothingElse) {
  QStringList expected;
  for (const PictureFile& p : kPictures) {
    expected << QString::fromLatin1(p.file);
    if (p.file2x) expected << QString::fromLatin1(p.file2x);
  }
  QStringList present = QDir(QString::fromLatin1(kPictureResourcePrefix)).entryList(QDir::Files);
  expected.sort();
  present.sort();
  EXPECT_EQ(present, expected);
}

TEST(Pictures, TheDrawingAt2xIsFoundBesideEachPictureButTheIcons) {
  EXPECT_STREQ(pictureFile2x(ImageList::Skin, 1), "skin@2x.png");
  EXPECT_STREQ(pictureFile2x(ImageList::LinkMouseover, slotPicture(9)), "linkover_10@2x.png");
  EXPECT_STREQ(pictureFile2x(imageListOf(CursorPicture::Move), pictureIndex(CursorPicture::Move)),
               "cursor_move@2x.png");
  EXPECT_EQ(pictureFile2x(imageListOf(IconPicture::Size16), pictureIndex(IconPicture::Size16)), nullptr);
  EXPECT_EQ(pictureFile2x(ImageList::Button, 0), nullptr);
  EXPECT_EQ(pictureFile2x(ImageList::None, 1), nullptr);
}

TEST(Pictures, LookupsFindListedPicturesOnly) {
  struct Lookup {
    ImageList list;
    int index;
    const char* file;  // nullptr: no such picture
  };
  const Lookup cases[] = {
      {ImageList::Button, 1, "button_1.png"},
      {ImageList::Button, pictureCount(ImageList::Button), "button_12.png"},
      {imageListOf(ButtonPicture::StayOnTopOn), pictureIndex(ButtonPicture::StayOnTopOn), "button_4.png"},
      {ImageList::LinkMouseover, slotPicture(9), "linkover_10.png"},
      {ImageList::Mode, modePicture(8, true), "mode_18.png"},
      {imageListOf(IconPicture::Size256), pictureIndex(IconPicture::Size256), "icon_256.png"},
      {ImageList::Button, 0, nullptr},
      {ImageList::Button, pictureCount(ImageList::Button) + 1, nullptr},
      {ImageList::Link, -1, nullptr},
      {ImageList::None, 1, nullptr},
  };
  for (const Lookup& c : cases) {
    SCOPED_TRACE(testing::Message() << "list " << int(c.list) << ", picture " << c.index);
    const char* file = pictureFile(c.list, c.index);
    if (!c.file) {
      EXPECT_EQ(file, nullptr);
      EXPECT_EQ(pictureSize(c.list, c.index), PictureSize{});
      continue;
    }
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file, c.file);
    EXPECT_NE(pictureSize(c.list, c.index), PictureSize{});
  }
}

}  // namespace
}  // namespace perchly
