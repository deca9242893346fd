#include "cut/sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace trajecta::cut {
namespace {

constexpr double kPi = 3.14159265358979323846;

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
  double exact = 2 * (20 * 6 + kPi * 9);
  EXPECT_NEAR(removed, exact, 0.03 * exact);
}

TEST(SweepTest, KeptWithinTheStock) {
  HeightField field({0, 0, -3, 10, 10, 0}, 1);
  Move move;
  move.from = {5, 5, -8};
  move.to = {5, 5, -8};
  EXPECT_NEAR(cutMove(field, {2, 0}, move), 3 * 4, 1e-9);  // 4 centres within 1 mm
  EXPECT_EQ(field.height(5, 5), -3);
  move.from = move.to = {5, 5, 0.5};
  EXPECT_EQ(cutMove(field, {20, 10}, move), 0);  // above the top
  // Far beyond the stock, or beyond the doubles: nothing, and no harm.
  move.from = {-1e300, 5, -1};
  move.to = {1e300, 5, -1};
  // Rows 4 and 5 along the stock, 1 mm deep, but the 4 cells cut before.
  EXPECT_NEAR(cutMove(field, {2, 0}, move), 2 * 10 - 4, 1e-9);
  move.from = {5, 5, -1};
  move.to = {INFINITY, 5, -1};
  EXPECT_EQ(cutMove(field, {2, 0}, move), 0);
  move.to = {NAN, 5, -1};
  EXPECT_EQ(cutMove(field, {2, 0}, move), 0);
}

// A case of the sweeps' table: a move as the test itself describes it,
// by its parameter.
struct Case {
  const char* name;
  bool arc;
  Point3 from{}, to{};  // a straight move's ends
  double cx = 0, cy = 0, radius = 0, a0 = 0, sweep = 0, z0 = 0, z1 = 0;  // an arc's: angles in degrees
};

const Case kCases[] = {
    {"level", false, {-8, -3, -2}, {9, 5, -2}},
    {"plunge", false, {1, 2, -1}, {1, 2, -6}},
    {"ramp down", false, {-9, 6, -1}, {8, -7, -5}},
    {"ramp up", false, {-3, -4, -6}, {2, -1, -1}},
    {"steep", false, {0, 0, -1}, {0.3, 0.2, -8}},
    {"arc", true, {}, {}, 0, 0, 7, 20, 180, -3, -3},
    {"large cw arc", true, {}, {}, 2, -1, 5, 300, -300, -2.5, -2.5},
    {"helix", true, {}, {}, 0, 0, 6, 0, 270, -1, -5},
    {"narrow cw helix", true, {}, {}, 0.5, 0.5, 1.5, 45, -330, -2, -6},
    {"narrow rising helix", true, {}, {}, -1, 0, 2, 100, 350, -6, -1},
};

const Tool kTools[] = {{6, 0}, {6, 3}, {8, 1.5}, {10, 4}, {0.8, 0}};

// The test's own tool surface: its height over the tip at distance d,
// or nothing beyond its radius.
bool surface(const Tool& tool, double d, double* h) {
  double big = tool.diameter / 2, r = tool.cornerRadius, flat = big - r;
  if (d > big) return false;
  *h = d <= flat ? 0 : r - std::sqrt(std::max(0.0, r * r - (d - flat) * (d - flat)));
  return true;
}

Move moveOf(const Case& c) {
  Move m;
  if (!c.arc) {
    m.from = c.from, m.to = c.to;
    return m;
  }
  double a0 = c.a0 * kPi / 180, a1 = (c.a0 + c.sweep) * kPi / 180;
  m.arc = true;
  m.centreX = c.cx, m.centreY = c.cy, m.radius = c.radius;
  m.clockwise = c.sweep < 0;
  m.from = {c.cx + c.radius * std::cos(a0), c.cy + c.radius * std::sin(a0), c.z0};
  m.to = {c.cx + c.radius * std::cos(a1), c.cy + c.radius * std::sin(a1), c.z1};
  return m;
}

// The tip at parameter t of the case's move.
Point3 tipAt(const Case& c, double t) {
  if (!c.arc) {
    return {c.from.x + (c.to.x - c.from.x) * t, c.from.y + (c.to.y - c.from.y) * t,
            c.from.z + (c.to.z - c.from.z) * t};
  }
  double a = (c.a0 + c.sweep * t) * kPi / 180;
  return {c.cx + c.radius * std::cos(a), c.cy + c.radius * std::sin(a), c.z0 + (c.z1 - c.z0) * t};
}

// The lowest height over (x, y) by dense samples of the move, each
// least one refined by golden sections between its neighbours.
bool sampledLowest(const Case& c, const Tool& tool, double x, double y, double* low) {
  const int n = 1500;
  auto at = [&](double t, double* z) {
    Point3 p = tipAt(c, t);
    double h;
    if (!surface(tool, std::hypot(x - p.x, y - p.y), &h)) return false;
    *z = p.z + h;
    return true;
  };
  bool any = false;
  double best = 0;
  int bestK = 0;
  for (int k = 0; k <= n; ++k) {
    double z;
    if (at(double(k) / n, &z) && (!any || z < best)) any = true, best = z, bestK = k;
  }
  if (!any) return false;
  double a = std::max(0.0, (bestK - 1.0) / n), b = std::min(1.0, (bestK + 1.0) / n);
  for (int k = 0; k < 80; ++k) {
    double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3, z1 = INFINITY, z2 = INFINITY;
    at(m1, &z1), at(m2, &z2);
    best = std::min({best, z1, z2});
    if (z1 < z2) b = m2; else a = m1;
  }
  *low = best;
  return true;
}

TEST(SweepTest, TheLowestHeightsAreThoseOfDenseSamples) {
  const Stock stock{-15, -15, -30, 15, 15, 0};
  for (const Case& c : kCases) {
    for (const Tool& tool : kTools) {
      SCOPED_TRACE(testing::Message() << c.name << ", tool " << tool.diameter << "/" << tool.cornerRadius);
      HeightField field(stock, 0.9);
      double removed = cutMove(field, tool, moveOf(c));
      double volume = 0;
      int reached = 0, rim = 0;
      for (int j = 0; j < field.ny(); ++j) {
        for (int i = 0; i < field.nx(); ++i) {
          double h = field.height(i, j), low;
          volume += (stock.z1 - h) * field.area(i, j);
          if (!sampledLowest(c, tool, field.centreX(i), field.centreY(j), &low)) {
            // Reached only at a rim the samples missed.
            if (h < stock.z1) ++rim;
            continue;
          }
          ++reached;
          low = std::min(low, stock.z1);
          // No sample goes below the exact lowest height; the refined
          // least sample comes to within a micrometre of it.
          EXPECT_LE(h, low + 1e-9) << i << " " << j;
          EXPECT_GE(h, low - 1e-6) << i << " " << j;
        }
      }
      EXPECT_LE(rim, 1 + reached / 50);
      EXPECT_NEAR(removed, volume, 1e-9 * (1 + volume));
    }
  }
}

}  // namespace
}  // namespace trajecta::cut
