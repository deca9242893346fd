// The printed sheet's layout (html/sheet_layout.h): the drafting scale and
// the layout chosen for the views' boxes, and the scale bar.
#include <gtest/gtest.h>

#include "html/sheet_layout.h"

namespace trajecta::html {
namespace {

using drawing::ViewBox;

// The boxes of the three views of a drawing `x` by `y` by `z` mm, as a
// page has them (the margins left out).
struct Boxes {
  ViewBox views[drawing::kViews];
};
Boxes part(double x, double y, double z) { return {{{0, 0, x, y}, {0, 0, x, z}, {0, 0, y, z}}}; }

TEST(SheetLayout, TheLargestDraftingScaleOfTheLayoutThatGivesIt) {
  const struct {
    const char* what;
    Boxes boxes;
    int layout;
    double paper, drawing;
  } cases[] = {
      // Too wide for the side views beside each other; one under the other
      // they fit at 2:1.
      {"a plate", part(50, 50, 10), 1, 2, 1},
      // A box of 2 mm, the least with the margins.
      {"a point", part(2, 2, 2), 0, 40, 1},
      // Long in X: the side views beside each other, under the top view.
      {"a bar", part(1000, 20, 20), 0, 1, 7.5},
      // Long in Y: the front and side views to the right of the top view.
      {"a rail", part(10, 170, 10), 2, 1, 1},
      // Beyond every scale: the smallest tried.
      {"beyond", part(1e20, 1, 1), 0, 1, 1e15},
  };
  for (const auto& c : cases) {
    Sheet sheet = layOutSheet(c.boxes.views);
    EXPECT_EQ(sheet.layout, c.layout) << c.what;
    EXPECT_EQ(sheet.scale.paper, c.paper) << c.what;
    EXPECT_EQ(sheet.scale.drawing, c.drawing) << c.what;
    if (c.drawing < 1e15) {
      EXPECT_TRUE(fitsSheet(c.boxes.views, c.layout, sheet.paperPerDrawing())) << c.what;
    }
  }
}

TEST(SheetLayout, EachLayoutAsGridAreas) {
  EXPECT_STREQ(sheetAreas(0), "\"top top\" \"front side\"");
  EXPECT_STREQ(sheetAreas(1), "\"top\" \"front\" \"side\"");
  EXPECT_STREQ(sheetAreas(2), "\"top front\" \"top side\"");
}

TEST(SheetLayout, TheScaleBarIsOneTwoOrFiveTimesAPowerOfTenUpToAFifth) {
  const struct {
    double width, bar;
  } cases[] = {{100, 20}, {99, 10}, {60, 10}, {250, 50}, {300, 50}, {5, 1}, {0.7, 0.1}, {1e6, 2e5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(barLength(c.width), c.bar) << c.width;
}

TEST(SheetLayout, TheScaleBarStandsAtTheLowerRight) {
  // The box from x 10 to 110, y -20 to 30: the bar 20 mm long ends at 4%
  // of the width from the right edge, stands 4% of the height above the
  // lower one (the SVG's vertical axis runs down), its label 3 mm on
  // paper at 1:2.
  ScaleBar bar = scaleBarOf({10, -20, 100, 50}, 0.5);
  EXPECT_DOUBLE_EQ(bar.length, 20);
  EXPECT_DOUBLE_EQ(bar.x, 10 + 96 - 20);
  EXPECT_DOUBLE_EQ(bar.y, 20 - 2);
  EXPECT_DOUBLE_EQ(bar.label, 6);
}

}  // namespace
}  // namespace trajecta::html
