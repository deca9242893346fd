// The stock as a grid of heights: what is left of it over each cell.
#pragma once

#include <vector>

#include "cut/stock.h"

namespace trajecta::cut {

// Cells of `cell` mm over the stock's X and Y, row after row (j along Y,
// i along X): cell (i, j) spans x0 + i·cell .. x0 + (i+1)·cell, its last
// column and row cut short at the stock's edge; its height is the one at
// its centre, x0 + (i+0.5)·cell, y0 + (j+0.5)·cell. Heights start at the
// stock's top. The memory is taken once, at construction.
class HeightField {
 public:
  // True when a grid of `cell` mm over the stock has at most `maxCells`
  // cells (and cell > 0).
  static bool fits(const Stock& stock, double cell, long long maxCells);
  // The count of cells along X and along Y of such a grid.
  static long long countAlong(double length, double cell);

  // REQUIRES: fits(stock, cell, a count the caller can hold).
  HeightField(const Stock& stock, double cell);

  const Stock& stock() const { return stock_; }
  double cell() const { return cell_; }
  int nx() const { return nx_; }
  int ny() const { return ny_; }
  double centreX(int i) const { return stock_.x0 + (i + 0.5) * cell_; }
  double centreY(int j) const { return stock_.y0 + (j + 0.5) * cell_; }
  // The cell's edges along X (edgeX(i) .. edgeX(i+1)), the last at x1;
  // likewise along Y.
  double edgeX(int i) const { return i >= nx_ ? stock_.x1 : stock_.x0 + i * cell_; }
  double edgeY(int j) const { return j >= ny_ ? stock_.y1 : stock_.y0 + j * cell_; }
  // The cell's area in mm², its last column and row cut short.
  double area(int i, int j) const { return (edgeX(i + 1) - edgeX(i)) * (edgeY(j + 1) - edgeY(j)); }

  double height(int i, int j) const { return heights_[index(i, j)]; }
  void setHeight(int i, int j, double z) { heights_[index(i, j)] = z; }
  // Row j's nx() heights.
  double* row(int j) { return heights_.data() + index(0, j); }
  const double* row(int j) const { return heights_.data() + index(0, j); }
  // All the heights, row after row (nx() · ny()).
  const double* data() const { return heights_.data(); }

  // The stock as it was: every height back at the top.
  void reset();

 private:
  long long index(int i, int j) const { return (long long)j * nx_ + i; }

  Stock stock_;
  double cell_;
  int nx_;
  int ny_;
  std::vector<double> heights_;
};

}  // namespace trajecta::cut
