#include "cut/stl_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace trajecta::cut {
namespace {

// How the solid is made of the grid.
//
// The top is cut into rectangles of cells of one height (greedily, row by
// row); a grid corner that is a corner of any rectangle is a vertex of
// every face through it, so that no vertex of one facet lies on an edge of
// another. Walls stand on the rectangles' sides between such vertices,
// from the lower neighbour up to the higher, their upright edges split at
// the heights of every cell about the corner. The bottom is each
// rectangle again at the stock's bottom; cells at the bottom are holes,
// like the outside of the grid.
//
// Where two diagonal cells both stand above the other two (a saddle), four
// walls would share one upright edge: the corner is moved apart, a point
// a little into each of the two lower cells, the two higher ones meeting
// along the short diagonal between them; every edge then has two facets.

struct Vec {
  double x, y, z;
};

class Facets {
 public:
  explicit Facets(TextOutput* out) : out_(out) {}
  void triangle(const Vec& a, const Vec& b, const Vec& c) {
    ++count_;
    if (out_ == nullptr) return;
    // Readers work the normal out in floats from the first vertex: from
    // the corner between the two shorter sides, a needle of a facet (a
    // wall between heights a few micrometres apart) keeps its direction.
    double la = dist2(b, c), lb = dist2(c, a), lc = dist2(a, b);
    if (lb > la && lb >= lc) return put(b, c, a);
    if (lc > la && lc > lb) return put(c, a, b);
    put(a, b, c);
  }
  uint32_t count() const { return count_; }

 private:
  static double dist2(const Vec& p, const Vec& q) {
    double x = float(p.x) - double(float(q.x)), y = float(p.y) - double(float(q.y)), z = float(p.z) - double(float(q.z));
    return x * x + y * y + z * z;
  }
  void put(const Vec& a, const Vec& b, const Vec& c) {
    float v[12];
    float ax = float(a.x), ay = float(a.y), az = float(a.z);
    float bx = float(b.x), by = float(b.y), bz = float(b.z);
    float cx = float(c.x), cy = float(c.y), cz = float(c.z);
    double ux = double(bx) - ax, uy = double(by) - ay, uz = double(bz) - az;
    double vx = double(cx) - ax, vy = double(cy) - ay, vz = double(cz) - az;
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (len > 0) nx /= len, ny /= len, nz /= len;
    float f[12] = {float(nx), float(ny), float(nz), ax, ay, az, bx, by, bz, cx, cy, cz};
    std::memcpy(v, f, sizeof v);
    char record[50];
    for (int k = 0; k < 12; ++k) {
      uint32_t bits;
      std::memcpy(&bits, &v[k], 4);
      for (int b = 0; b < 4; ++b) record[4 * k + b] = char((bits >> (8 * b)) & 0xff);
    }
    record[48] = record[49] = 0;
    out_->writeStored(record, 50);
  }

  TextOutput* out_;
  uint32_t count_ = 0;
};

// The quadrants about a grid corner, counter-clockwise from the south-west;
// the cell of quadrant q about corner (i, j) is (i + kDi[q], j + kDj[q]).
enum { kSW, kSE, kNE, kNW };
constexpr int kDi[4] = {-1, 0, 0, -1};
constexpr int kDj[4] = {-1, -1, 0, 0};
constexpr int kSx[4] = {-1, 1, 1, -1};
constexpr int kSy[4] = {-1, -1, 1, 1};

// A point of the faces: grid corner (i, j), or, at a saddle, the point a
// little into the corner's quadrant q (q < 0: the corner itself).
struct Spot {
  int i, j, q;
};

class Solid {
 public:
  explicit Solid(const HeightField& f)
      : f_(f),
        nx_(f.nx()),
        ny_(f.ny()),
        z0_(float(f.stock().z0)),
        heights_(size_t(nx_) * ny_),
        corners_(size_t(nx_ + 1) * (ny_ + 1), 0) {
    // In the precision of the file: heights that it cannot tell apart are
    // one flat face.
    // A cut within rounding of the top or the bottom is none, or a hole.
    const double z0 = f.stock().z0, z1 = f.stock().z1, near = 1e-9 * (1 + std::fabs(z0) + std::fabs(z1));
    for (int j = 0; j < ny_; ++j) {
      for (int i = 0; i < nx_; ++i) {
        double h = f.height(i, j);
        h = h <= z0 + near ? z0 : h >= z1 - near ? z1 : h;
        heights_[size_t(j) * nx_ + i] = std::max(z0_, float(h));
      }
    }
    double far = std::max({std::fabs(f.stock().x0), std::fabs(f.stock().x1), std::fabs(f.stock().y0),
                           std::fabs(f.stock().y1)});
    // Well within a cell, well beyond the spacing of floats there.
    shift_ = std::min(f.cell() / 4, std::max(f.cell() / 1024, far * 4e-6));
    rectangles([&](int i0, int j0, int i1, int j1) {
      flag(i0, j0), flag(i1 + 1, j0), flag(i1 + 1, j1 + 1), flag(i0, j1 + 1);
    });
    // A saddle's walls lean toward its moved points over one cell only:
    // the corners a cell away along its four sides are vertices too.
    for (int j = 1; j < ny_; ++j)
      for (int i = 1; i < nx_; ++i)
        if (saddle(i, j) >= 0) flag(i - 1, j), flag(i + 1, j), flag(i, j - 1), flag(i, j + 1);
  }

  void emit(Facets& facets) {
    rectangles([&](int i0, int j0, int i1, int j1) { rectangle(facets, i0, j0, i1, j1); });
    // The diagonal walls of the saddles, between their two higher cells.
    for (int j = 1; j < ny_; ++j) {
      for (int i = 1; i < nx_; ++i) {
        int low = saddle(i, j);
        if (low < 0) continue;
        int h1 = (low + 1) % 4, h2 = (low + 3) % 4;  // the two higher quadrants
        float a = quadrantHeight(i, j, h1), b = quadrantHeight(i, j, h2);
        if (a == b) continue;
        int high = a > b ? h1 : h2;
        // Walk with the higher cell on the left: from the point in the
        // quadrant after it to the one before it (counter-clockwise).
        Spot from{i, j, (high + 1) % 4}, to{i, j, (high + 3) % 4};
        wall(facets, from, to, std::min(a, b), std::max(a, b));
      }
    }
  }

 private:
  float height(int i, int j) const {
    if (i < 0 || j < 0 || i >= nx_ || j >= ny_) return z0_;
    return heights_[size_t(j) * nx_ + i];
  }
  float quadrantHeight(int i, int j, int q) const { return height(i + kDi[q], j + kDj[q]); }
  void flag(int i, int j) { corners_[size_t(j) * (nx_ + 1) + i] |= 1; }
  bool flagged(int i, int j) const { return corners_[size_t(j) * (nx_ + 1) + i] & 1; }

  // The lower quadrant of a saddle at corner (i, j) whose quadrants q and
  // q + 2 both stand below the other two (the one of the pair with the
  // lower index), or -1.
  int saddle(int i, int j) const {
    float sw = height(i - 1, j - 1), se = height(i, j - 1), ne = height(i, j), nw = height(i - 1, j);
    if (std::max(sw, ne) < std::min(se, nw)) return kSW;
    if (std::max(se, nw) < std::min(sw, ne)) return kSE;
    return -1;
  }
  static bool lowAt(int q, int low) { return low >= 0 && (q == low || q == (low + 2) % 4); }

  Vec at(const Spot& s, double z) const {
    double x = f_.edgeX(s.i), y = f_.edgeY(s.j);
    if (s.q >= 0) x += kSx[s.q] * shift_, y += kSy[s.q] * shift_;
    return {x, y, z};
  }

  // The heights of the faces through a spot strictly between lo and hi,
  // ascending; gives their count.
  int splits(const Spot& s, float lo, float hi, float* out) const {
    float h[4];
    int n = 0;
    for (int q = 0; q < 4; ++q) {
      // A saddle's point touches its own quadrant and the two higher ones.
      if (s.q >= 0 && q == (s.q + 2) % 4) continue;
      // In order as they come (four at most).
      float z = quadrantHeight(s.i, s.j, q);
      int m = n++;
      for (; m > 0 && h[m - 1] > z; --m) h[m] = h[m - 1];
      h[m] = z;
    }
    int k = 0;
    for (int m = 0; m < n; ++m)
      if (h[m] > lo && h[m] < hi && (k == 0 || out[k - 1] != h[m])) out[k++] = h[m];
    return k;
  }

  // An upright wall from spot a to spot b, seen from outside with a on the
  // left, from lo up to hi.
  void wall(Facets& facets, const Spot& a, const Spot& b, float lo, float hi) const {
    float left[6], right[6];
    int nl = 0, nr = 0;
    left[nl++] = lo;
    nl += splits(a, lo, hi, left + nl);
    left[nl++] = hi;
    right[nr++] = lo;
    nr += splits(b, lo, hi, right + nr);
    right[nr++] = hi;
    int l = 0, r = 0;
    while (l + 1 < nl || r + 1 < nr) {
      if (r + 1 < nr && (l + 1 >= nl || right[r + 1] <= left[l + 1])) {
        facets.triangle(at(a, left[l]), at(b, right[r]), at(b, right[r + 1]));
        ++r;
      } else {
        facets.triangle(at(a, left[l]), at(b, right[r]), at(a, left[l + 1]));
        ++l;
      }
    }
  }

  // Calls each(i0, j0, i1, j1) for the rectangles of one height that cover
  // the cells above the bottom, found greedily: a row's run, then as many
  // rows below it as have the same run.
  template <class Each>
  void rectangles(const Each& each) {
    std::vector<unsigned char> taken(size_t(nx_) * ny_, 0);
    for (int j = 0; j < ny_; ++j) {
      for (int i = 0; i < nx_; ++i) {
        size_t k = size_t(j) * nx_ + i;
        float h = heights_[k];
        if (taken[k] || h <= z0_) continue;
        int i1 = i;
        while (i1 + 1 < nx_ && !taken[k + (i1 + 1 - i)] && heights_[k + (i1 + 1 - i)] == h) ++i1;
        int j1 = j;
        for (;;) {
          if (j1 + 1 >= ny_) break;
          size_t row = size_t(j1 + 1) * nx_;
          bool same = true;
          for (int m = i; m <= i1 && same; ++m) same = !taken[row + m] && heights_[row + m] == h;
          if (!same) break;
          ++j1;
        }
        for (int jj = j; jj <= j1; ++jj) std::memset(&taken[size_t(jj) * nx_ + i], 1, size_t(i1 - i + 1));
        each(i, j, i1, j1);
      }
    }
  }

  // The rectangle's outline counter-clockwise: each corner on it that is
  // a vertex once, a saddle's corner as its one or two points.
  void outline(int i0, int j0, int i1, int j1) {
    spots_.clear();
    // The sides: their first corner, the step along them, their length,
    // and the rectangle's quadrant about that corner.
    struct Side {
      int i, j, di, dj, n, own;
    };
    const Side sides[4] = {
        {i0, j0, 1, 0, i1 - i0 + 1, kNE},
        {i1 + 1, j0, 0, 1, j1 - j0 + 1, kNW},
        {i1 + 1, j1 + 1, -1, 0, i1 - i0 + 1, kSW},
        {i0, j1 + 1, 0, -1, j1 - j0 + 1, kSE},
    };
    for (const Side& side : sides) {
      // At a saddle where the rectangle is low, its own point; where it is
      // high, the points in the quadrants across the side it arrives by
      // and the side it leaves by.
      int low = saddle(side.i, side.j);
      if (low < 0) {
        spots_.push_back({side.i, side.j, -1});
      } else if (lowAt(side.own, low)) {
        spots_.push_back({side.i, side.j, side.own});
      } else {
        spots_.push_back({side.i, side.j, (side.own + 1) % 4});
        spots_.push_back({side.i, side.j, (side.own + 3) % 4});
      }
      for (int m = 1; m < side.n; ++m) {
        int i = side.i + side.di * m, j = side.j + side.dj * m;
        if (flagged(i, j)) spots_.push_back({i, j, -1});
      }
    }
  }

  void rectangle(Facets& facets, int i0, int j0, int i1, int j1) {
    float h = height(i0, j0);
    outline(i0, j0, i1, j1);
    size_t n = spots_.size();
    // Walls down to each lower neighbour, on every stretch from one spot
    // to the next but a saddle's diagonal (emit's).
    rebuildAcross(i0, j0, i1, j1);
    for (size_t k = 0; k < n; ++k) {
      const Spot& a = spots_[k];
      const Spot& b = spots_[(k + 1) % n];
      if (a.i == b.i && a.j == b.j) continue;  // a saddle's diagonal
      float below = stretchHeight_[k];
      if (below < h) wall(facets, a, b, below, h);
    }
    polygon(facets, h, false);
    polygon(facets, z0_, true);
  }

  // The height across each stretch spots_[k] .. spots_[k + 1].
  void rebuildAcross(int i0, int j0, int i1, int j1) {
    size_t n = spots_.size();
    stretchHeight_.assign(n, z0_);
    for (size_t k = 0; k < n; ++k) {
      const Spot& a = spots_[k];
      const Spot& b = spots_[(k + 1) % n];
      if (a.i == b.i && a.j == b.j) continue;
      // The cell across: just outside the rectangle, beside the stretch's
      // middle.
      double mi = 0.5 * (a.i + b.i), mj = 0.5 * (a.j + b.j);
      int ci, cj;
      if (a.j == b.j) {
        ci = int(std::floor(mi));
        cj = a.j == j0 ? j0 - 1 : j1 + 1;
      } else {
        cj = int(std::floor(mj));
        ci = a.i == i0 ? i0 - 1 : i1 + 1;
      }
      stretchHeight_[k] = height(ci, cj);
    }
  }

  // The outline as a face at height z, wound counter-clockwise seen from
  // above, or from below when `down`: a fan from a corner whose sides hold
  // no other vertex, else from the middle.
  void polygon(Facets& facets, float z, bool down) {
    size_t n = spots_.size();
    points_.resize(n);
    for (size_t k = 0; k < n; ++k) points_[k] = at(spots_[k], z);
    auto tri = [&](const Vec& a, const Vec& b, const Vec& c) {
      if (down) facets.triangle(a, c, b);
      else facets.triangle(a, b, c);
    };
    auto straight = [&](size_t a, size_t b, size_t c) {
      const Vec &p = points_[a % n], &q = points_[b % n], &r = points_[c % n];
      return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) == 0;
    };
    for (size_t k = 0; k < n; ++k) {
      if (straight(k + n - 2, k + n - 1, k) || straight(k, k + 1, k + 2)) continue;
      for (size_t m = 1; m + 1 < n; ++m) tri(points_[k], points_[(k + m) % n], points_[(k + m + 1) % n]);
      return;
    }
    Vec c{0, 0, z};
    for (const Vec& p : points_) c.x += p.x / double(n), c.y += p.y / double(n);
    for (size_t k = 0; k < n; ++k) tri(c, points_[k], points_[(k + 1) % n]);
  }

  const HeightField& f_;
  int nx_, ny_;
  float z0_;
  double shift_;
  std::vector<float> heights_;
  std::vector<unsigned char> corners_;
  std::vector<Spot> spots_;
  std::vector<float> stretchHeight_;
  std::vector<Vec> points_;
};

}  // namespace

bool writeStl(const HeightField& field, TextOutput& out) {
  Solid solid(field);
  Facets counting(nullptr);
  solid.emit(counting);
  char header[84] = {};
  std::memcpy(header, "binary STL of the stock as cut, millimetres", 43);
  uint32_t n = counting.count();
  for (int b = 0; b < 4; ++b) header[80 + b] = char((n >> (8 * b)) & 0xff);
  out.writeStored(header, 84);
  Facets writing(&out);
  solid.emit(writing);
  return out.flush();
}

}  // namespace trajecta::cut
