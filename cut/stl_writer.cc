#include "cut/stl_writer.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace trajecta::cut {
namespace {

struct Vec {
  double x, y, z;
};

// Facets counted first (count mode), then written.
class Facets {
 public:
  explicit Facets(TextOutput* out) : out_(out) {}
  void triangle(const Vec& a, const Vec& b, const Vec& c) {
    ++count_;
    if (out_ == nullptr) return;
    double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    Vec n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (len > 0) n = {n.x / len, n.y / len, n.z / len};
    char record[50];
    put(record, 0, n);
    put(record, 12, a);
    put(record, 24, b);
    put(record, 36, c);
    record[48] = record[49] = 0;
    out_->writeStored(record, 50);
  }
  uint32_t count() const { return count_; }

 private:
  static void put(char* record, int at, const Vec& v) {
    float f[3] = {float(v.x), float(v.y), float(v.z)};
    for (int k = 0; k < 3; ++k) {
      uint32_t bits;
      std::memcpy(&bits, &f[k], 4);
      for (int b = 0; b < 4; ++b) record[at + 4 * k + b] = char((bits >> (8 * b)) & 0xff);
    }
  }
  TextOutput* out_;
  uint32_t count_ = 0;
};

// The height of cell (i, j), the bottom outside the grid.
double heightAt(const HeightField& f, int i, int j) {
  if (i < 0 || j < 0 || i >= f.nx() || j >= f.ny()) return f.stock().z0;
  return f.height(i, j);
}

// The heights of the four cells about grid corner (i, j) strictly between
// lo and hi, ascending; gives their count.
int splits(const HeightField& f, int i, int j, double lo, double hi, double* out) {
  double h[4] = {heightAt(f, i - 1, j - 1), heightAt(f, i, j - 1), heightAt(f, i - 1, j), heightAt(f, i, j)};
  std::sort(h, h + 4);
  int n = 0;
  for (double z : h)
    if (z > lo && z < hi && (n == 0 || out[n - 1] != z)) out[n++] = z;
  return n;
}

// A vertical wall from corner a to corner b (seen from outside, a on the
// left), from lo up to hi, its sides split at the heights the corners'
// other faces use.
void wall(Facets& facets, const HeightField& f, int ai, int aj, int bi, int bj, double lo, double hi) {
  double left[6], right[6];
  int nl = 0, nr = 0;
  left[nl++] = lo;
  nl += splits(f, ai, aj, lo, hi, left + nl);
  left[nl++] = hi;
  right[nr++] = lo;
  nr += splits(f, bi, bj, lo, hi, right + nr);
  right[nr++] = hi;
  double ax = f.edgeX(ai), ay = f.edgeY(aj), bx = f.edgeX(bi), by = f.edgeY(bj);
  int l = 0, r = 0;
  while (l + 1 < nl || r + 1 < nr) {
    if (r + 1 < nr && (l + 1 >= nl || right[r + 1] <= left[l + 1])) {
      facets.triangle({ax, ay, left[l]}, {bx, by, right[r]}, {bx, by, right[r + 1]});
      ++r;
    } else {
      facets.triangle({ax, ay, left[l]}, {bx, by, right[r]}, {ax, ay, left[l + 1]});
      ++l;
    }
  }
}

void emit(Facets& facets, const HeightField& f) {
  double z0 = f.stock().z0;
  for (int j = 0; j < f.ny(); ++j) {
    for (int i = 0; i < f.nx(); ++i) {
      double h = f.height(i, j);
      if (h <= z0) continue;
      double xa = f.edgeX(i), xb = f.edgeX(i + 1), ya = f.edgeY(j), yb = f.edgeY(j + 1);
      facets.triangle({xa, ya, h}, {xb, ya, h}, {xb, yb, h});
      facets.triangle({xa, ya, h}, {xb, yb, h}, {xa, yb, h});
      facets.triangle({xa, ya, z0}, {xb, yb, z0}, {xb, ya, z0});
      facets.triangle({xa, ya, z0}, {xa, yb, z0}, {xb, yb, z0});
      // Walls where this cell stands above its neighbour, facing it.
      double south = heightAt(f, i, j - 1), east = heightAt(f, i + 1, j);
      double north = heightAt(f, i, j + 1), west = heightAt(f, i - 1, j);
      if (south < h) wall(facets, f, i, j, i + 1, j, south, h);
      if (east < h) wall(facets, f, i + 1, j, i + 1, j + 1, east, h);
      if (north < h) wall(facets, f, i + 1, j + 1, i, j + 1, north, h);
      if (west < h) wall(facets, f, i, j + 1, i, j, west, h);
    }
  }
}

}  // namespace

bool writeStl(const HeightField& field, TextOutput& out) {
  Facets counting(nullptr);
  emit(counting, field);
  char header[84] = "binary STL, millimetres";
  uint32_t n = counting.count();
  for (int b = 0; b < 4; ++b) header[80 + b] = char((n >> (8 * b)) & 0xff);
  out.writeStored(header, 84);
  Facets writing(&out);
  emit(writing, field);
  return out.flush();
}

}  // namespace trajecta::cut
