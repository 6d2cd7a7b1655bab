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

TEST(Pictures, EveryPictureOfTheManifestIsCompiledInAtItsSize) {
  for (const PictureFile& p : kPictures) {
    QImageReader reader(resource(p.file), "png");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << p.file << ": " << reader.errorString().toStdString();
    EXPECT_EQ(image.width(), p.width) << p.file;
    EXPECT_EQ(image.height(), p.height) << p.file;
  }
}

TEST(Pictures, TheResourceFolderHoldsNothingElse) {
  QStringList expected;
  for (const PictureFile& p : kPictures) expected << QString::fromLatin1(p.file);
  QStringList present = QDir(QString::fromLatin1(kPictureResourcePrefix)).entryList(QDir::Files);
  expected.sort();
  present.sort();
  EXPECT_EQ(present, expected);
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
