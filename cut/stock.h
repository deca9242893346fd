// The block of material the program cuts.
#pragma once

namespace trajecta::cut {

// A box in millimetres, in the program's coordinates.
// REQUIRES (of the users): x0 < x1, y0 < y1, z0 < z1 (bottom below top).
struct Stock {
  double x0, y0, z0, x1, y1, z1;
};

}  // namespace trajecta::cut
