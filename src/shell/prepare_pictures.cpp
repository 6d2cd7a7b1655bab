// SPDX-License-Identifier: MIT
// Prepares the pictures when the program is built: writes a C++ file with each picture's pixels
// in the form the shell draws (premultiplied ARGB32), and each window skin's outline by the
// shaping rule, so that the start needs neither to decode a PNG nor to scan one.
//
//   perchly-prepare-pictures <folder of the PNGs> <output .cpp>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "app/shaping.h"
#include "art/pictures.h"
#include "shell/pixel_grid_qt.h"
#include "shell/prepared_pictures.h"

namespace {

using namespace perchly;

// The pictures the windows take their outline from.
constexpr ImageList kSkinLists[] = {ImageList::Skin, ImageList::BaseSkin};

bool isSkin(const PictureFile& p) {
  for (ImageList list : kSkinLists)
    if (p.list == list) return true;
  return false;
}

// Of the icon, the sizes a window carries; the larger ones only the desktop shows.
bool prepared(const PictureFile& p) { return p.list != ImageList::Icon || isWindowIcon(p); }

bool opaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 255) return false;
  return true;
}

// The pixels of every picture go one after the other into one array.
struct Written {
  std::string pixels;     // the array's elements so far
  std::size_t count = 0;  // and their number
  std::string outlines;
  std::string rows;
};

// One picture at a scale, its outline named by its number n.
bool prepare(const PictureFile& p, int scale, const QString& folder, int n, Written& out) {
  const char* name = scale == 1 ? p.file : p.file2x;
  const int width = p.width * scale, height = p.height * scale;
  const QString path = folder + "/" + QString::fromLatin1(name);
  QImageReader reader(path, "png");
  QImage image = reader.read();
  if (image.isNull() || image.width() != width || image.height() != height) {
    std::fprintf(stderr, "%s: not a PNG of %d x %d: %s\n", qPrintable(path), width, height,
                 qPrintable(reader.errorString()));
    return false;
  }
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  char buf[64];
  const std::size_t first = out.count;
  out.pixels += "\n    // " + std::string(name);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      std::snprintf(buf, sizeof buf, "%s0x%08xu,", x % 8 == 0 ? "\n    " : " ", row[x]);
      out.pixels += buf;
    }
  }
  out.count += static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // A window takes its outline from its skin at 1x, in logical pixels.
  std::optional<Rgb> transparent;
  const std::vector<RectPx> rects = scale == 1 && isSkin(p)
                                        ? regionFromPixels(pixelGridOf(image), width, height, transparent)
                                        : std::vector<RectPx>{};
  const std::string outline = rects.empty() ? "nullptr" : "kOutline" + std::to_string(n);
  if (!rects.empty()) {
    out.outlines += "const RectPx " + outline + "[] = {";
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const RectPx& r = rects[i];
      std::snprintf(buf, sizeof buf, "%s{%d, %d, %d, %d},", i % 4 == 0 ? "\n    " : " ", r.left, r.top,
                    r.right, r.bottom);
      out.outlines += buf;
    }
    out.outlines += "\n};\n";
  }
  std::snprintf(buf, sizeof buf, "    {static_cast<ImageList>(%d), %d, %d, %d, %d, %s, ",
                static_cast<int>(p.list), p.index, scale, width, height, opaque(image) ? "true" : "false");
  out.rows += buf;
  out.rows += "kPixels + " + std::to_string(first) + ", " + outline + ", " + std::to_string(rects.size()) +
              "},  // " + name + "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder of the PNGs> <output .cpp>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  std::string out =
      "// Written by perchly-prepare-pictures from the PNGs at build time; do not edit.\n"
      "#include \"shell/prepared_pictures.h\"\n\n"
      "namespace perchly {\nnamespace {\n\n";
  Written written;
  int n = 0;
  for (const PictureFile& p : kPictures) {
    if (!prepared(p)) continue;
    if (!prepare(p, 1, folder, n++, written)) return 1;
    if (isSkin(p) && p.file2x && !prepare(p, 2, folder, n++, written)) return 1;
  }
  out += "const std::uint32_t kPixels[] = {" + written.pixels + "\n};\n\n" + written.outlines;
  out += "\nconst PreparedPicture kSkins[] = {\n" + written.rows + "};\n\n}  // namespace\n\n";
  out +=
      "std::span<const PreparedPicture> preparedPictures() { return kSkins; }\n\n}  // namespace perchly\n";
  QFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(out.data(), static_cast<qint64>(out.size())) != static_cast<qint64>(out.size()) ||
      !file.flush()) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
