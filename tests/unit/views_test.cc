// The drawing seen from three sides (drawing/views.h): where elements
// begin and end in each view, the lengths the views show, the views' boxes.
#include <cmath>

#include <gtest/gtest.h>

#include "drawing/views.h"

namespace trajecta::drawing {
namespace {

Element line(Point3 from, Point3 to) {
  Element e;
  e.from = from;
  e.to = to;
  return e;
}
// The quarter circle of radius 10 about (0, 0) at z = 5, counter-clockwise
// from (10, 0) to (0, 10).
Element quarter() {
  Element e = line({10, 0, 5}, {0, 10, 5});
  e.kind = Element::Kind::kArc;
  e.radius = 10;
  e.centre = {0, 0, 5};
  e.startAngle = 0;
  e.endAngle = 90;
  return e;
}

struct Ends {
  double top[4], front[4], side[4];
};

Ends endsOf(const Element& e, bool clockwise) {
  Record r;
  r.kind = e.kind == Element::Kind::kArc ? RecordKind::kArc : RecordKind::kChainPoint;
  r.clockwise = clockwise;
  Ends ends;
  double* const views[kViews] = {ends.top, ends.front, ends.side};
  viewEnds(e, r, views);
  return ends;
}

void expectEnds(const double (&got)[4], const double (&want)[4]) {
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(got[k], want[k]) << "coordinate " << k;
}

TEST(Views, EachViewHasItsTwoAxes) {
  const Point3 p{1, 2, 3};
  const struct {
    View view;
    double h, v;
  } cases[] = {{View::kTop, 1, 2}, {View::kFront, 1, 3}, {View::kSide, 2, 3}};
  for (const auto& c : cases) {
    double h, v;
    project(c.view, p, h, v);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(v, c.v);
  }
}

TEST(Views, ALineEndsWhereItEndsInEveryView) {
  Ends ends = endsOf(line({1, 2, 3}, {4, 5, 6}), false);
  expectEnds(ends.top, {1, 2, 4, 5});
  expectEnds(ends.front, {1, 3, 4, 6});
  expectEnds(ends.side, {2, 3, 5, 6});
}

TEST(Views, AnArcGoesTheToolsWayOnTopAndIsItsShadowFromTheSides) {
  // G3 runs from `from` to `to`; G2, which the CAD draws from the block's
  // end, the other way. From the front and the side the arc is the
  // stretch its sweep covers, low end first, whichever way it went.
  for (bool clockwise : {false, true}) {
    Ends ends = endsOf(quarter(), clockwise);
    if (clockwise) {
      expectEnds(ends.top, {0, 10, 10, 0});
    } else {
      expectEnds(ends.top, {10, 0, 0, 10});
    }
    expectEnds(ends.front, {0, 5, 10, 5});
    expectEnds(ends.side, {0, 5, 10, 5});
  }
}

TEST(Views, TheLengthAViewShows) {
  const struct {
    Element e;
    View view;
    double length;
  } cases[] = {
      {line({0, 0, 0}, {3, 4, 12}), View::kTop, 5},
      {line({0, 0, 0}, {3, 4, 12}), View::kFront, std::hypot(3, 12)},
      {line({0, 0, 0}, {3, 4, 12}), View::kSide, std::hypot(4, 12)},
      {quarter(), View::kTop, 10 * std::acos(-1.0) / 2},
      {quarter(), View::kFront, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(shownLength(c.view, c.e), c.length, 1e-12);
}

TEST(Views, ABoxHasAMarginOfAFewPerCentAtLeastAMillimetre) {
  Extents all;
  include(all, Point3{0, 0, 0});
  include(all, Point3{100, 10, 0});
  include(all, Point3{1, 2, INFINITY});  // beyond the doubles: left out
  const struct {
    View view;
    ViewBox box;
  } cases[] = {{View::kTop, {-4, -1, 108, 12}}, {View::kFront, {-4, -1, 108, 2}}, {View::kSide, {-1, -1, 12, 2}}};
  for (const auto& c : cases) {
    ViewBox box = boxOf(c.view, all);
    EXPECT_DOUBLE_EQ(box.x, c.box.x);
    EXPECT_DOUBLE_EQ(box.y, c.box.y);
    EXPECT_DOUBLE_EQ(box.width, c.box.width);
    EXPECT_DOUBLE_EQ(box.height, c.box.height);
  }
}

}  // namespace
}  // namespace trajecta::drawing
