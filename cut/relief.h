// The height field as a picture: a shaded relief, lit from one side and
// coloured by depth.
#pragma once

#include "cut/height_field.h"

namespace trajecta::cut {

// The colours of the picture, 0xRRGGBB.
struct ReliefColours {
  unsigned top = 0xd8cfc0;     // the stock's uncut top
  unsigned deep = 0x1f5f8b;    // the deepest cut, just above the bottom
  unsigned hole = 0x202020;    // a cell cut through to the bottom
};

// Writes one RGB pixel (3 bytes) for each cell, the rows from the highest
// Y down (as a picture is seen with Y up), into `rgb`: the cell's colour
// runs from `top` at the stock's top to `deep` near its bottom, shaded by
// the slope of the surface there to a light from the north-west, 45°
// high; a hole is `hole`.
// REQUIRES: rgb has room for 3 · nx · ny bytes.
void shadeRelief(const HeightField& field, unsigned char* rgb, const ReliefColours& colours = {});

}  // namespace trajecta::cut
