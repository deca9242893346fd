#include "cut/sweep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trajecta::cut {
namespace {

TEST(SweepTest, FlatToolAlongXCutsItsWidthToItsDepth) {
  HeightField field({0, 0, -10, 40, 20, 0}, 0.5);
  Move move;
  move.from = {10, 10, -2};
  move.to = {30, 10, -2};
  double removed = cutMove(field, {6, 0}, move);
  EXPECT_DOUBLE_EQ(field.height(40, 20), -2);   // (20.25, 10.25): on the path
  EXPECT_DOUBLE_EQ(field.height(40, 25), -2);   // y 12.75: within the radius
  EXPECT_DOUBLE_EQ(field.height(40, 26), 0);    // y 13.25: beyond it
  EXPECT_DOUBLE_EQ(field.height(5, 20), 0);     // x 2.75: before the start
  // Area of the path grown by 3: 20 x 6 + a disc of radius 3.
  double exact = 2 * (20 * 6 + M_PI * 9);
  EXPECT_NEAR(removed, exact, 0.03 * exact);
}

}  // namespace
}  // namespace trajecta::cut
