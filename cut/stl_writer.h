// The stock as the program leaves it, as a binary STL in millimetres.
#pragma once

#include "cut/height_field.h"
#include "platform/text_io.h"

namespace trajecta::cut {

// Writes the solid that the height field describes: a top face over each
// cell at its height, vertical walls between cells of different heights
// and around the border, the bottom face at the stock's bottom; a cell cut
// down to the bottom is a hole through it. The surface is closed (every
// edge shared by exactly two facets), wound outward (counter-clockwise
// seen from outside), without T-junctions; flat regions of one height
// are merged into large facets. Gives false when a store failed; flushes.
bool writeStl(const HeightField& field, TextOutput& out);

}  // namespace trajecta::cut
