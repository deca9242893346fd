// What the CAD draws from the records (drawing/pen.h): lines and arcs on
// their layers, and the blocks that draw nothing, from records made by hand.
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/hand_records.h"

namespace trajecta::drawing {
namespace {

// --- Lines -----------------------------------------------------------------

TEST(Draw, LinesJoinConsecutivePointsOfALineCommand) {
  // An element's blockIndex is its record's position in this list, while its block is the number
  // passed to the record: the last point is block 5 at index 7.
  Drawing d = drawAll({
      open({0, 0, 0}),
      point({10, 0, 0}, 1),
      point({10.001, 0.004, -0.001}, 2),  // 10.00,0.00,-0.00 again: no length
      point({10.006, 4.999, 1.5}, 3),     // written 10.01,5.00,1.50
      close(),
      point({50, 50, 50}, 4),             // outside a LINE command: nothing
      reopen({10.006, 4.999, 1.5}, 4),
      point({20, 5, 1.5}, 5),
      close(),
  });
  // Five points give three lines: block 2 repeats the written position and block 4 comes while no
  // LINE is open.
  ASSERT_EQ(d.elements.size(), 3u);
  EXPECT_TRUE(d.omissions.empty());
  // The second line starts at z -0.0 because the skipped point's -0.001 is written as -0.00. The
  // third starts where reopen put the pen, not at the stray 50,50,50.
  struct Want {
    Point3 from, to;
    long long block;
    int blockIndex;
  } want[] = {
      {{0, 0, 0}, {10, 0, 0}, 1, 1},
      {{10, 0, -0.0}, {10.01, 5, 1.5}, 3, 3},
      {{10.01, 5, 1.5}, {20, 5, 1.5}, 5, 7},
  };
  for (int k = 0; k < 3; ++k) {
    const Element& e = d.elements[std::size_t(k)];
    std::string what = "line " + std::to_string(k);
    EXPECT_EQ(e.kind, Element::Kind::kLine) << what;
    EXPECT_EQ(e.fromDecimals, 2) << what;
    expectPoint(e.from, want[k].from, what);
    expectPoint(e.to, want[k].to, what);
    EXPECT_EQ(e.block, want[k].block) << what;
    EXPECT_EQ(e.blockIndex, want[k].blockIndex) << what;
    // No layer or colour record was fed, so these are the values a new pen starts with.
    EXPECT_EQ(e.layer, kLayerZero) << what;
    EXPECT_EQ(e.colour, kByLayer) << what;
  }
}

TEST(Draw, ALineBegunAfterAToolChangeStartsWithThreeDecimals) {
  // The second LINE has no close record and still gives its element: a line comes with its point,
  // not with the close.
  Drawing d = drawAll({
      toolLayer(2, 1), toolColour(2),
      restart({25.0004, 1.0046, 1.5}, 5),  // written 25.000,1.005,1.500
      point({0, 0, 1.5}, 6),
      close(),
      defaultLayer(), white(),
      restart({1.004, 2, 0}, 8),  // 1.004 and 1.00: a hundredth apart, drawn
      point({1.004, 2, 0}, 9),
  });
  ASSERT_EQ(d.elements.size(), 2u);
  const Element& first = d.elements[0];
  EXPECT_EQ(first.fromDecimals, 3);
  expectPoint(first.from, {25.0, 1.005, 1.5}, "from");
  expectPoint(first.to, {0, 0, 1.5}, "to");
  EXPECT_EQ(first.layer, (Layer{2, 1}));
  EXPECT_EQ(first.colour, 2);
  EXPECT_EQ(nameOf(first.layer), "t2_1");
  // Both records hold the same coordinates, yet a line results: the start keeps three decimals
  // (1.004) and the point only two (1.00), so the written ends differ.
  const Element& second = d.elements[1];
  expectPoint(second.from, {1.004, 2, 0}, "from");
  expectPoint(second.to, {1.0, 2, 0}, "to");
  EXPECT_EQ(second.layer, kDefaultLayer);
  EXPECT_EQ(second.colour, kWhite);
  EXPECT_EQ(nameOf(second.layer), "1");
  EXPECT_EQ(nameOf(kLayerZero), "0");
  // The largest 32-bit count must come out in full, neither shortened nor wrapped.
  EXPECT_EQ(nameOf({99, 2147483647}), "t99_2147483647");
}

// --- Arcs ------------------------------------------------------------------

TEST(Draw, ArcsRunCounterClockwiseFromTheScriptsStartWithTheCentreOnTheLeft) {
  const double k34 = std::atan2(4, 3) * 180 / std::numbers::pi;  // the angle of (3, 4)
  // Centre and angles follow from the written ends and radius. For the chord 0,0 to 6,0 with
  // radius 5, half the chord is 3, so the centre lies sqrt(25 - 9) = 4 to the left, at 3,4. Seen
  // from there the start is at (-3, -4), 180 + 53.13 degrees, and the end at (3, -4), 360 - 53.13.
  // Angles stay below 360, so an arc through or up to 0 degrees has an end angle smaller than its
  // start angle.
  struct Case {
    const char* name;
    Record record;
    Point3 from, to, centre;
    double radius, startAngle, endAngle;
  } cases[] = {
      {"G3 quarter", arc({10, 0, 2}, 0, 10, 10), {10, 0, 2}, {0, 10, 2}, {0, 0, 2}, 10, 0, 90},
      // G2 from (10, 0) to (0, 10): the script starts it at the block's end.
      {"G2 quarter", arc({0, 10, 2}, 10, 0, 10, true), {0, 10, 2}, {10, 0, 2}, {10, 10, 2}, 10, 180, 270},
      {"a half circle, the centre on the chord", arc({0, 0, 0}, 10, 0, 5), {0, 0, 0}, {10, 0, 0},
       {5, 0, 0}, 5, 180, 0},
      {"through 0 degrees", arc({0, -10, 0}, 0, 10, 10), {0, -10, 0}, {0, 10, 0}, {0, 0, 0}, 10, 270, 90},
      {"radius over half the chord", arc({0, 0, -1}, 6, 0, 5), {0, 0, -1}, {6, 0, -1}, {3, 4, -1}, 5,
       180 + k34, 360 - k34},
      {"the script's values", arc({9.996, 0.004, 2.0049}, -0.004, 9.996, 10.0004), {10, 0, 2},
       {0, 10, 2}, {0, 0, 2}, 10, 0, 90},
      // Half the chord in the decimals (0.05 / 2), a hair more in doubles.
      {"a half circle by its decimals", arc({-2.93, 0.13, 0}, -2.90, 0.17, 0.025), {-2.93, 0.13, 0},
       {-2.90, 0.17, 0}, {-2.915, 0.15, 0}, 0.025, 180 + k34, k34},
      // Half the chord in the decimals, a hair less in doubles: the centre
      // is still the chord's middle.
      {"a half circle of 25 mm", arc({54.40, 68.10, 0.5}, 24.40, 28.10, 25), {54.40, 68.10, 0.5},
       {24.40, 28.10, 0.5}, {39.40, 48.10, 0.5}, 25, k34, 180 + k34},
      {"a half circle of 0.025 mm", arc({-2.80, -2.12, 0.5}, -2.77, -2.08, 0.025), {-2.80, -2.12, 0.5},
       {-2.77, -2.08, 0.5}, {-2.785, -2.10, 0.5}, 0.025, 180 + k34, k34},
  };
  for (const Case& c : cases) {
    // Layer and colour go first because an arc takes them from the pen as it stands when the arc
    // is drawn.
    Drawing d = drawAll({defaultLayer(), white(), c.record});
    ASSERT_EQ(d.elements.size(), 1u) << c.name;
    const Element& e = d.elements[0];
    EXPECT_EQ(e.kind, Element::Kind::kArc) << c.name;
    expectPoint(e.from, c.from, c.name);
    expectPoint(e.to, c.to, c.name);
    // The radius is compared exactly since it is just the rounded input (10.0004 gives 10.000).
    // The centre's x and y and the angles come out of inexact arithmetic and get a tolerance; the
    // centre's z is again a rounded input.
    EXPECT_EQ(e.radius, c.radius) << c.name;
    expectNear(e.centre.x, c.centre.x, c.name);
    expectNear(e.centre.y, c.centre.y, c.name);
    EXPECT_EQ(e.centre.z, c.centre.z) << c.name;
    expectNear(e.startAngle, c.startAngle, c.name);
    expectNear(e.endAngle, c.endAngle, c.name);
    EXPECT_EQ(e.block, 7) << c.name;
    EXPECT_EQ(e.layer, kDefaultLayer) << c.name;
    EXPECT_EQ(e.colour, kWhite) << c.name;
  }
}

TEST(Draw, ArcsTheCadCannotDrawFromTheScriptsValuesAreOmitted) {
  const auto kCannot = Omitted::kArcCannotBeDrawn;
  // The choice is made on rounded values: ends to two decimals, radius to three. With a chord of
  // 10, a radius of 4.9996 becomes 5.000 and is drawn, while 4.999 stays under half the chord and
  // is omitted. Ends at x 1.001 and 1.006 become 1.00 and 1.01, which is enough of a chord. In the
  // last case each coordinate difference still fits a double, but the chord, about 1.41 times
  // DBL_MAX, does not.
  struct Case {
    const char* name;
    Record record;
    bool drawn;
    Omitted reason = Omitted::kArcCannotBeDrawn;
    Point3 at = {};  // where an omitted arc leaves the path standing before it
  } cases[] = {
      {"ends one point after rounding", arc({1.001, 2, 3}, 1.004, 1.996, 5), false, kCannot, {1, 2, 3}},
      {"ends a hundredth apart", arc({1.001, 2, 3}, 1.006, 2, 5), true},
      {"radius 0 after rounding", arc({1, 2, 3}, 1, 2.01, 0.0004), false, kCannot, {1, 2, 3}},
      {"radius under half the chord", arc({0, 0, 0}, 10, 0, 4.999), false, kCannot, {0, 0, 0}},
      {"radius exactly half the chord: a half circle", arc({0, 0, 0}, 10, 0, 5), true},
      {"radius rounded up to half the chord", arc({0, 0, 0}, 10, 0, 4.9996), true},
      {"a thousandth under half the chord", arc({-2.93, 0.13, 0}, -2.90, 0.17, 0.024), false, kCannot,
       {-2.93, 0.13, 0}},
      // For G2 the path stood at the arc's end before the block.
      {"G2, ends one point", arc({4, 5, 6}, 4.004, 5, 1, true), false, kCannot, {4, 5, 6}},
      {"G2, radius under half the chord", arc({4, 5, 6}, 7, 9, 2.4, true), false, kCannot, {7, 9, 6}},
      {"numbers out of range", arc({1e308, 0, 0}, -1e308, 0, INFINITY), false, Omitted::kOutOfRange,
       {1e308, 0, 0}},
      {"a chord beyond the doubles", arc({DBL_MAX, DBL_MAX, 0}, 0, 0, DBL_MAX), false,
       Omitted::kOutOfRange, {DBL_MAX, DBL_MAX, 0}},
  };
  for (const Case& c : cases) {
    Drawing d = drawAll({c.record});
    // An arc gives either an element or an omission, never both and never neither.
    EXPECT_EQ(d.elements.size(), c.drawn ? 1u : 0u) << c.name;
    ASSERT_EQ(d.omissions.size(), c.drawn ? 0u : 1u) << c.name;
    if (c.drawn) continue;
    const Omission& o = d.omissions[0];
    EXPECT_EQ(o.reason, c.reason) << c.name;
    EXPECT_EQ(o.block, 7) << c.name;
    EXPECT_EQ(o.blockIndex, 0) << c.name;
    expectPoint(o.at, c.at, c.name);
  }
}

TEST(Draw, BlocksThatDrawNothingAreOmissionsAndLinesBeyondTheDoublesToo) {
  // The line of block 14 would be 2e308 long, above the largest double of about 1.8e308. The pen
  // must still move to its end: if it stayed at -1e308, block 15 would be out of range as well.
  Drawing d = drawAll({
      notDrawn({1.004, 2, 3}, NotDrawnReason::kFullCircle, 11),
      notDrawn({0, 0, 0}, NotDrawnReason::kArcInXz, 12),
      notDrawn({0, 0, 0}, NotDrawnReason::kArcInYz, 13),
      open({-1e308, 0, 0}),
      point({1e308, 0, 0}, 14),  // a length beyond the doubles
      point({1e308, 1, 0}, 15),  // drawn: its length is 1
  });
  ASSERT_EQ(d.omissions.size(), 4u);
  const Omitted reasons[] = {Omitted::kFullCircle, Omitted::kArcInXz, Omitted::kArcInYz,
                             Omitted::kOutOfRange};
  // Omissions keep the order of the records, whose block numbers run from 11 to 14, hence 11 + k.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(d.omissions[std::size_t(k)].reason, reasons[k]) << k;
    EXPECT_EQ(d.omissions[std::size_t(k)].block, 11 + k) << k;
  }
  expectPoint(d.omissions[0].at, {1, 2, 3}, "full circle");
  // An omitted line is reported at its start, where the pen stood before the move.
  expectPoint(d.omissions[3].at, {-1e308, 0, 0}, "out of range");
  ASSERT_EQ(d.elements.size(), 1u);
  EXPECT_EQ(d.elements[0].block, 15);
}

// A writer follows the records of a batch on one thread and draws them on
// another, from the pen that following left: both must move it alike.
TEST(Draw, FollowingMovesThePenAsDrawingDoes) {
  // The list includes the records that draw nothing but may still move or change the pen: points
  // outside a LINE, a repeated point, a full circle and a line too long for a double. A follow
  // that skipped any of these moves would start the next element in the wrong place.
  const std::vector<Record> records = {
      point({9, 9, 9}, 1), open({0, 0, 0}), point({1, 0, 0}, 2), point({1, 0, 0}, 3), close(),
      point({5, 5, 5}, 4), defaultLayer(), white(), reopen({1, 0, 0}, 4), point({2, 0, 0}, 5),
      close(), arc({2, 0, 0}, 0, 2, 2), notDrawn({0, 2, 0}, NotDrawnReason::kFullCircle, 6),
      toolLayer(3, 1), toolColour(3), restart({0.0004, 2.0006, 0}, 7), point({0, 3, 0}, 8),
      point({-1e308, 0, 0}, 9), point({1e308, 0, 0}, 10), close(),
  };
  Pen drawn, followed;
  for (std::size_t k = 0; k < records.size(); ++k) {
    Element e;
    Omission o;
    // Only the pen matters here; the element and omission are fresh for each record and are not
    // looked at.
    draw(drawn, records[k], e, o);
    follow(followed, records[k]);
    // Comparing after each record, not just at the end, shows the index where the pens first part,
    // before a later record can hide the difference.
    EXPECT_EQ(drawn.layer, followed.layer) << k;
    EXPECT_EQ(drawn.colour, followed.colour) << k;
    EXPECT_EQ(drawn.lineOpen, followed.lineOpen) << k;
    expectPoint(drawn.last, followed.last, std::to_string(k));
    // Position alone is not enough: a start from a restart has three decimals and one from a point
    // has two, and that changes how the next line begins.
    EXPECT_EQ(drawn.lastDecimals, followed.lastDecimals) << k;
  }
}

}  // namespace
}  // namespace trajecta::drawing
