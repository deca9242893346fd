#include "cut/sweep.h"

#include <algorithm>
#include <cmath>

namespace trajecta::cut {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The height of the tool's lower surface above its tip at horizontal
// distance d from its axis; beyond its radius a steep rise, so that the
// minimum of a move's heights falls within it wherever the tool reaches.
double profile(const Tool& tool, double d) {
  double big = tool.diameter / 2;
  double r = tool.cornerRadius;
  double flat = big - r;
  if (d <= flat) return 0;
  if (d > big) return r + 1e6 * (d - big);
  double x = d - flat;
  return r - std::sqrt(std::max(0.0, r * r - x * x));
}

// Golden-section minimum of f over [lo, hi] in `pieces` parts.
template <class F>
double minimum(F f, double lo, double hi, int pieces) {
  double best = std::min(f(lo), f(hi));
  const double g = 0.6180339887498949;
  for (int k = 0; k < pieces; ++k) {
    double a = lo + (hi - lo) * k / pieces;
    double b = lo + (hi - lo) * (k + 1) / pieces;
    double c = b - g * (b - a), d = a + g * (b - a);
    double fc = f(c), fd = f(d);
    for (int n = 0; n < 60; ++n) {
      if (fc < fd) {
        b = d, d = c, fd = fc, c = b - g * (b - a), fc = f(c);
      } else {
        a = c, c = d, fc = fd, d = a + g * (b - a), fd = f(d);
      }
    }
    best = std::min({best, fc, fd});
  }
  return best;
}

}  // namespace

double cutMove(HeightField& field, const Tool& tool, const Move& move) {
  double big = tool.diameter / 2;
  double a0 = 0, sweep = 0;
  double minX, maxX, minY, maxY;
  if (move.arc) {
    a0 = std::atan2(move.from.y - move.centreY, move.from.x - move.centreX);
    double a1 = std::atan2(move.to.y - move.centreY, move.to.x - move.centreX);
    sweep = a1 - a0;
    if (move.clockwise) {
      while (sweep > 0) sweep -= 2 * kPi;
    } else {
      while (sweep < 0) sweep += 2 * kPi;
    }
    minX = move.centreX - move.radius, maxX = move.centreX + move.radius;
    minY = move.centreY - move.radius, maxY = move.centreY + move.radius;
  } else {
    minX = std::min(move.from.x, move.to.x), maxX = std::max(move.from.x, move.to.x);
    minY = std::min(move.from.y, move.to.y), maxY = std::max(move.from.y, move.to.y);
  }
  const Stock& s = field.stock();
  double cell = field.cell();
  int i0 = std::max(0, int(std::floor((minX - big - s.x0) / cell - 0.5)));
  int i1 = std::min(field.nx() - 1, int(std::ceil((maxX + big - s.x0) / cell - 0.5)));
  int j0 = std::max(0, int(std::floor((minY - big - s.y0) / cell - 0.5)));
  int j1 = std::min(field.ny() - 1, int(std::ceil((maxY + big - s.y0) / cell - 0.5)));
  double removed = 0;
  for (int j = j0; j <= j1; ++j) {
    double y = field.centreY(j);
    for (int i = i0; i <= i1; ++i) {
      double x = field.centreX(i);
      auto at = [&](double t) {
        double cx, cy;
        if (move.arc) {
          double a = a0 + sweep * t;
          cx = move.centreX + move.radius * std::cos(a);
          cy = move.centreY + move.radius * std::sin(a);
        } else {
          cx = move.from.x + (move.to.x - move.from.x) * t;
          cy = move.from.y + (move.to.y - move.from.y) * t;
        }
        double z = move.from.z + (move.to.z - move.from.z) * t;
        return z + profile(tool, std::hypot(x - cx, y - cy));
      };
      double low = minimum(at, 0, 1, move.arc ? 64 : 1);
      if (low > std::max(move.from.z, move.to.z) + tool.cornerRadius + 1e-9) continue;
      low = std::max(low, s.z0);
      double old = field.height(i, j);
      if (low < old) {
        removed += (old - low) * field.area(i, j);
        field.setHeight(i, j, low);
      }
    }
  }
  return removed;
}

}  // namespace trajecta::cut
