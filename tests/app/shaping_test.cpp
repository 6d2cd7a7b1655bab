#include <gtest/gtest.h>

#include "app/shaping.h"

namespace perchly::test {
namespace {

constexpr std::uint32_t K = 0xFF00FF;  // key
constexpr std::uint32_t A = 0x112233;
constexpr std::uint32_t B = 0x445566;

PixelGrid grid(int w, int h, std::vector<std::uint32_t> px) { return {w, h, std::move(px)}; }

TEST(Shaping, OneColourPictureGivesAnEmptyRegion) {
  std::uint32_t colour = 0;
  EXPECT_TRUE(regionFromPixels(grid(3, 2, {A, A, A, A, A, A}), 3, 2, colour).empty());
  EXPECT_EQ(colour, A);
}

TEST(Shaping, RunsEndAtTheRightEdgeAndSinglePixelsCount) {
  std::uint32_t colour = 0;
  auto r = regionFromPixels(grid(4, 2,
                                 {K, A, K, B,  //
                                  K, K, A, A}),
                            4, 2, colour);
  std::vector<RectPx> expected{{1, 0, 2, 1}, {3, 0, 4, 1}, {2, 1, 4, 2}};
  EXPECT_EQ(r, expected);
}

TEST(Shaping, TheCornerColourIsCutEverywhere) {
  std::uint32_t colour = 0;
  auto r = regionFromPixels(grid(5, 1, {K, A, K, B, K}), 5, 1, colour);
  std::vector<RectPx> expected{{1, 0, 2, 1}, {3, 0, 4, 1}};
  EXPECT_EQ(r, expected);
  EXPECT_EQ(colour, K);
}

TEST(Shaping, DifferentColoursFormOneRun) {
  std::uint32_t colour = 0;
  auto r = regionFromPixels(grid(4, 1, {K, A, B, A}), 4, 1, colour);
  EXPECT_EQ(r, (std::vector<RectPx>{{1, 0, 4, 1}}));
}

TEST(Shaping, AGivenColourIsUsedInsteadOfTheCorner) {
  std::uint32_t colour = B;
  auto r = regionFromPixels(grid(3, 1, {A, B, A}), 3, 1, colour);
  EXPECT_EQ(r, (std::vector<RectPx>{{0, 0, 1, 1}, {2, 0, 3, 1}}));
  EXPECT_EQ(colour, B);
}

TEST(Shaping, OnlyThePictureSizeIsScanned) {
  std::uint32_t colour = 0;
  auto r = regionFromPixels(grid(3, 2, {K, A, A, A, A, A}), 2, 1, colour);
  EXPECT_EQ(r, (std::vector<RectPx>{{1, 0, 2, 1}}));
  // A box larger than its picture adds nothing beyond the picture.
  colour = 0;
  EXPECT_EQ(regionFromPixels(grid(2, 1, {K, A}), 9, 9, colour), (std::vector<RectPx>{{1, 0, 2, 1}}));
}

}  // namespace
}  // namespace perchly::test
