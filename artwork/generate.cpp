// SPDX-License-Identifier: MIT
// Draws every picture of Perchly-Blue and writes them as PNG files: exactly the pictures of
// artwork/manifest.txt (through art/pictures.h), each at the manifest's size and, where the
// manifest asks for it, once more at twice that size (<name>@2x.png).
//
//   QT_QPA_PLATFORM=offscreen perchly-artgen <output folder>
//
// The skins (skin.png, base.png) use pure magenta as the transparent key: the
// window mask is every pixel that differs from pixel (0, 0), so the outline is
// decided per pixel here (no blending into the key) and the key colour never
// appears inside. Small glyphs are hand-placed pixel maps; only text and the
// larger emblems are drawn with anti-aliasing, and only onto opaque ground.
//
// Every drawing is in picture pixels; the pass at 2x draws the same design on a grid of
// 2 x 2 device pixels per picture pixel: text, emblems, gradients and the rounded shapes
// inside the pictures are drawn at the finer grid, hand-placed glyphs are doubled with
// Scale2x (which rounds their diagonals), and a window's outline is the 1x outline doubled, so
// that the mask made from the 1x picture fits the 2x picture exactly.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include "art/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace perchly;

// ---------------------------------------------------------------- palette

const QColor kKey(255, 0, 255);
const QColor kOutline(16, 34, 66);    // outer edge of every skin
const QColor kFrame(38, 74, 132);     // flat frame blue (button ground)
const QColor kFrameHi(86, 130, 196);  // bevel light
const QColor kFrameLo(24, 50, 94);    // bevel dark
const QColor kSep(150, 176, 212);     // line between slots
const QColor kPale(236, 243, 252);

QString gOut;
// Device pixels per picture pixel in the pass being drawn: 1, or 2 for the @2x pictures.
int gScale = 1;

// A device pixel's centre in picture pixels: (d + 0.5) / scale - 0.5, exactly d at 1x.
double pictureCoord(int device) { return (device + 0.5) / gScale - 0.5; }

bool isOpaque(const QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) != 255) return false;
  return true;
}

void save(const QImage& img, const QString& name) {
  const QString path = gOut + "/" + name;
  // Opaque pictures are written without alpha, like the 24-bit bitmaps
  // the windows expect; cursors and icons keep theirs.
  const QImage out =
      img.hasAlphaChannel() && !isOpaque(img) ? img : img.convertToFormat(QImage::Format_RGB32);
  if (!out.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

QImage blank(int w, int h, const QColor& fill) {
  QImage img(w * gScale, h * gScale, QImage::Format_ARGB32);
  img.fill(fill);
  return img;
}

QColor mix(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// One device pixel.
void dpx(QImage& img, int x, int y, const QColor& c) {
  if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixelColor(x, y, c);
}

void dblend(QImage& img, int x, int y, const QColor& c, double a) {
  if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
    img.setPixelColor(x, y, mix(img.pixelColor(x, y), c, a));
}

// One picture pixel: a block of gScale x gScale device pixels.
void px(QImage& img, int x, int y, const QColor& c) {
  for (int dy = 0; dy < gScale; ++dy)
    for (int dx = 0; dx < gScale; ++dx) dpx(img, x * gScale + dx, y * gScale + dy, c);
}

// Blend c over the pixel with the given opacity (opaque ground only).
void blendPx(QImage& img, int x, int y, const QColor& c, double a) {
  for (int dy = 0; dy < gScale; ++dy)
    for (int dx = 0; dx < gScale; ++dx) dblend(img, x * gScale + dx, y * gScale + dy, c, a);
}

// Picture pixel (x, y) of `from` copied into `img`.
void copyPx(QImage& img, const QImage& from, int x, int y) {
  for (int dy = 0; dy < gScale; ++dy)
    for (int dx = 0; dx < gScale; ++dx) {
      const int X = x * gScale + dx, Y = y * gScale + dy;
      if (X < from.width() && Y < from.height()) dpx(img, X, Y, from.pixelColor(X, Y));
    }
}

// A painter whose unit is the picture pixel.
void scalePainter(QPainter& p) { p.scale(gScale, gScale); }

void hline(QImage& img, int x0, int x1, int y, const QColor& c) {
  for (int x = x0; x <= x1; ++x) px(img, x, y, c);
}

void vline(QImage& img, int x, int y0, int y1, const QColor& c) {
  for (int y = y0; y <= y1; ++y) px(img, x, y, c);
}

// Vertical gradient over an inclusive rectangle, one colour per device row.
void vgrad(QImage& img, int x0, int y0, int x1, int y1, const QColor& top, const QColor& bottom) {
  for (int dy = y0 * gScale; dy < (y1 + 1) * gScale; ++dy) {
    const double t = (y1 == y0) ? 0.0 : std::clamp((pictureCoord(dy) - y0) / double(y1 - y0), 0.0, 1.0);
    const QColor c = mix(top, bottom, t);
    for (int dx = x0 * gScale; dx < (x1 + 1) * gScale; ++dx) dpx(img, dx, dy, c);
  }
}

// ---------------------------------------------------------------- shapes

// Per-pixel rounded rectangle (inclusive bounds). Radii: tl, tr, bl, br.
struct RoundRect {
  int x0, y0, x1, y1;
  int tl, tr, bl, br;

  bool contains(int x, int y) const {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    auto corner = [&](int r, int cx, int cy, bool left, bool top) {
      if (r <= 0) return true;
      const bool inX = left ? (x < cx) : (x > cx);
      const bool inY = top ? (y < cy) : (y > cy);
      if (!inX || !inY) return true;
      const double dx = x - cx, dy = y - cy;
      return dx * dx + dy * dy <= (r - 0.5) * (r - 0.5) + 0.6;
    };
    return corner(tl, x0 + tl, y0 + tl, true, true) && corner(tr, x1 - tr, y0 + tr, false, true) &&
           corner(bl, x0 + bl, y1 - bl, true, false) && corner(br, x1 - br, y1 - br, false, false);
  }

  // The same rectangle on a grid of s x s device pixels per pixel.
  RoundRect scaled(int s) const {
    return {x0 * s, y0 * s, (x1 + 1) * s - 1, (y1 + 1) * s - 1, tl * s, tr * s, bl * s, br * s};
  }
};

// Fills a rounded rectangle on the device grid: its rim, one picture pixel wide, in `rim`
// (when given), the rest in fill(y), y being the device row's centre in picture pixels.
void fillRound(QImage& img, const RoundRect& r, const std::optional<QColor>& rim,
               const std::function<QColor(double)>& fill) {
  const RoundRect d = r.scaled(gScale);
  for (int y = d.y0; y <= d.y1; ++y)
    for (int x = d.x0; x <= d.x1; ++x) {
      if (!d.contains(x, y)) continue;
      bool rimPx = false;
      for (int k = 1; k <= gScale && !rimPx; ++k)
        rimPx =
            !d.contains(x - k, y) || !d.contains(x + k, y) || !d.contains(x, y - k) || !d.contains(x, y + k);
      dpx(img, x, y, rim && rimPx ? *rim : fill(pictureCoord(y)));
    }
}

using Mask = std::vector<std::vector<bool>>;

Mask makeMask(int w, int h, const std::function<bool(int, int)>& inside) {
  Mask m(static_cast<size_t>(h), std::vector<bool>(static_cast<size_t>(w)));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m[size_t(y)][size_t(x)] = inside(x, y);
  return m;
}

bool in(const Mask& m, int x, int y) {
  if (y < 0 || x < 0 || y >= int(m.size()) || x >= int(m[0].size())) return false;
  return m[size_t(y)][size_t(x)];
}

// Key colour outside, a dark rim on the outline and a light/dark bevel just
// inside it. An open side (top or bottom) gets no rim on its outermost row:
// the neighbour window continues the shape there.
enum Open { kClosed = 0, kOpenTop = 1, kOpenBottom = 2 };

void applyMask(QImage& img, const Mask& m, int open) {
  const int w = img.width() / gScale, h = img.height() / gScale;
  int firstRow = h, lastRow = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (in(m, x, y)) {
        firstRow = std::min(firstRow, y);
        lastRow = std::max(lastRow, y);
      }
  auto edge = [&](int x, int y) {
    if (!in(m, x, y)) return false;
    const bool topOpen = (open & kOpenTop) && y == firstRow;
    const bool bottomOpen = (open & kOpenBottom) && y == lastRow;
    return !in(m, x - 1, y) || !in(m, x + 1, y) || (!topOpen && !in(m, x, y - 1)) ||
           (!bottomOpen && !in(m, x, y + 1));
  };
  QImage out = img.copy();
  // Each device pixel of picture pixel (x, y) that is frame ground becomes c.
  auto onFrame = [&](int x, int y, const QColor& c) {
    for (int dy = 0; dy < gScale; ++dy)
      for (int dx = 0; dx < gScale; ++dx)
        if (img.pixelColor(x * gScale + dx, y * gScale + dy) == kFrame)
          dpx(out, x * gScale + dx, y * gScale + dy, c);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!in(m, x, y)) {
        px(out, x, y, kKey);
        continue;
      }
      if (edge(x, y)) {
        px(out, x, y, kOutline);
        continue;
      }
      // One pixel inside the rim: light from the top-left, dark at the
      // bottom-right, on the frame only (insets draw their own bevel).
      const bool nearTopLeft = edge(x - 1, y) || edge(x, y - 1);
      const bool nearBottomRight = edge(x + 1, y) || edge(x, y + 1);
      if (nearTopLeft && !nearBottomRight)
        onFrame(x, y, kFrameHi);
      else if (nearBottomRight && !nearTopLeft)
        onFrame(x, y, kFrameLo);
    }
  }
  // The key must not appear inside; nudge any accidental hit.
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      if (in(m, x / gScale, y / gScale) && out.pixelColor(x, y) == kKey)
        out.setPixelColor(x, y, QColor(254, 0, 254));
  img = out;
}

// ---------------------------------------------------------------- pixel maps

using Sprite = std::vector<std::string>;
using Palette = std::map<char, QColor>;

int spriteW(const Sprite& s) {
  size_t w = 0;
  for (const auto& r : s) w = std::max(w, r.size());
  return int(w);
}

int spriteH(const Sprite& s) { return int(s.size()); }

char cell(const Sprite& s, int r, int c) {
  if (r < 0 || r >= spriteH(s) || c < 0 || c >= int(s[size_t(r)].size())) return '.';
  const char ch = s[size_t(r)][size_t(c)];
  return ch == ' ' ? '.' : ch;
}

// Scale2x (EPX): each cell becomes 2 x 2, and a corner takes its two neighbours' colour where
// they agree, so diagonals come out as diagonals instead of stairs of blocks.
Sprite scale2x(const Sprite& s) {
  Sprite out(size_t(2 * spriteH(s)), std::string(size_t(2 * spriteW(s)), '.'));
  for (int r = 0; r < spriteH(s); ++r)
    for (int c = 0; c < spriteW(s); ++c) {
      const char p = cell(s, r, c), a = cell(s, r - 1, c), b = cell(s, r, c + 1), l = cell(s, r, c - 1),
                 d = cell(s, r + 1, c);
      out[size_t(2 * r)][size_t(2 * c)] = (l == a && l != d && a != b) ? a : p;
      out[size_t(2 * r)][size_t(2 * c + 1)] = (a == b && a != l && b != d) ? b : p;
      out[size_t(2 * r + 1)][size_t(2 * c)] = (d == l && d != b && l != a) ? l : p;
      out[size_t(2 * r + 1)][size_t(2 * c + 1)] = (b == d && b != a && d != l) ? d : p;
    }
  return out;
}

// The sprite on the device grid of this pass.
Sprite atScale(const Sprite& s) { return gScale == 2 ? scale2x(s) : s; }

// '.' and ' ' are transparent; other characters are looked up in the palette.
void stamp(QImage& img, int x, int y, const Sprite& sprite, const Palette& pal) {
  const Sprite s = atScale(sprite);
  for (int r = 0; r < spriteH(s); ++r)
    for (int c = 0; c < int(s[size_t(r)].size()); ++c) {
      const auto it = pal.find(s[size_t(r)][size_t(c)]);
      if (it != pal.end()) dpx(img, x * gScale + c, y * gScale + r, it->second);
    }
}

// A single-colour glyph with a soft light "engraving" one pixel below it.
void stampEngraved(QImage& img, int x, int y, const Sprite& sprite, const QColor& ink, const QColor& shine,
                   double shineAlpha) {
  const Sprite s = atScale(sprite);
  for (int r = 0; r < spriteH(s); ++r)
    for (int c = 0; c < int(s[size_t(r)].size()); ++c) {
      if (cell(s, r, c) == '.') continue;
      for (int d = 1; d <= gScale && cell(s, r + d, c) == '.'; ++d)
        dblend(img, x * gScale + c, y * gScale + r + d, shine, shineAlpha);
    }
  Palette pal{{'X', ink}};
  stamp(img, x, y, sprite, pal);
}

// ---------------------------------------------------------------- text

QFont font(double pixelSize, bool bold) {
  QFont f("Liberation Sans");
  f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// Draws text centred in rect (x/y inclusive-exclusive like QRect), baseline
// snapped to whole pixels so stems stay sharp.
void text(QImage& img, const QRectF& box, const QString& s, const QFont& pictureFont, const QColor& c,
          Qt::Alignment align = Qt::AlignCenter) {
  // Laid out in device pixels, so the type is hinted and snapped at the finer grid too.
  QFont f = pictureFont;
  f.setPixelSize(pictureFont.pixelSize() * gScale);
  const QRectF r(box.left() * gScale, box.top() * gScale, box.width() * gScale, box.height() * gScale);
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setFont(f);
  p.setPen(c);
  const QFontMetricsF fm(f);
  const QRectF tight = fm.tightBoundingRect(s);
  double x;
  if (align & Qt::AlignLeft)
    x = r.left() - tight.left();
  else if (align & Qt::AlignRight)
    x = r.right() - tight.right();
  else
    x = r.left() + (r.width() - tight.width()) / 2.0 - tight.left();
  const double y = r.top() + (r.height() - tight.height()) / 2.0 - tight.top();
  p.drawText(QPointF(std::round(x), std::round(y)), s);
}

// ---------------------------------------------------------------- emblem

// The bluebird on its perch, drawn into a square of side `size` at (x, y).
void drawBird(QPainter& p, double x, double y, double size, bool onDark) {
  p.save();
  p.translate(x, y);
  p.scale(size / 32.0, size / 32.0);
  p.setRenderHint(QPainter::Antialiasing, true);

  const QColor back = onDark ? QColor(150, 200, 255) : QColor(44, 104, 196);
  const QColor backDeep = onDark ? QColor(98, 160, 236) : QColor(24, 66, 140);
  const QColor belly = onDark ? QColor(236, 244, 255) : QColor(168, 208, 248);
  const QColor branch = onDark ? QColor(214, 226, 244) : QColor(20, 42, 80);

  // perch
  p.setPen(Qt::NoPen);
  p.setBrush(branch);
  p.drawRoundedRect(QRectF(3, 25.5, 28, 3), 1.5, 1.5);
  // tail
  QPainterPath tail;
  tail.moveTo(11, 19);
  tail.lineTo(1.5, 27);
  tail.lineTo(6.5, 28);
  tail.lineTo(14.5, 22.5);
  tail.closeSubpath();
  p.setBrush(backDeep);
  p.drawPath(tail);
  // body
  QPainterPath body;
  body.moveTo(9, 18);
  body.cubicTo(10, 10, 17, 8, 21, 9);
  body.cubicTo(27, 11, 27, 20, 22, 23.5);
  body.cubicTo(18, 26, 12, 25, 9, 18);
  p.setBrush(back);
  p.drawPath(body);
  // breast
  QPainterPath breast;
  breast.moveTo(24.5, 13);
  breast.cubicTo(27, 17, 25, 22.5, 20.5, 24.5);
  breast.cubicTo(18, 24, 19.5, 17, 24.5, 13);
  p.setBrush(belly);
  p.drawPath(breast);
  // wing
  QPainterPath wing;
  wing.moveTo(11, 17);
  wing.cubicTo(13, 12, 18, 12, 20, 15);
  wing.cubicTo(19, 19, 15, 21, 11, 17);
  p.setBrush(backDeep);
  p.drawPath(wing);
  // head
  p.setBrush(back);
  p.drawEllipse(QPointF(22.5, 9.5), 5.5, 5.5);
  // beak
  QPainterPath beak;
  beak.moveTo(27, 8);
  beak.lineTo(31, 10);
  beak.lineTo(27, 11.5);
  beak.closeSubpath();
  p.setBrush(QColor(255, 176, 48));
  p.drawPath(beak);
  // eye
  p.setBrush(QColor(255, 255, 255));
  p.drawEllipse(QPointF(24, 8.5), 1.7, 1.7);
  p.setBrush(QColor(12, 24, 48));
  p.drawEllipse(QPointF(24.4, 8.5), 0.95, 0.95);
  // feet
  p.setBrush(branch);
  p.drawRect(QRectF(16, 23.5, 1.4, 2.5));
  p.drawRect(QRectF(19.5, 23.5, 1.4, 2.5));
  p.restore();
}

// Hand-placed 16 x 16 bird for the small icon and small spots.
const Sprite kBird16 = {
    "................",  "...........bbb..", "..........bbbbb.", "..........bwkbbo",
    ".........bbbbbboo", "......bbbbbbbbp.", "....bbbbddbbbpp.", "...bbbddddbbppp.",
    "...bbddddbbpppp.",  "..dbbbdddbbppp..", ".ddbbbbbbbpppp..", "ddd..bbbbbbpp...",
    "dd.....bbbb.....",  ".........n.n....", "..nnnnnnnnnnnnn.", "................",
};

Palette bird16Palette() {
  return {{'b', QColor(44, 104, 196)},  {'d', QColor(24, 66, 140)}, {'p', QColor(168, 208, 248)},
          {'w', QColor(255, 255, 255)}, {'k', QColor(12, 24, 48)},  {'o', QColor(255, 176, 48)},
          {'n', QColor(20, 42, 80)}};
}

// ---------------------------------------------------------------- glyphs

const Sprite kHeart = {
    ".XX...XX.", "XXXX.XXXX", "XXXXXXXXX", "XXXXXXXXX", ".XXXXXXX.", "..XXXXX..", "...XXX...", "....X....",
};
const Sprite kStar = {
    "....X....", "...XXX...", "...XXX...", "XXXXXXXXX", ".XXXXXXX.",
    "..XXXXX..", "..XXXXX..", ".XXX.XXX.", ".XX...XX.",
};
const Sprite kBolt = {
    ".....XXX", "....XXX.", "...XXX..", "..XXXXXX", ".XXXXXX.",
    "....XXX.", "...XXX..", "..XXX...", "..XX....", ".X......",
};
const Sprite kBang = {
    "XX", "XX", "XX", "XX", "XX", "XX", "..", "XX", "XX",
};
const Sprite kDot = {
    ".XXXX.", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", ".XXXX.",
};
const Sprite kCross = {
    "...XX...", "...XX...", "...XX...", "XXXXXXXX", "XXXXXXXX", "...XX...", "...XX...", "...XX...",
};
const Sprite kFlame = {
    "...X....", "...XX...", "..XXX...", "..XXXX.X", ".XXXXXXX", ".XXX.XXX",
    "XXX...XX", "XXX..XXX", "XXX.XXXX", ".XXXXXX.", "..XXXX..",
};
const Sprite kChevrons = {
    "XX....XX", ".XX..XX.", "..XXXX..", "...XX...", "XX....XX", ".XX..XX.", "..XXXX..", "...XX...",
};
const Sprite kTriangle = {
    "....X....", "...XXX...", "...XXX...", "..XXXXX..", "..XXXXX..", ".XXXXXXX.", ".XXXXXXX.", "XXXXXXXXX",
};

const Sprite kPointer = {
    "X.....", "XX....", "XXX...", "XXXX..", "XXXXX.", "XXXXXX", "XX.X..", "X..XX.",
};
const Sprite kPin = {
    ".XXXXX.", "..XXX..", "..XXX..", ".XXXXX.", "XXXXXXX", "...X...", "...X...", "...X...",
};
const Sprite kCloseX = {
    "XX...XX", "XXX.XXX", ".XXXXX.", "..XXX..", ".XXXXX.", "XXX.XXX", "XX...XX",
};
const Sprite kClock = {
    "..XXX..", ".X.X.X.", "X..X..X", "X..XX.X", "X.....X", ".X...X.", "..XXX..",
};
const Sprite kSpeaker = {
    "...X...", "..XX.X.", "XXXX..X", "XXXX..X", "XXXX..X", "..XX.X.", "...X...",
};
const Sprite kDownload = {
    "..XXX..", "..XXX..", "XXXXXXX", ".XXXXX.", "..XXX..", "...X...", ".......", "XXXXXXX",
};

// ---------------------------------------------------------------- slots

constexpr int kSlotW = 166, kSlotH = 21;
constexpr int kLampX = 153, kLampY = 1, kLampW = 12, kLampH = 13;

// The program prints the label (Liberation Sans bold, RGB(32, 57, 97) on the
// normal slot, RGB(208, 209, 212) on the highlighted bar) at x 17..153, y 4..16,
// so that stretch stays an even gradient.
QImage slotImage(int digit, bool over) {
  QImage img = blank(kSlotW, kSlotH, kPale);
  // Rows 0 and 20 are shared with the neighbour slot: the same line in both
  // looks, so the overlap is seamless whichever slot is drawn last.
  hline(img, 0, kSlotW - 1, 0, kSep);
  hline(img, 0, kSlotW - 1, kSlotH - 1, kSep);
  if (!over) {
    vgrad(img, 0, 1, kSlotW - 1, kSlotH - 2, QColor(246, 250, 255), QColor(222, 233, 248));
    hline(img, 0, kSlotW - 1, 1, QColor(255, 255, 255));
  } else {
    vgrad(img, 0, 1, kSlotW - 1, kSlotH - 2, QColor(62, 104, 168), QColor(34, 66, 120));
    hline(img, 0, kSlotW - 1, 1, QColor(92, 134, 196));
    hline(img, 0, kSlotW - 1, kSlotH - 2, QColor(28, 54, 100));
  }
  // Keypad badge at the left.
  const RoundRect badge{2, 4, 13, 16, 3, 3, 3, 3};
  const QColor bTop = over ? QColor(232, 240, 252) : QColor(64, 110, 180);
  const QColor bBot = over ? QColor(196, 214, 240) : QColor(36, 72, 132);
  const QColor bRim = over ? QColor(18, 38, 74) : QColor(28, 56, 104);
  fillRound(img, badge, std::nullopt,
            [&](double y) { return mix(bTop, bBot, (y - badge.y0) / double(badge.y1 - badge.y0)); });
  if (!over)  // a soft light lip under the badge sets it into the slot
    for (int x = badge.x0 + 2; x <= badge.x1 - 2; ++x)
      blendPx(img, x, badge.y1 + 1, QColor(255, 255, 255), 0.7);
  else
    for (int x = badge.x0 + 2; x <= badge.x1 - 2; ++x) blendPx(img, x, badge.y1 + 1, bRim, 0.5);
  const QColor digitInk = over ? QColor(24, 52, 98) : QColor(255, 255, 255);
  text(img, QRectF(badge.x0, badge.y0, 12, 13), QString::number(digit), font(10, true), digitInk);
  return img;
}

// The ground under a lamp: exactly the slot picture at that spot.
QImage lampGround(bool over) {
  return slotImage(1, over).copy(kLampX * gScale, kLampY * gScale, kLampW * gScale, kLampH * gScale);
}

QImage lamp(bool lit, bool over) {
  QImage img = lampGround(over);
  const Sprite led = {
      "..ooo..", ".oaaao.", "oabhbao", "oabbbao", "oabbbao", ".oaaao.", "..ooo..",
  };
  const int lx = 2, ly = 5;  // inside the 11 x 12 visible box, on the slot's centre line
  Palette pal;
  if (!lit) {
    if (over)
      pal = {{'o', QColor(18, 36, 70)},
             {'a', QColor(58, 78, 112)},
             {'b', QColor(78, 98, 132)},
             {'h', QColor(128, 148, 180)}};
    else
      pal = {{'o', QColor(112, 132, 164)},
             {'a', QColor(168, 182, 204)},
             {'b', QColor(190, 202, 220)},
             {'h', QColor(238, 244, 252)}};
  } else {
    pal = {{'o', QColor(16, 76, 160)},
           {'a', QColor(48, 150, 250)},
           {'b', QColor(128, 206, 255)},
           {'h', QColor(246, 252, 255)}};
    // halo around the lit lamp
    const QColor glow = QColor(110, 190, 255);
    for (int y = 0; y < kLampH * gScale; ++y)
      for (int x = 0; x < kLampW * gScale; ++x) {
        const double d = std::hypot(pictureCoord(x) - (lx + 3), pictureCoord(y) - (ly + 3));
        if (d > 3.2 && d < 5.2)
          dblend(img, x, y, glow, over ? 0.35 * (5.2 - d) / 2.0 : 0.30 * (5.2 - d) / 2.0);
      }
  }
  stamp(img, lx, ly, led, pal);
  if (!lit)  // the light catches the lower rim of the socket
    for (int x = lx + 2; x <= lx + 4; ++x)
      blendPx(img, x, ly + 7, over ? QColor(110, 140, 190) : QColor(255, 255, 255), 0.6);
  return img;
}

// ---------------------------------------------------------------- option buttons

enum class Face { Off, On, Exit, ExitPressed, Spare };

// 12 x 13 picture; the button box shows 11 x 12 of it, so the key face is
// 11 x 12 and the last column and row are frame ground.
QImage optionButton(const Sprite* glyph, Face face) {
  QImage img = blank(12, 13, kFrame);
  const RoundRect key{0, 0, 10, 11, 2, 2, 2, 2};
  QColor top, bot, rim, ink, hi;
  bool sunk = false;
  switch (face) {
    case Face::Off:
      top = QColor(206, 212, 222);
      bot = QColor(156, 164, 178);
      rim = QColor(18, 34, 62);
      ink = QColor(92, 102, 120);
      hi = QColor(236, 240, 246);
      break;
    case Face::On:
      top = QColor(150, 214, 255);
      bot = QColor(40, 128, 236);
      rim = QColor(12, 40, 92);
      ink = QColor(255, 255, 255);
      hi = QColor(210, 240, 255);
      break;
    case Face::Exit:
      top = QColor(96, 136, 198);
      bot = QColor(44, 78, 138);
      rim = QColor(12, 28, 58);
      ink = QColor(236, 242, 252);
      hi = QColor(140, 176, 226);
      break;
    case Face::ExitPressed:
      top = QColor(26, 48, 90);
      bot = QColor(54, 90, 152);
      rim = QColor(8, 20, 44);
      ink = QColor(176, 200, 236);
      hi = QColor(18, 34, 66);
      sunk = true;
      break;
    case Face::Spare:
      top = QColor(120, 140, 170);
      bot = QColor(92, 110, 140);
      rim = QColor(18, 34, 62);
      ink = QColor(70, 86, 112);
      hi = QColor(150, 166, 190);
      break;
  }
  fillRound(img, key, rim, [&](double y) { return mix(top, bot, (y - 1) / 9.0); });
  hline(img, 2, 8, 1, hi);  // top lip (or inner shadow when pressed)
  if (sunk) vline(img, 1, 2, 9, hi);
  if (glyph) {
    const int gw = spriteW(*glyph), gh = spriteH(*glyph);
    const int gx = (11 - gw) / 2 + (sunk ? 1 : 0);
    const int gy = (12 - gh) / 2 + (sunk ? 1 : 0);
    const bool lightInk = ink.lightness() > 160;
    stampEngraved(img, gx, gy, *glyph, ink, lightInk ? QColor(10, 30, 80) : QColor(255, 255, 255),
                  lightInk ? 0.35 : 0.45);
  }
  return img;
}

// ---------------------------------------------------------------- update button

QImage updateButton(bool lit) {
  QImage img = blank(17, 18, kFrame);
  {
    QPainter p(&img);
    scalePainter(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF disc(1.0, 1.5, 15.0, 15.0);
    if (lit) {
      QRadialGradient halo(disc.center(), 9.0);
      halo.setColorAt(0.70, QColor(140, 210, 255, 160));
      halo.setColorAt(1.0, QColor(140, 210, 255, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(halo);
      p.drawEllipse(disc.center(), 9.0, 9.0);
    }
    p.setPen(QPen(lit ? QColor(30, 96, 190) : QColor(10, 24, 50), 1.0));
    QLinearGradient g(disc.topLeft(), disc.bottomLeft());
    if (lit) {
      g.setColorAt(0, QColor(250, 254, 255));
      g.setColorAt(1, QColor(160, 214, 255));
    } else {
      g.setColorAt(0, QColor(46, 82, 140));
      g.setColorAt(1, QColor(20, 42, 84));
    }
    p.setBrush(g);
    p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    // glassy cap
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? QColor(255, 255, 255, 170) : QColor(130, 170, 230, 70));
    p.drawEllipse(QRectF(4.5, 3.0, 8.0, 4.0));
  }
  const int gx = (17 - spriteW(kDownload)) / 2;
  const int gy = 5;
  stamp(img, gx, gy, kDownload, {{'X', lit ? QColor(18, 70, 160) : QColor(104, 136, 186)}});
  return img;
}

// ---------------------------------------------------------------- mode buttons

QImage modeButton(const Sprite& icon, bool pressed) {
  // Corners and any unused ground are the flat frame colour under the row.
  QImage img = blank(16, 16, kFrame);
  const RoundRect key{0, 0, 15, 15, 3, 3, 3, 3};
  const QColor rim(14, 30, 60);
  fillRound(img, key, rim, [&](double y) {
    const double t = (y - 1) / 13.0;
    return pressed ? mix(QColor(124, 154, 200), QColor(170, 194, 228), t)
                   : mix(QColor(240, 246, 255), QColor(176, 200, 236), t);
  });
  if (!pressed) {
    hline(img, 3, 12, 1, QColor(255, 255, 255));
    vline(img, 1, 3, 12, QColor(255, 255, 255));
    hline(img, 3, 12, 14, QColor(132, 160, 204));
    vline(img, 14, 3, 12, QColor(150, 176, 214));
  } else {
    hline(img, 3, 12, 1, QColor(80, 104, 146));
    vline(img, 1, 3, 12, QColor(92, 118, 160));
    hline(img, 2, 13, 2, QColor(104, 132, 178));
  }
  const int gw = spriteW(icon), gh = spriteH(icon);
  const int off = pressed ? 1 : 0;
  const int gx = (16 - gw) / 2 + off;
  const int gy = (16 - gh) / 2 + off;
  const QColor ink = pressed ? QColor(20, 46, 96) : QColor(30, 74, 150);
  stampEngraved(img, gx, gy, icon, ink, QColor(255, 255, 255), pressed ? 0.35 : 0.75);
  return img;
}

// ---------------------------------------------------------------- skin

constexpr int kSkinW = 207, kSkinH = 302;
constexpr int kBodyX = 8;  // left edge of the panel below the top bar
constexpr int kBarH = 80;  // top bar rows 0..79

bool skinInside(int x, int y) {
  if (y > 300) return false;
  // Top bar with the grip ear at its left; right edge flush with the screen.
  const RoundRect bar{0, 0, kSkinW - 1, kBarH - 1, 7, 3, 7, 0};
  if (bar.contains(x, y)) return true;
  // The panel under it, narrower on the left; a small fillet joins the two.
  if (y >= kBarH && x >= kBodyX && x < kSkinW) return true;
  if (y >= kBarH && y < kBarH + 4 && x >= kBodyX - 4 && x < kBodyX) {
    const double dx = x - (kBodyX - 4) + 0.5, dy = y - (kBarH + 4) + 0.5;
    return dx * dx + dy * dy >= 16.0;
  }
  return false;
}

void bevelInset(QImage& img, int x0, int y0, int x1, int y1) {
  // sunken: dark top-left, light bottom-right, one pixel outside the box
  hline(img, x0 - 1, x1, y0 - 1, kFrameLo);
  vline(img, x0 - 1, y0 - 1, y1, kFrameLo);
  hline(img, x0 - 1, x1 + 1, y1 + 1, kFrameHi);
  vline(img, x1 + 1, y0 - 1, y1 + 1, kFrameHi);
}

QImage skin() {
  QImage img = blank(kSkinW, kSkinH, kFrame);

  // Grip ear (x 0..11): the six columns at the left are all the docked tab
  // shows, so they get a glossy rounded handle with knurled dots.
  vgrad(img, 0, 0, 11, kBarH - 1, QColor(84, 136, 210), QColor(40, 80, 146));
  for (int y = 0; y < kBarH; ++y) {
    blendPx(img, 2, y, QColor(255, 255, 255), 0.35);
    blendPx(img, 3, y, QColor(255, 255, 255), 0.18);
  }
  vline(img, 11, 0, kBarH - 1, kFrameLo);
  vline(img, 12, 0, kBarH - 1, kFrameHi);
  for (int i = 0; i < 9; ++i) {
    const int y = 24 + 4 * i;
    px(img, 3, y, QColor(20, 44, 86));
    px(img, 4, y, QColor(20, 44, 86));
    px(img, 3, y + 1, QColor(170, 206, 250));
    px(img, 4, y + 1, QColor(170, 206, 250));
    px(img, 8, y + 2, QColor(20, 44, 86));
    px(img, 8, y + 3, QColor(120, 166, 228));
  }

  // Menu row: Products, Search, Help in pale type on the frame.
  const QFont menu = font(11, true);
  const QColor menuInk(232, 240, 252);
  text(img, QRectF(17, 4, 55, 14), "Products", menu, menuInk);
  text(img, QRectF(89, 4, 42, 14), "Search", menu, menuInk);
  text(img, QRectF(143, 5, 32, 14), "Help", menu, menuInk);
  for (int x : {80, 137}) {  // small separators between the words
    px(img, x, 10, kFrameHi);
    px(img, x + 1, 10, kFrameHi);
    px(img, x, 11, kFrameLo);
    px(img, x + 1, 11, kFrameLo);
  }

  // Logo plaque: a pale inset carrying the emblem, wordmark and address.
  const int px0 = 16, py0 = 22, px1 = 172, py1 = 76;
  const RoundRect plaque{px0, py0, px1, py1, 4, 4, 4, 4};
  fillRound(img, plaque, QColor(18, 40, 78), [&](double y) {
    return mix(QColor(248, 251, 255), QColor(208, 224, 246), (y - py0) / double(py1 - py0));
  });
  hline(img, px0 + 4, px1 - 4, py1 + 1, kFrameHi);
  hline(img, px0 + 3, px1 - 3, py0 + 1, QColor(255, 255, 255));
  {
    // emblem + wordmark inside (32,24) 135x29
    QPainter p(&img);
    scalePainter(p);
    drawBird(p, 31, 23, 30, false);
  }
  {
    const double s = gScale;
    QFont word = font(27 * s, true);
    word.setLetterSpacing(QFont::AbsoluteSpacing, -0.5 * s);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(word);
    QLinearGradient g(QPointF(0, 27 * s), QPointF(0, 50 * s));
    g.setColorAt(0.0, QColor(58, 124, 214));
    g.setColorAt(0.55, QColor(30, 78, 156));
    g.setColorAt(1.0, QColor(18, 46, 98));
    p.setPen(QPen(QBrush(g), s));
    const QFontMetricsF fm(word);
    const QRectF tight = fm.tightBoundingRect("Perchly");
    const QRectF box(64 * s, 24 * s, 103 * s, 29 * s);
    p.drawText(QPointF(std::round(box.left() + (box.width() - tight.width()) / 2.0 - tight.left()),
                       std::round(box.top() + (box.height() - tight.height()) / 2.0 - tight.top())),
               "Perchly");
  }
  hline(img, 44, 146, 56, QColor(170, 196, 230));  // rule between logo and address
  text(img, QRectF(42, 59, 105, 14), "perchly-blue.org", font(11, true), QColor(44, 96, 176));

  // Drag handle (x 176..206): flat frame under the buttons, grip ridges
  // in between.
  vline(img, 175, 2, 78, kFrameLo);
  vline(img, 176, 2, 78, kFrameHi);
  for (int i = 0; i < 7; ++i) {
    const int y = 24 + 4 * i;
    hline(img, 181, 201, y, kFrameLo);
    hline(img, 181, 201, y + 1, kFrameHi);
  }

  // Panel: mode row on the frame, then the sunken slot list.
  hline(img, kBodyX + 1, kSkinW - 2, kBarH, kFrameLo);
  hline(img, 13, kSkinW - 2, kBarH - 1, kFrameLo);
  hline(img, kBodyX + 1, kSkinW - 2, kBarH + 1, kFrameHi);
  // slot list well (the slots cover x 12..177, y 100..300)
  vgrad(img, 12, 99, 177, 300, QColor(226, 236, 250), QColor(214, 228, 246));
  hline(img, 11, 178, 99, QColor(18, 38, 74));
  vline(img, 11, 99, 300, QColor(18, 38, 74));
  vline(img, 178, 99, 300, kFrameHi);
  for (int i = 0; i <= 10; ++i) hline(img, 12, 177, 100 + 20 * i, kSep);

  // Right rail: a dark channel with the product name running down it.
  const int rx0 = 183, rx1 = 201, ry0 = 86, ry1 = 296;
  vgrad(img, rx0, ry0, rx1, ry1, QColor(26, 52, 98), QColor(22, 44, 84));
  bevelInset(img, rx0, ry0, rx1, ry1);
  {
    // the name reads bottom-up, as on a book spine
    const double s = gScale;
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont rail = font(11 * s, true);
    rail.setLetterSpacing(QFont::AbsoluteSpacing, 2.0 * s);
    p.setFont(rail);
    p.setPen(QColor(110, 150, 210));
    const QString name = "PERCHLY \u00b7 BLUE";
    const QFontMetricsF fm(rail);
    const QRectF tight = fm.tightBoundingRect(name);
    p.translate(rx0 * s, (ry1 + 1) * s);
    p.rotate(-90.0);
    // rotated frame: x runs up the rail, y runs right across it
    const double len = (ry1 - ry0 + 1) * s, across = (rx1 - rx0 + 1) * s;
    p.drawText(QPointF(std::round((len - tight.width()) / 2.0 - tight.left()),
                       std::round((across - tight.height()) / 2.0 - tight.top())),
               name);
  }

  const Mask m = makeMask(kSkinW, kSkinH, skinInside);
  applyMask(img, m, kOpenBottom);
  return img;
}

// ---------------------------------------------------------------- base bar

QImage base() {
  constexpr int w = 207, h = 34;
  QImage img = blank(w, h, kFrame);
  // Continue the slot column and the rail of the tab above.
  vline(img, 11, 0, 2, QColor(18, 38, 74));
  vline(img, 178, 0, 2, kFrameHi);
  hline(img, 11, 178, 0, QColor(18, 38, 74));

  // Click bar under the slots (13..177, 3..29): a raised pill.
  const RoundRect pill{14, 4, 176, 28, 6, 6, 6, 6};
  fillRound(img, pill, QColor(16, 34, 66), [&](double y) {
    return mix(QColor(90, 140, 212), QColor(42, 82, 148), (y - pill.y0) / double(pill.y1 - pill.y0));
  });
  hline(img, pill.x0 + 4, pill.x1 - 4, pill.y0 + 1, QColor(150, 192, 244));
  hline(img, pill.x0 + 5, pill.x1 - 5, pill.y1 + 1, kFrameHi);
  // grip ridges either side of the emblem
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 5; ++i) {
      const int x = (side == 0 ? 44 : 121) + 5 * i;
      vline(img, x, 11, 21, QColor(28, 58, 108));
      vline(img, x + 1, 11, 21, QColor(128, 172, 234));
    }
  // Emblem in a light medallion at (83,6) 22x20.
  {
    QPainter p(&img);
    scalePainter(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(16, 34, 66), 1.0));
    QLinearGradient g(QPointF(0, 5), QPointF(0, 27));
    g.setColorAt(0, QColor(250, 252, 255));
    g.setColorAt(1, QColor(198, 218, 246));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(83.5, 5.5, 22.0, 21.0), 6.0, 6.0);
    drawBird(p, 85.5, 6.5, 19, false);
  }

  // A foot under the tab's grip, so the docked strip ends in the bar's own cap.
  // Its top-left corner stays key colour: the window takes its key from pixel (0, 0).
  const RoundRect foot{0, 0, 11, 22, 3, 0, 6, 0};
  vgrad(img, 0, 0, 10, 22, QColor(64, 112, 184), QColor(36, 72, 134));
  for (int y = 0; y <= 22; ++y) {
    blendPx(img, 2, y, QColor(255, 255, 255), 0.35);
    blendPx(img, 3, y, QColor(255, 255, 255), 0.18);
  }
  vline(img, 11, 0, 2, QColor(18, 38, 74));
  const RoundRect outline{kBodyX, 0, w - 1, h - 2, 0, 0, 8, 0};
  const Mask m = makeMask(w, h, [&](int x, int y) { return outline.contains(x, y) || foot.contains(x, y); });
  // The top row joins the tab: no rim there.
  applyMask(img, m, kOpenTop);
  return img;
}

// ---------------------------------------------------------------- dialog

QImage dialogBack() {
  constexpr int w = 392, h = 89;
  QImage img = blank(w, h, QColor(232, 239, 249));
  vgrad(img, 0, 22, w - 1, h - 1, QColor(238, 244, 252), QColor(214, 226, 244));
  // drag bar
  vgrad(img, 0, 0, w - 1, 21, QColor(70, 120, 192), QColor(34, 68, 124));
  hline(img, 0, w - 1, 1, QColor(120, 164, 226));
  hline(img, 0, w - 1, 22, QColor(16, 34, 66));
  hline(img, 0, w - 1, 23, QColor(255, 255, 255));
  // logo at (5,3) 71x16
  // the small bird reads dark on the bar: lay a pale medallion under it
  {
    QImage under = img.copy();
    QPainter p(&under);
    scalePainter(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 244, 255));
    p.drawRoundedRect(QRectF(4.5, 2.5, 18.0, 17.0), 4.0, 4.0);
    p.end();
    for (int y = 2; y < 21; ++y)
      for (int x = 4; x < 24; ++x) copyPx(img, under, x, y);
    if (gScale == 1) {
      stamp(img, 6, 3, kBird16, bird16Palette());
    } else {
      // At the finer grid the emblem itself is drawn, not its 16-pixel hand-placed version.
      QPainter bird(&img);
      scalePainter(bird);
      drawBird(bird, 6, 3, 16, false);
    }
  }
  text(img, QRectF(27, 3, 49, 16), "Perchly", font(14, true), QColor(246, 250, 255),
       Qt::AlignLeft | Qt::AlignVCenter);
  text(img, QRectF(281, 4, 105, 14), "perchly-blue.org", font(11, true), QColor(196, 218, 248),
       Qt::AlignRight | Qt::AlignVCenter);

  // text fields: sunken frames just outside the boxes, labels to the left
  auto field = [&](int x, int y, int fw, int fh, const QString& label) {
    hline(img, x - 1, x + fw, y - 1, QColor(90, 116, 156));
    vline(img, x - 1, y - 1, y + fh, QColor(90, 116, 156));
    hline(img, x - 1, x + fw, y + fh, QColor(180, 198, 224));
    vline(img, x + fw, y - 1, y + fh, QColor(180, 198, 224));
    hline(img, x - 2, x + fw + 1, y - 2, QColor(196, 210, 232));
    hline(img, x - 2, x + fw + 1, y + fh + 1, QColor(255, 255, 255));
    for (int yy = y; yy < y + fh; ++yy) hline(img, x, x + fw - 1, yy, QColor(255, 255, 255));
    text(img, QRectF(8, y, x - 8 - 7, fh), label, font(11, true), QColor(32, 57, 97),
         Qt::AlignRight | Qt::AlignVCenter);
  };
  field(76, 32, 300, 15, "URL");
  field(85, 57, 170, 14, "Name");
  // outer rim
  for (int x = 0; x < w; ++x) {
    px(img, x, 0, QColor(16, 34, 66));
    px(img, x, h - 1, QColor(16, 34, 66));
  }
  for (int y = 0; y < h; ++y) {
    px(img, 0, y, QColor(16, 34, 66));
    px(img, w - 1, y, QColor(16, 34, 66));
  }
  return img;
}

// ---------------------------------------------------------------- cursors, icons

QImage cursorImage(const Sprite& s, int ox, int oy) {
  QImage img(32 * gScale, 32 * gScale, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  stamp(img, ox, oy, s, {{'B', QColor(0, 0, 0)}, {'W', QColor(255, 255, 255)}});
  return img;
}

const Sprite kHand = {
    "....BB..........", "...BWWB.........", "...BWWB.........", "...BWWB.........", "...BWWBBB.......",
    "...BWWBWWBBB....", "...BWWBWWBWWBB..", "...BWWBWWBWWBWB.", "BB.BWWWWWWWWBWWB", "BWBBWWWWWWWWWWWB",
    "BWWBWWWWWWWWWWWB", ".BWWWWWWWWWWWWWB", ".BWWWWWWWWWWWWWB", "..BWWWWWWWWWWWWB", "..BWWWWWWWWWWWB.",
    "...BWWWWWWWWWWB.", "...BWWWWWWWWWB..", "....BWWWWWWWWB..", "....BWWWWWWWWB..", "....BBBBBBBBBB..",
};

const Sprite kMove = {
    ".....B.....", "....BWB....", "...BWWWB...", "..BWWWWWB..", ".BWWWWWWWB.", "BBBBWWWBBBB", "...BWWWB...",
    "...BWWWB...", "...BWWWB...", "...BWWWB...", "...BWWWB...", "...BWWWB...", "...BWWWB...", "...BWWWB...",
    "...BWWWB...", "BBBBWWWBBBB", ".BWWWWWWWB.", "..BWWWWWB..", "...BWWWB...", "....BWB....", ".....B.....",
};

// The program's icon: the tab's logo plaque (pale, with its navy rim) carrying the bluebird.
// From 32 px on the plaque sits in a piece of the tab's blue frame and the bird is drawn; up to
// 24 px the bird is the hand-placed 16-pixel one, so the small sizes stay sharp, and at 16 px
// there is no room for the plaque around it.
constexpr int kHandPlacedIcon = 16;
constexpr int kFramedIcon = 32;

QImage icon(int size) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  const QColor plaqueRim(18, 40, 78), plaqueTop(248, 251, 255), plaqueBottom(208, 224, 246);
  if (size == kHandPlacedIcon) {
    stamp(img, 0, 0, kBird16, bird16Palette());
    return img;
  }
  if (size < kFramedIcon) {
    const RoundRect plaque{0, 0, size - 1, size - 1, 4, 4, 4, 4};
    fillRound(img, plaque, plaqueRim,
              [&](double y) { return mix(plaqueTop, plaqueBottom, y / double(size - 1)); });
    const int at = (size - kHandPlacedIcon) / 2;
    stamp(img, at, at, kBird16, bird16Palette());
    return img;
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  const double unit = size / 32.0;  // the design is laid out on 32 units
  const double line = std::max(1.0, std::round(unit));
  QLinearGradient frame(QPointF(0, 0), QPointF(0, size));
  frame.setColorAt(0, kFrameHi);
  frame.setColorAt(1, kFrameLo);
  p.setPen(QPen(kOutline, line));
  p.setBrush(frame);
  const QRectF outer(line / 2, line / 2, size - line, size - line);
  p.drawRoundedRect(outer, 6 * unit, 6 * unit);
  QLinearGradient pale(QPointF(0, 3 * unit), QPointF(0, size - 3 * unit));
  pale.setColorAt(0, plaqueTop);
  pale.setColorAt(1, plaqueBottom);
  p.setPen(QPen(plaqueRim, line));
  p.setBrush(pale);
  const double inset = std::round(3 * unit) + line / 2;
  p.drawRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), 4 * unit, 4 * unit);
  drawBird(p, 4 * unit, 3.5 * unit, 24 * unit, false);
  return img;
}

// ---------------------------------------------------------------- the manifest's pictures

const Sprite* const kModeIcons[] = {&kHeart, &kStar,  &kBolt,     &kBang,    &kDot,
                                    &kCross, &kFlame, &kChevrons, &kTriangle};
constexpr int kKeypadDigits = 10;  // slot i carries keypad key i + 1; the last slot key 0

QImage button(ButtonPicture which) {
  switch (which) {
    case ButtonPicture::MouseoverOff:
      return optionButton(&kPointer, Face::Off);
    case ButtonPicture::MouseoverOn:
      return optionButton(&kPointer, Face::On);
    case ButtonPicture::StayOnTopOff:
      return optionButton(&kPin, Face::Off);
    case ButtonPicture::StayOnTopOn:
      return optionButton(&kPin, Face::On);
    case ButtonPicture::ExitPressed:
      return optionButton(&kCloseX, Face::ExitPressed);
    case ButtonPicture::ExitNormal:
      return optionButton(&kCloseX, Face::Exit);
    case ButtonPicture::AutoRetractOff:
      return optionButton(&kClock, Face::Off);
    case ButtonPicture::AutoRetractOn:
      return optionButton(&kClock, Face::On);
    case ButtonPicture::SoundOff:
      return optionButton(&kSpeaker, Face::Off);
    case ButtonPicture::SoundOn:
      return optionButton(&kSpeaker, Face::On);
    case ButtonPicture::Spare11:
      return optionButton(nullptr, Face::Spare);
    case ButtonPicture::Spare12:
      return optionButton(nullptr, Face::Off);
  }
  return {};
}

QImage lampPicture(LampPicture which) {
  switch (which) {
    case LampPicture::Unlit:
      return lamp(false, false);
    case LampPicture::Lit:
      return lamp(true, false);
    case LampPicture::UnlitOnHighlight:
      return lamp(false, true);
    case LampPicture::LitOnHighlight:
      return lamp(true, true);
  }
  return {};
}

QImage modePictureImage(int index) {
  const int k = (index - 1) / 2;
  if (k < 0 || k >= int(std::size(kModeIcons))) return {};
  return modeButton(*kModeIcons[k], index == modePicture(k, true));
}

QImage cursor(CursorPicture which) {
  switch (which) {
    case CursorPicture::Hand:
      return cursorImage(kHand, 0, 0);  // fingertip on (5, 0)
    case CursorPicture::Move:
      return cursorImage(kMove, 9, 0);  // centre on (14, 10)
  }
  return {};
}

// The drawing of one picture of the manifest; a null image when nothing here draws it.
QImage draw(const PictureFile& p) {
  switch (p.list) {
    case ImageList::Skin:
      return skin();
    case ImageList::BaseSkin:
      return base();
    case ImageList::InputBack:
      return dialogBack();
    case ImageList::Link:
    case ImageList::LinkMouseover: {
      const int slot = p.index - 1;
      return slotImage((slot + 1) % kKeypadDigits, p.list == ImageList::LinkMouseover);
    }
    case ImageList::LinkLight:
      return lampPicture(static_cast<LampPicture>(p.index));
    case ImageList::Button:
      return button(static_cast<ButtonPicture>(p.index));
    case ImageList::Update:
      return updateButton(static_cast<UpdatePicture>(p.index) == UpdatePicture::Lit);
    case ImageList::Mode:
      return modePictureImage(p.index);
    case ImageList::Cursor:
      return cursor(static_cast<CursorPicture>(p.index));
    case ImageList::Icon:
      return icon(p.width);  // one row per size: the row's size is the icon's
    case ImageList::None:
      break;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  gOut = QString::fromLocal8Bit(argv[1]);

  // Draw everything first: a picture that is not drawn, or drawn at a size other than the
  // manifest's, writes nothing at all.
  struct Drawn {
    QImage image;
    const char* file;
  };
  std::vector<Drawn> drawn;
  bool sound = true;
  for (const PictureFile& p : kPictures) {
    for (int scale : {1, 2}) {
      const char* file = scale == 1 ? p.file : p.file2x;
      if (!file) continue;
      gScale = scale;
      drawn.push_back({draw(p), file});
      gScale = 1;
      const QImage& img = drawn.back().image;
      if (img.isNull()) {
        std::fprintf(stderr, "%s: nothing draws this picture of the manifest\n", file);
        sound = false;
      } else if (img.width() != p.width * scale || img.height() != p.height * scale) {
        std::fprintf(stderr, "%s: drawn %d x %d, but the manifest gives %d x %d\n", file, img.width(),
                     img.height(), p.width * scale, p.height * scale);
        sound = false;
      }
    }
  }
  if (!sound) return 1;
  QDir().mkpath(gOut);
  for (const Drawn& d : drawn) save(d.image, QString::fromLatin1(d.file));
  return 0;
}
