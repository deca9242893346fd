#include "cut/height_field.h"

#include <algorithm>
#include <cmath>

namespace trajecta::cut {

long long HeightField::countAlong(double length, double cell) {
  // A side that is a whole count of cells to within rounding is that count,
  // not one more sliver of a cell.
  double n = std::ceil(length / cell - 1e-9);
  return n < 1 ? 1 : (long long)n;
}

bool HeightField::fits(const Stock& stock, double cell, long long maxCells) {
  if (!(cell > 0) || !(stock.x1 > stock.x0) || !(stock.y1 > stock.y0)) return false;
  double nx = std::ceil((stock.x1 - stock.x0) / cell - 1e-9);
  double ny = std::ceil((stock.y1 - stock.y0) / cell - 1e-9);
  // In doubles first: a tiny cell must not overflow the count.
  if (!(std::max(nx, 1.0) * std::max(ny, 1.0) <= double(maxCells))) return false;
  return countAlong(stock.x1 - stock.x0, cell) * countAlong(stock.y1 - stock.y0, cell) <= maxCells;
}

HeightField::HeightField(const Stock& stock, double cell)
    : stock_(stock),
      cell_(cell),
      nx_(int(countAlong(stock.x1 - stock.x0, cell))),
      ny_(int(countAlong(stock.y1 - stock.y0, cell))),
      heights_(size_t(nx_) * size_t(ny_), stock.z1) {}

void HeightField::reset() { std::fill(heights_.begin(), heights_.end(), stock_.z1); }

}  // namespace trajecta::cut
