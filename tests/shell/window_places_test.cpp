// SPDX-License-Identifier: MIT
// A window's outline as the shell hands it to Qt: the same pixels as the outline's rectangles
// joined one by one, in no more rectangles.

#include <gtest/gtest.h>

#include <QRegion>

#include <ostream>
#include <vector>

#include "shell/window_places.h"
#include "support/case_names.h"

namespace perchly {
namespace {

struct OutlineCase {
  const char* rule;
  std::vector<RectPx> rects;
};
void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.rule; }
class Outline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Outline, IsTheRegionOfItsRectanglesJoined) {
  QRegion joined;
  for (const RectPx& r : GetParam().rects) joined += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  const QRegion region = pixelRegion(GetParam().rects);
  EXPECT_TRUE(region.xored(joined).isEmpty()) << "other pixels";
  EXPECT_EQ(region.boundingRect(), joined.boundingRect());
  EXPECT_LE(region.rectCount(), joined.rectCount()) << "as many rectangles at most";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Outline,
    ::testing::Values(
        OutlineCase{"none", {}}, OutlineCase{"one run", {{2, 3, 9, 4}}},
        OutlineCase{"two runs in a row", {{0, 0, 3, 1}, {5, 0, 9, 1}}},
        OutlineCase{"rows that repeat",
                    {{0, 0, 3, 1}, {5, 0, 9, 1}, {0, 1, 3, 2}, {5, 1, 9, 2}, {0, 2, 3, 3}, {5, 2, 9, 3}}},
        OutlineCase{"a row that differs", {{0, 0, 9, 1}, {0, 1, 9, 2}, {1, 2, 8, 3}, {0, 3, 9, 4}}},
        OutlineCase{"a gap between rows", {{0, 0, 9, 1}, {0, 2, 9, 3}}},
        OutlineCase{"fewer runs below", {{0, 0, 3, 1}, {5, 0, 9, 1}, {0, 1, 9, 2}}},
        OutlineCase{"runs that touch", {{0, 0, 3, 1}, {3, 0, 9, 1}}},
        OutlineCase{"overlapping rectangles", {{0, 0, 5, 5}, {3, 3, 9, 9}}},
        OutlineCase{"out of order", {{0, 4, 9, 5}, {0, 0, 9, 1}}},
        OutlineCase{"an empty rectangle", {{0, 0, 9, 1}, {4, 1, 4, 2}}}),
    perchly::test::CaseName<OutlineCase>);

}  // namespace
}  // namespace perchly
