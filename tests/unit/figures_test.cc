// The figures of a drawing (drawing/figures.h): its layers with their
// elements and lengths, its extents and the blocks not drawn, added up over
// the batches of a stream from records made by hand.
#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/hand_records.h"

namespace trajecta::drawing {
namespace {

struct LayerWant {
  const char* name;
  long long lines, arcs;
  double length;
};

// Compares the layers in the order forEachLayer hands them over, so a layer in the wrong place
// fails by its name. The size is asserted before the loop because the loop indexes both vectors by
// the same k.
void expectLayers(Figures& f, const std::vector<LayerWant>& want) {
  std::vector<LayerFigures> got;
  f.forEachLayer([&got](const LayerFigures& l) { got.push_back(l); });
  EXPECT_EQ(f.layerCount(), (long long)want.size());
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(nameOf(got[k].layer), want[k].name) << k;
    EXPECT_EQ(got[k].lines, want[k].lines) << want[k].name;
    EXPECT_EQ(got[k].arcs, want[k].arcs) << want[k].name;
    expectNear(got[k].length, want[k].length, want[k].name);
  }
}

TEST(Figures, LayersInTheOrderMadeWithTheirElementsAndLengths) {
  const double quarter = 10 * std::numbers::pi / 2;  // of radius 10
  Figures f;
  follow(f, {
      open({0, 0, 0}), point({3, 4, 0}, 1), close(),  // 5 on "0"
      defaultLayer(), white(),
      reopen({3, 4, 0}, 1), point({3, 4, 12}, 2), close(),  // 12 on "1"
      toolLayer(2, 1), toolColour(2),
      arc({10, 0, 0}, 0, 10, 10),  // a quarter on t2_1
      restart({0, 10, 0}, 3), point({0, 10, 0}, 4), point({0, 0, 0}, 5), close(),  // 10
      defaultLayer(), white(),  // "1" made again: the same layer
      reopen({0, 0, 0}, 5), point({1, 0, 0}, 6), close(),
      toolLayer(5, 1), toolColour(5),
      arc({0, 10, 0}, 10, 0, 10, true), arc({10, 0, 0}, 10, 0.001, 3),  // the second one point
      toolLayer(2, 2), toolColour(2),
  });
  // Layer "1" has 12 from the first visit and 1 from the second, 13 in one entry at its first
  // place. t2_2 is made last and nothing is drawn on it, yet it is listed with zeros.
  expectLayers(f, {{"0", 1, 0, 5},
                   {"1", 2, 0, 13},
                   {"t2_1", 1, 1, 10 + quarter},
                   {"t5_1", 0, 1, quarter},
                   {"t2_2", 0, 0, 0}});
  EXPECT_EQ(f.total().lines, 4);
  EXPECT_EQ(f.total().arcs, 2);
  // The straight lengths are 5 + 13 + 10 = 28, and the two quarters are the arcs that could be
  // drawn.
  expectNear(f.total().length, 28 + 2 * quarter, "total");
  EXPECT_EQ(f.omissionCount(), 1);
}

TEST(Figures, LayerOneFirstMadeAfterToolLayersKeepsItsPlaceBeyondAChunk) {
  // More tool layers than one chunk of the spool holds, "1" made after the
  // 300th and again after the 500th.
  std::vector<Record> records;
  std::vector<std::string> want;
  // The tool number runs through 1 to 99 and the count goes on rising, so no two names are alike:
  // k = 1 gives t2_1, k = 99 gives t1_99, k = 100 gives t2_100.
  for (int k = 1; k <= 600; ++k) {
    records.push_back(toolLayer(1 + k % 99, k));
    records.push_back(toolColour(1 + k % 99));
    want.push_back("t" + std::to_string(1 + k % 99) + "_" + std::to_string(k));
    if (k == 300 || k == 500) records.push_back(defaultLayer());
    // The wanted list gets "1" once, right after t4_300; making it again at 500 must add no entry.
    if (k == 300) want.push_back("1");
  }
  Figures f;
  follow(f, records);
  std::vector<std::string> got;
  f.forEachLayer([&got](const LayerFigures& l) { got.push_back(nameOf(l.layer)); });
  EXPECT_EQ(got, want);
  // The 600 tool layers and "1". Nothing is drawn on "0" here, and it is not counted.
  EXPECT_EQ(f.layerCount(), 601);
  // Read twice, the same.
  got.clear();
  f.forEachLayer([&got](const LayerFigures& l) { got.push_back(nameOf(l.layer)); });
  EXPECT_EQ(got, want);
  // A stream that ends without a record leaves no layer and an extents box marked as holding
  // nothing.
  Figures none;
  follow(none, {});
  EXPECT_EQ(none.layerCount(), 0);
  EXPECT_FALSE(none.extents().any);
}

// An arc can reach past both its ends where it crosses 0, 90, 180 or 270 degrees. From (-6, -8) to
// (8, 6) about the origin with radius 10 it passes (0, -10) and (10, 0), so the box runs to y =
// -10 and x = 10, while -6 and 6 come from the ends.
TEST(Figures, ExtentsHoldArcsWholeWithTheQuarterPointsTheyPass) {
  struct Case {
    const char* name;
    Record record;
    Point3 min, max;
  } cases[] = {
      {"a quarter between two quarter points", arc({10, 0, 2}, 0, 10, 10), {0, 0, 2}, {10, 10, 2}},
      {"through 0 degrees", arc({0, -10, 0}, 0, 10, 10), {0, -10, 0}, {10, 10, 0}},
      {"through 90 degrees", arc({10, 0, 0}, -10, 0, 10), {-10, 0, 0}, {10, 10, 0}},
      {"through 180 degrees", arc({0, 10, 0}, 0, -10, 10), {-10, -10, 0}, {0, 10, 0}},
      {"through 270 degrees", arc({-10, 0, 0}, 10, 0, 10), {-10, -10, 0}, {10, 0, 0}},
      {"through 270 and 0", arc({-6, -8, 1}, 8, 6, 10), {-6, -10, 1}, {10, 6, 1}},
      {"through none", arc({8, 6, 0}, 6, 8, 10), {6, 6, 0}, {8, 8, 0}},
      // The script's start is the G2 block's end, left of the centre (0, 12).
      {"G2 through 270", arc({-8, 6, 0}, 8, 6, 10, true), {-8, 2, 0}, {8, 6, 0}},
  };
  for (const Case& c : cases) {
    // Figures add up whatever they are given, so each case needs its own, or the box would still
    // hold the arcs before it.
    Figures f;
    follow(f, {c.record});
    const Extents& box = f.extents();
    ASSERT_TRUE(box.any) << c.name;
    expectNear(box.min.x, c.min.x, c.name);
    expectNear(box.min.y, c.min.y, c.name);
    expectNear(box.min.z, c.min.z, c.name);
    expectNear(box.max.x, c.max.x, c.name);
    expectNear(box.max.y, c.max.y, c.name);
    expectNear(box.max.z, c.max.z, c.name);
  }
}

TEST(Figures, ExtentsStayFiniteWhereAnArcReachesBeyondTheRangeOfDouble) {
  // Centre and ends finite; the quarter point at 0 degrees, 2e308 away, is not.
  Element e;
  // The element is filled in directly and given to include(), without records or a pen, so that
  // the box alone is tested at these sizes.
  e.kind = Element::Kind::kArc;
  e.radius = 1e308;
  e.centre = {1e308, 0, 0};
  e.from = {1e308 - 0.6 * e.radius, -0.8 * e.radius, 0};
  e.to = {1e308 + 0.6 * e.radius, 0.8 * e.radius, 0};
  Extents box;
  include(box, e);
  // The arc passes 270 and 0 degrees. At 0 degrees x would be 1e308 + 1e308, which overflows to
  // infinity, and the box must hold DBL_MAX instead. The lowest y, -1e308 at 270 degrees, is still
  // in range and is kept exactly.
  EXPECT_EQ(box.max.x, DBL_MAX);
  EXPECT_EQ(box.min.y, -1e308);
  EXPECT_EQ(box.min.x, e.from.x);
  EXPECT_EQ(box.max.y, e.to.y);
}

// Omissions come from two sources that must end up in one list in block order: records that
// already carry a reason (blocks 2 and 4), and arcs found undrawable only when followed (blocks 3
// and 5). Block 5 asks for a chord of 8 with a radius of 1, whose diameter is only 2.
TEST(Figures, BlocksNotDrawnInTheirOrder) {
  Figures f;
  follow(f, {
      open({0, 0, 0}), point({1, 0, 0}, 1), close(),
      notDrawn({1, 0, 0}, NotDrawnReason::kArcInYz, 2),
      arc({1, 0, 0}, 1, 0.004, 5, false, 3),
      notDrawn({1, 0, 0}, NotDrawnReason::kFullCircle, 4),
      arc({1, 0, 0}, 9, 0, 1, true, 5),
  });
  std::vector<std::pair<long long, Omitted>> got;
  f.forEachOmission([&got](const Omission& o) { got.emplace_back(o.block, o.reason); });
  std::vector<std::pair<long long, Omitted>> want = {{2, Omitted::kArcInYz},
                                                     {3, Omitted::kArcCannotBeDrawn},
                                                     {4, Omitted::kFullCircle},
                                                     {5, Omitted::kArcCannotBeDrawn}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(f.omissionCount(), 4);
  EXPECT_EQ(f.total().lines, 1);
  // The arc of block 5 would end at x = 9; an omitted arc must not widen the box.
  expectNear(f.extents().max.x, 1, "only the line is drawn");
}

}  // namespace
}  // namespace trajecta::drawing
