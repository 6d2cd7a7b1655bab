// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/shaping.h"

#include <iterator>

namespace perchly::test {
namespace {

constexpr Rgb K{0xFF, 0x00, 0xFF};  // key
constexpr Rgb A{0x33, 0x22, 0x11};
constexpr Rgb B{0x66, 0x55, 0x44};

PixelGrid grid(int w, int h, std::vector<Rgb> px) { return {w, h, std::move(px)}; }

TEST(Shaping, OneColourPictureGivesAnEmptyRegion) {
  std::optional<Rgb> colour;
  EXPECT_TRUE(regionFromPixels(grid(3, 2, {A, A, A, A, A, A}), 3, 2, colour).empty());
  EXPECT_EQ(colour, A);
}

TEST(Shaping, RunsEndAtTheRightEdgeAndSinglePixelsCount) {
  std::optional<Rgb> colour;
  auto r = regionFromPixels(grid(4, 2,
                                 {K, A, K, B,  //
                                  K, K, A, A}),
                            4, 2, colour);
  std::vector<RectPx> expected{{1, 0, 2, 1}, {3, 0, 4, 1}, {2, 1, 4, 2}};
  EXPECT_EQ(r, expected);
}

TEST(Shaping, TheCornerColourIsCutEverywhere) {
  std::optional<Rgb> colour;
  auto r = regionFromPixels(grid(5, 1, {K, A, K, B, K}), 5, 1, colour);
  std::vector<RectPx> expected{{1, 0, 2, 1}, {3, 0, 4, 1}};
  EXPECT_EQ(r, expected);
  EXPECT_EQ(colour, K);
}

TEST(Shaping, DifferentColoursFormOneRun) {
  std::optional<Rgb> colour;
  auto r = regionFromPixels(grid(4, 1, {K, A, B, A}), 4, 1, colour);
  EXPECT_EQ(r, (std::vector<RectPx>{{1, 0, 4, 1}}));
}

TEST(Shaping, AGivenColourIsUsedInsteadOfTheCorner) {
  std::optional<Rgb> colour = B;
  auto r = regionFromPixels(grid(3, 1, {A, B, A}), 3, 1, colour);
  EXPECT_EQ(r, (std::vector<RectPx>{{0, 0, 1, 1}, {2, 0, 3, 1}}));
  EXPECT_EQ(colour, B);
}

TEST(Shaping, AGivenBlackIsCutLikeAnyColour) {
  constexpr Rgb kBlack{};
  std::optional<Rgb> colour = kBlack;
  auto r = regionFromPixels(grid(3, 1, {A, kBlack, A}), 3, 1, colour);
  EXPECT_EQ(r, (std::vector<RectPx>{{0, 0, 1, 1}, {2, 0, 3, 1}}));
  EXPECT_EQ(colour, kBlack);
}

TEST(Shaping, OnlyThePictureSizeIsScanned) {
  std::optional<Rgb> colour;
  auto r = regionFromPixels(grid(3, 2, {K, A, A, A, A, A}), 2, 1, colour);
  EXPECT_EQ(r, (std::vector<RectPx>{{1, 0, 2, 1}}));
  // A box larger than its picture adds nothing beyond the picture.
  colour.reset();
  EXPECT_EQ(regionFromPixels(grid(2, 1, {K, A}), 9, 9, colour), (std::vector<RectPx>{{1, 0, 2, 1}}));
}

// The skin's pixels (key colour in the corners only), and an outline prepared in advance that
// differs from the rule's, so a test tells which one the window took.
class PreparedPictures final : public PictureSource {
 public:
  explicit PreparedPictures(bool prepared) : prepared_(prepared) {}
  PixelGrid pixels(const Picture& p) override {
    ++reads_;
    const ImageListSpec s = imageListSpec(p.list);
    const std::size_t n = std::size_t(s.widthPx) * s.heightPx;
    PixelGrid g{s.widthPx, s.heightPx, std::vector<Rgb>(n, A)};
    g.pixels[0] = g.pixels[n - 1] = K;
    return g;
  }
  std::optional<std::span<const RectPx>> preparedOutline(const Picture& p) override {
    if (!prepared_ || p != skinPicture()) return std::nullopt;
    return std::span<const RectPx>(kOutline);
  }
  int reads() const { return reads_; }
  static constexpr RectPx kOutline[] = {{2, 0, 5, 1}, {0, 1, 7, 2}};

 private:
  bool prepared_;
  int reads_ = 0;
};

TEST(Shaping, APreparedOutlineIsTakenWithoutReadingThePixels) {
  const ImageListSpec skin = imageListSpec(ImageList::Skin);
  std::vector<RectPx> ruled;  // what the rule makes of PreparedPictures' pixels
  ruled.push_back({1, 0, skin.widthPx, 1});
  for (int y = 1; y < skin.heightPx - 1; ++y) ruled.push_back({0, y, skin.widthPx, y + 1});
  ruled.push_back({0, skin.heightPx - 1, skin.widthPx - 1, skin.heightPx});
  const std::vector<RectPx> prepared(std::begin(PreparedPictures::kOutline),
                                     std::end(PreparedPictures::kOutline));
  for (bool given : {true, false}) {
    SCOPED_TRACE(given ? "prepared outline" : "no prepared outline");
    PreparedPictures pictures(given);
    Window window("tab", "Perchly-Blue");
    ControlDesign design;
    design.id = ControlId::Skin;
    design.kind = ControlKind::PictureBox;
    design.width = 6165;  // wider than the skin: the box takes its picture's size
    design.height = 4530;
    design.picture = skinPicture();
    Control& box = window.add(design);
    shapeFromPicture(window, box, pictures, ScreenInfo{});
    EXPECT_EQ(window.region(), given ? prepared : ruled);
    EXPECT_EQ(pictures.reads(), given ? 0 : 1);
    EXPECT_EQ(window.width(), skin.widthPx * kTwipsPerPixel);
    EXPECT_EQ(window.background(), skinPicture());
    EXPECT_TRUE(window.visible());
  }
}

}  // namespace
}  // namespace perchly::test
