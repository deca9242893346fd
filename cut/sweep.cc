#include "cut/sweep.h"

#include <algorithm>
#include <cmath>

namespace trajecta::cut {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNever = INFINITY;

// The tool's lower surface about its tip: flat out to `flat` (= R − r),
// then the quarter circle of the corner, out to R.
struct Profile {
  double big;   // R
  double r;     // the corner's radius
  double flat;  // R − r
  double big2;  // R²
};

// The surface's height above the tip at squared distance d2 from the axis.
// REQUIRES: d2 <= R².
inline double lift(const Profile& p, double d2) {
  if (d2 <= p.flat * p.flat) return 0;
  if (p.flat == 0) return p.r - std::sqrt(std::max(0.0, p.big2 - d2));
  double x = std::sqrt(d2) - p.flat;
  return p.r - std::sqrt(std::max(0.0, p.r * p.r - x * x));
}

// The surface's slope and curvature at distance d (flat < d < R).
inline void slopes(const Profile& p, double d, double* slope, double* curve) {
  double x = d - p.flat;
  double q = std::max(p.r * p.r - x * x, 1e-300);
  double root = std::sqrt(q);
  *slope = x / root;
  *curve = p.r * p.r / (q * root);
}

// The minimum of a convex function over [lo, hi] by golden sections, to
// well below a micrometre of the parameter's path.
template <class F>
double convexMinimum(const F& f, double lo, double hi) {
  const double g = 0.6180339887498949;
  double a = lo, b = hi;
  double c = b - g * (b - a), d = a + g * (b - a);
  double fc = f(c), fd = f(d);
  while (b - a > 1e-13 * (1 + std::fabs(a) + std::fabs(b)) && b - a > 1e-15) {
    if (fc < fd) {
      b = d, d = c, fd = fc, c = b - g * (b - a), fc = f(c);
    } else {
      a = c, c = d, fc = fd, d = a + g * (b - a), fd = f(d);
    }
  }
  return std::min({f(lo), f(hi), fc, fd});
}

// ---- The rows a move touches, and the cells of each.

// The first of n cells whose centre's index (from 0) is at least `at`,
// and the last at most: kept within the grid in doubles before they are
// made whole numbers, for a path far beyond the stock.
inline int firstIndex(double at, int n) {
  if (!(at <= n)) return n;  // beyond the grid, or no number: none
  return std::max(0, int(std::ceil(std::max(at - 1e-9, -1.0))));
}
inline int lastIndex(double at, int n) {
  if (!(at >= -1)) return -1;
  return std::min(n - 1, int(std::floor(std::min(at + 1e-9, double(n)))));
}

// Cuts the cells of row j whose centres lie in [xl, xr]: each to the
// lowest height `lowest(x, y)` gives (kNever where the tool does not
// reach), never below the bottom. Cells already at or below `floor` are
// left: the move goes no lower. Gives the sum of the lowering times the
// cells' widths.
template <class Lowest>
inline double cutRow(HeightField& field, int j, double xl, double xr, double floor, const Lowest& lowest) {
  const Stock& s = field.stock();
  double cell = field.cell();
  int il = firstIndex((xl - s.x0) / cell - 0.5, field.nx());
  int ir = lastIndex((xr - s.x0) / cell - 0.5, field.nx());
  if (il > ir) return 0;
  double* h = field.row(j);
  double y = field.centreY(j);
  double sum = 0;
  double last = 0;  // the lowering of the last column, whose width differs
  for (int i = il; i <= ir; ++i) {
    double old = h[i];
    if (old <= floor) continue;
    double z = lowest(s.x0 + (i + 0.5) * cell, y);
    if (!(z < old)) continue;
    z = std::max(z, s.z0);
    h[i] = z;
    sum += old - z;
    if (i == field.nx() - 1) last = old - z;
  }
  double lastWidth = field.edgeX(field.nx()) - field.edgeX(field.nx() - 1);
  return sum * cell + last * (lastWidth - cell);
}

// The row indexes whose centres lie in [yl, yr].
inline void rowsOf(const HeightField& field, double yl, double yr, int* j0, int* j1) {
  const Stock& s = field.stock();
  double cell = field.cell();
  *j0 = firstIndex((yl - s.y0) / cell - 0.5, field.ny());
  *j1 = lastIndex((yr - s.y0) / cell - 0.5, field.ny());
}

inline double rowHeight(const HeightField& field, int j) {
  return field.edgeY(j + 1) - field.edgeY(j);
}

// ---- Straight moves.

// A straight move seen from a cell's centre: u along the path from its
// start, w across it.
struct Segment {
  double x0, y0, z0;
  double ex, ey;  // the path's direction in XY (unit), when length > 0
  double length;  // in XY
  double k;       // the rise of Z per mm of the path in XY
  double lowZ;    // the lower of its ends' Z
};

// The x-range of row y within R of the segment in XY (the stadium).
inline bool stadiumRow(const Segment& g, double big, double y, double* xl, double* xr) {
  double lo = kNever, hi = -kNever;
  auto disc = [&](double cx, double cy) {
    double dy = y - cy;
    double q = big * big - dy * dy;
    if (q < 0) return;
    double m = std::sqrt(q);
    lo = std::min(lo, cx - m);
    hi = std::max(hi, cx + m);
  };
  disc(g.x0, g.y0);
  disc(g.x0 + g.ex * g.length, g.y0 + g.ey * g.length);
  // The band |w| <= R, 0 <= u <= L: u = (x − x0)·ex + (y − y0)·ey,
  // w = (y − y0)·ex − (x − x0)·ey, each linear in x.
  double dy = y - g.y0;
  double a = -kNever, b = kNever;
  auto within = [&](double slope, double at, double min, double max) {
    // min <= at + slope·(x − x0) <= max
    if (std::fabs(slope) < 1e-15) {
      if (at < min || at > max) a = kNever, b = -kNever;
      return;
    }
    double t1 = (min - at) / slope, t2 = (max - at) / slope;
    if (t1 > t2) std::swap(t1, t2);
    a = std::max(a, t1), b = std::min(b, t2);
  };
  within(g.ex, dy * g.ey, 0, g.length);
  within(-g.ey, dy * g.ex, -big, big);
  if (a <= b) lo = std::min(lo, g.x0 + a), hi = std::max(hi, g.x0 + b);
  if (lo > hi) return false;
  *xl = lo, *xr = hi;
  return true;
}

// The lowest point over (x, y) of a flat-bottomed, ball or bull-nose tool
// whose tip runs along the segment, Z rising k per mm: the minimum over
// the path's parameter s of z0 + k·s + lift(|p − c(s)|), a convex function
// of s (the lift is convex and rising in the distance, the distance convex
// in s) on the s where the tool reaches p.
template <int kKind>  // 0 flat bottom, 1 ball, 2 bull nose
inline double segmentLowest(const Segment& g, const Profile& p, double x, double y) {
  double px = x - g.x0, py = y - g.y0;
  double u = px * g.ex + py * g.ey;
  double w = py * g.ex - px * g.ey;
  double rho2 = p.big2 - w * w;
  if (rho2 < 0) return kNever;
  double rho = std::sqrt(rho2);
  double lo = std::max(0.0, u - rho), hi = std::min(g.length, u + rho);
  if (lo > hi) return kNever;
  if (kKind == 0) {
    // Z along the path is linear: the lowest of the reached stretch's ends.
    return g.z0 + g.k * (g.k > 0 ? lo : hi);
  }
  if (kKind == 1) {
    // Stationary where (u − s) / sqrt(ρ² − (u − s)²) = k.
    double s = u - g.k * rho / std::sqrt(1 + g.k * g.k);
    s = std::clamp(s, lo, hi);
    double v = u - s;
    return g.z0 + g.k * s + p.big - std::sqrt(std::max(0.0, rho2 - v * v));
  }
  // The bull nose: its slope along the path, −k + lift'(d)·v/d with
  // v = u − s, rises with v; its root by Newton's steps kept in a bracket.
  auto value = [&](double v) { return g.z0 + g.k * (u - v) + lift(p, std::min(v * v + w * w, p.big2)); };
  auto slope = [&](double v, double* second) {
    double d2 = v * v + w * w;
    if (d2 <= p.flat * p.flat) {
      *second = 0;
      return -g.k;
    }
    double d = std::sqrt(d2);
    double s1, s2;
    slopes(p, d, &s1, &s2);
    *second = s2 * (v * v) / d2 + s1 * (w * w) / (d2 * d);
    return -g.k + s1 * v / d;
  };
  double a = u - hi, b = u - lo;  // the bracket in v
  double second;
  if (slope(a, &second) >= 0) return value(a);
  if (slope(b, &second) <= 0) return value(b);
  // A first guess: the corner taken as a ball about the flat's edge.
  double side = std::fabs(w) - p.flat;
  double edge = side < 0 ? std::sqrt(p.flat * p.flat - w * w) : 0;
  double ball = std::sqrt(std::max(0.0, p.r * p.r - std::max(0.0, side) * std::max(0.0, side)));
  double v = std::copysign(edge, g.k) + g.k * ball / std::sqrt(1 + g.k * g.k);
  if (!(v > a && v < b)) v = 0.5 * (a + b);
  for (int n = 0; n < 100 && b - a > 1e-12; ++n) {
    double f1 = slope(v, &second);
    if (f1 == 0) break;
    if (f1 < 0) a = v; else b = v;
    double next = second > 0 ? v - f1 / second : 0.5 * (a + b);
    if (!(next > a && next < b)) next = 0.5 * (a + b);
    if (std::fabs(next - v) < 1e-9) {
      v = next;
      break;
    }
    v = next;
  }
  return value(v);
}

// A plunge, or a move too short in XY to have a direction: the lowest end.
inline double plungeLowest(const Segment& g, const Profile& p, double x, double y) {
  double dx = x - g.x0, dy = y - g.y0;
  double d2 = dx * dx + dy * dy;
  return d2 <= p.big2 ? g.lowZ + lift(p, d2) : kNever;
}

// A level move: the lift at the distance from the segment.
inline double levelLowest(const Segment& g, const Profile& p, double x, double y) {
  double px = x - g.x0, py = y - g.y0;
  double u = px * g.ex + py * g.ey;
  double w = py * g.ex - px * g.ey;
  double e = u < 0 ? u : u > g.length ? u - g.length : 0;
  double d2 = e * e + w * w;
  return d2 <= p.big2 ? g.z0 + lift(p, d2) : kNever;
}

template <class Lowest>
double cutStraight(HeightField& field, const Profile& p, const Segment& g, double yl, double yr,
                   double floor, const Lowest& lowest) {
  int j0, j1;
  rowsOf(field, yl, yr, &j0, &j1);
  double removed = 0;
  for (int j = j0; j <= j1; ++j) {
    double y = field.centreY(j), xl, xr;
    if (g.length > 0) {
      if (!stadiumRow(g, p.big, y, &xl, &xr)) continue;
    } else {
      double q = p.big2 - (y - g.y0) * (y - g.y0);
      if (q < 0) continue;
      xl = g.x0 - std::sqrt(q), xr = g.x0 + std::sqrt(q);
    }
    removed += cutRow(field, j, xl, xr, floor, lowest) * rowHeight(field, j);
  }
  return removed;
}

// A level move of a flat-bottomed tool: every cell in reach goes to its Z.
double cutLevelFlat(HeightField& field, const Profile& p, const Segment& g, double yl, double yr) {
  double z = std::max(g.z0, field.stock().z0);
  auto lowest = [z](double, double) { return z; };
  return cutStraight(field, p, g, yl, yr, z, lowest);
}

double cutSegment(HeightField& field, const Tool& tool, const Profile& p, const Move& m) {
  Segment g;
  g.x0 = m.from.x, g.y0 = m.from.y, g.z0 = m.from.z;
  double dx = m.to.x - m.from.x, dy = m.to.y - m.from.y, dz = m.to.z - m.from.z;
  g.length = std::sqrt(dx * dx + dy * dy);
  g.lowZ = std::min(m.from.z, m.to.z);
  double floor = std::max(g.lowZ, field.stock().z0);
  double yl = std::min(m.from.y, m.to.y) - p.big, yr = std::max(m.from.y, m.to.y) + p.big;
  if (g.length < 1e-9) {
    g.length = 0;
    g.ex = 1, g.ey = 0, g.k = 0;
    auto lowest = [&](double x, double y) { return plungeLowest(g, p, x, y); };
    return cutStraight(field, p, g, yl, yr, floor, lowest);
  }
  g.ex = dx / g.length, g.ey = dy / g.length;
  g.k = dz / g.length;
  bool flat = tool.cornerRadius <= 0;
  bool ball = p.flat <= 0;
  if (dz == 0) {
    if (flat) return cutLevelFlat(field, p, g, yl, yr);
    auto lowest = [&](double x, double y) { return levelLowest(g, p, x, y); };
    return cutStraight(field, p, g, yl, yr, floor, lowest);
  }
  if (flat) {
    auto lowest = [&](double x, double y) { return segmentLowest<0>(g, p, x, y); };
    return cutStraight(field, p, g, yl, yr, floor, lowest);
  }
  if (ball) {
    auto lowest = [&](double x, double y) { return segmentLowest<1>(g, p, x, y); };
    return cutStraight(field, p, g, yl, yr, floor, lowest);
  }
  auto lowest = [&](double x, double y) { return segmentLowest<2>(g, p, x, y); };
  return cutStraight(field, p, g, yl, yr, floor, lowest);
}

// ---- Arcs.

struct Arc {
  double cx, cy, radius;
  double z0, dz;            // Z at the start, and its change to the end
  double a0, sweep;         // the start angle and the signed sweep (rad)
  double ax, ay, bx, by;    // the ends in XY
  double sx, sy, ex, ey;    // unit vectors from the centre to the ends
  bool small;               // the sector, counter-clockwise from (sx, sy), under half a turn
};

// True when the direction (vx, vy) from the centre lies within the arc's
// angles.
inline bool inSector(const Arc& c, double vx, double vy) {
  double toStart = c.sx * vy - c.sy * vx;  // > 0: ccw of the first edge
  double toEnd = vx * c.ey - vy * c.ex;    // > 0: cw of the second edge
  if (c.small) return toStart >= 0 && toEnd >= 0;
  return !(toStart < 0 && toEnd < 0);
}

// The squared distance in XY from (x, y) to the arc.
inline double arcDistance2(const Arc& c, double x, double y) {
  double vx = x - c.cx, vy = y - c.cy;
  if (inSector(c, vx, vy)) {
    double e = std::sqrt(vx * vx + vy * vy) - c.radius;
    return e * e;
  }
  double ax = x - c.ax, ay = y - c.ay, bx = x - c.bx, by = y - c.by;
  return std::min(ax * ax + ay * ay, bx * bx + by * by);
}

// The lowest point over (x, y) of a tool along a helix: along the arc's
// parameter t in [0, 1], z0 + dz·t + H(D(t)), D the squared distance to
// the tool's axis, q² + ρ² − 2qρ·cos Δ, Δ the angle between the axis and
// the point about the centre. H is convex and rising in D, D convex in Δ
// where |Δ| <= 90°: there the sum is convex. The tool reaches beyond 90°
// only where q² + ρ² <= R²: for a ball the sum changes from convex to
// concave once there, at the root of q·ρ·x² + (R² − q² − ρ²)·x + q·ρ
// (x = cos Δ), and the rest is cut at that turn.
inline double helixLowest(const Arc& c, const Tool& tool, const Profile& p, double x, double y) {
  double vx = x - c.cx, vy = y - c.cy;
  double q2 = vx * vx + vy * vy, q = std::sqrt(q2);
  double rho = c.radius;
  double near = q2 + rho * rho - p.big2;  // > 0: reached within 90° only
  double twoQR = 2 * q * rho;
  double cmin = twoQR > 0 ? near / twoQR : (near > 0 ? 2.0 : -2.0);
  if (cmin > 1) return kNever;
  double reach = cmin <= -1 ? kPi : std::acos(cmin);  // the largest |Δ| reached
  double phi = std::atan2(vy, vx);
  auto height = [&](double t) {
    double delta = c.a0 + c.sweep * t - phi;
    double d2 = std::max(0.0, q2 + rho * rho - twoQR * std::cos(delta));
    return c.z0 + c.dz * t + lift(p, std::min(d2, p.big2));
  };
  // The pieces of t in which Δ lies in [lo, hi] (mod 2π).
  double best = kNever;
  auto pieces = [&](double lo, double hi, auto&& each) {
    double s = c.sweep;
    if (s == 0) return;
    for (int n = -2; n <= 2; ++n) {
      double t1 = (phi + lo + 2 * kPi * n - c.a0) / s;
      double t2 = (phi + hi + 2 * kPi * n - c.a0) / s;
      if (t1 > t2) std::swap(t1, t2);
      t1 = std::max(t1, 0.0), t2 = std::min(t2, 1.0);
      if (t1 <= t2) each(t1, t2);
    }
  };
  bool flat = tool.cornerRadius <= 0;
  if (flat) {
    // Z linear in t on the reached pieces: the lower of their ends.
    pieces(-reach, reach, [&](double t1, double t2) {
      best = std::min(best, c.z0 + c.dz * (c.dz > 0 ? t1 : t2));
    });
    return best;
  }
  auto convex = [&](double t1, double t2) { best = std::min(best, convexMinimum(height, t1, t2)); };
  double inner = std::min(reach, kPi / 2);
  pieces(-inner, inner, convex);
  if (reach > kPi / 2) {
    // Beyond 90°: convex up to the turn, concave after it (the lowest at
    // the concave stretch's ends).
    double turn = kPi;
    if (p.flat <= 0 && twoQR > 0) {
      double qa = q * rho, qb = p.big2 - q2 - rho * rho;
      double disc = qb * qb - 4 * qa * qa;
      if (disc >= 0) {
        double xr = (-qb + std::sqrt(disc)) / (2 * qa);  // the root in [−1, 0]
        if (xr >= -1 && xr <= 0) turn = std::acos(xr);
      }
    }
    turn = std::min(turn, reach);
    if (p.flat <= 0) {
      pieces(kPi / 2, turn, convex);
      pieces(-turn, -kPi / 2, convex);
    } else {
      // A bull nose's sum there has no such single turn to find: each of
      // eight stretches of the angles is taken as convex.
      for (int k = 0; k < 8; ++k) {
        double lo = kPi / 2 + (turn - kPi / 2) * k / 8, hi = kPi / 2 + (turn - kPi / 2) * (k + 1) / 8;
        pieces(lo, hi, convex);
        pieces(-hi, -lo, convex);
      }
    }
    auto ends = [&](double t1, double t2) { best = std::min({best, height(t1), height(t2)}); };
    if (turn < reach) {
      pieces(turn, reach, ends);
      pieces(-reach, -turn, ends);
    }
  }
  return best;
}

double cutArc(HeightField& field, const Tool& tool, const Profile& p, const Move& m) {
  Arc c;
  c.cx = m.centreX, c.cy = m.centreY, c.radius = m.radius;
  c.z0 = m.from.z, c.dz = m.to.z - m.from.z;
  c.a0 = std::atan2(m.from.y - c.cy, m.from.x - c.cx);
  double a1 = std::atan2(m.to.y - c.cy, m.to.x - c.cx);
  double sweep = a1 - c.a0;
  if (m.clockwise) {
    while (sweep > 0) sweep -= 2 * kPi;
  } else {
    while (sweep < 0) sweep += 2 * kPi;
  }
  if (sweep == 0) {
    // No turn at all: the tool stays where it is (as a straight move does).
    Move still = m;
    still.arc = false;
    return cutSegment(field, tool, p, still);
  }
  c.sweep = sweep;
  c.sx = std::cos(c.a0), c.sy = std::sin(c.a0), c.ex = std::cos(a1), c.ey = std::sin(a1);
  c.ax = c.cx + c.radius * c.sx, c.ay = c.cy + c.radius * c.sy;
  c.bx = c.cx + c.radius * c.ex, c.by = c.cy + c.radius * c.ey;
  if (m.clockwise) {
    // The same points counter-clockwise from the end.
    std::swap(c.sx, c.ex), std::swap(c.sy, c.ey);
  }
  c.small = std::fabs(sweep) < kPi;
  // The arc's box in XY: its ends and the points of the circle at 0°,
  // 90°, 180°, 270° within its angles.
  double bx0 = std::min(c.ax, c.bx), bx1 = std::max(c.ax, c.bx);
  double by0 = std::min(c.ay, c.by), by1 = std::max(c.ay, c.by);
  if (inSector(c, 1, 0)) bx1 = c.cx + c.radius;
  if (inSector(c, -1, 0)) bx0 = c.cx - c.radius;
  if (inSector(c, 0, 1)) by1 = c.cy + c.radius;
  if (inSector(c, 0, -1)) by0 = c.cy - c.radius;
  bx0 -= p.big, bx1 += p.big, by0 -= p.big, by1 += p.big;
  double lowZ = std::min(m.from.z, m.to.z);
  double floor = std::max(lowZ, field.stock().z0);
  double outer = c.radius + p.big, inner = c.radius - p.big;
  auto run = [&](const auto& lowest) {
    int j0, j1;
    rowsOf(field, by0, by1, &j0, &j1);
    double removed = 0;
    for (int j = j0; j <= j1; ++j) {
      double y = field.centreY(j), dy = y - c.cy;
      double qo = outer * outer - dy * dy;
      if (qo < 0) continue;
      double wo = std::sqrt(qo);
      double row = 0;
      if (inner > 0 && inner * inner > dy * dy) {
        double wi = std::sqrt(inner * inner - dy * dy);
        row += cutRow(field, j, std::max(bx0, c.cx - wo), std::min(bx1, c.cx - wi), floor, lowest);
        row += cutRow(field, j, std::max(bx0, c.cx + wi), std::min(bx1, c.cx + wo), floor, lowest);
      } else {
        row += cutRow(field, j, std::max(bx0, c.cx - wo), std::min(bx1, c.cx + wo), floor, lowest);
      }
      removed += row * rowHeight(field, j);
    }
    return removed;
  };
  if (c.dz == 0) {
    double z = m.from.z;
    if (tool.cornerRadius <= 0) {
      double zc = std::max(z, field.stock().z0);
      return run([&](double x, double y) { return arcDistance2(c, x, y) <= p.big2 ? zc : kNever; });
    }
    return run([&](double x, double y) {
      double d2 = arcDistance2(c, x, y);
      return d2 <= p.big2 ? z + lift(p, d2) : kNever;
    });
  }
  return run([&](double x, double y) { return helixLowest(c, tool, p, x, y); });
}

}  // namespace

double cutMove(HeightField& field, const Tool& tool, const Move& move) {
  // A move wholly above the stock cuts nothing; nor does one to or from
  // beyond the doubles, which has no place.
  if (std::min(move.from.z, move.to.z) >= field.stock().z1) return 0;
  double sum = move.from.x + move.from.y + move.from.z + move.to.x + move.to.y + move.to.z;
  if (move.arc) sum += move.centreX + move.centreY + move.radius;
  if (!std::isfinite(sum)) return 0;
  Profile p;
  p.big = tool.diameter / 2;
  p.r = std::clamp(tool.cornerRadius, 0.0, p.big);
  p.flat = p.big - p.r;
  p.big2 = p.big * p.big;
  if (move.arc && move.radius > 0) return cutArc(field, tool, p, move);
  return cutSegment(field, tool, p, move);
}

}  // namespace trajecta::cut
