#include "cut/relief.h"

#include <algorithm>
#include <cmath>

namespace trajecta::cut {

void shadeRelief(const HeightField& field, unsigned char* rgb, const ReliefColours& colours) {
  const Stock& s = field.stock();
  int nx = field.nx(), ny = field.ny();
  double depth = s.z1 - s.z0, cell = field.cell();
  // The light's direction, toward it: from the north-west, 45° up.
  const double lx = -0.5, ly = 0.5, lz = std::sqrt(0.5);
  // A flat face's shade, so that an uncut top shows its own colour.
  const double flat = lz;
  auto channel = [](unsigned c, int shift) { return double((c >> shift) & 0xff); };
  auto at = [&](int i, int j) { return field.height(std::clamp(i, 0, nx - 1), std::clamp(j, 0, ny - 1)); };
  for (int j = 0; j < ny; ++j) {
    unsigned char* out = rgb + size_t(ny - 1 - j) * nx * 3;
    for (int i = 0; i < nx; ++i, out += 3) {
      double h = field.height(i, j);
      if (h <= s.z0) {
        out[0] = (unsigned char)(colours.hole >> 16), out[1] = (unsigned char)(colours.hole >> 8);
        out[2] = (unsigned char)colours.hole;
        continue;
      }
      // The surface's normal from the heights about the cell.
      double gx = (at(i + 1, j) - at(i - 1, j)) / (2 * cell);
      double gy = (at(i, j + 1) - at(i, j - 1)) / (2 * cell);
      double n = std::sqrt(gx * gx + gy * gy + 1);
      double lit = std::max(0.0, (-gx * lx - gy * ly + lz) / n);
      double shade = 0.35 + 0.65 * lit / flat;
      double t = std::clamp((s.z1 - h) / depth, 0.0, 1.0);
      for (int c = 0; c < 3; ++c) {
        int shift = 16 - 8 * c;
        double base = channel(colours.top, shift) * (1 - t) + channel(colours.deep, shift) * t;
        out[c] = (unsigned char)std::clamp(std::lround(base * shade), 0L, 255L);
      }
    }
  }
}

}  // namespace trajecta::cut
