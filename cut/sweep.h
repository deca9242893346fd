// What one move of the tool cuts from the stock.
#pragma once

#include "cut/height_field.h"
#include "cut/tool.h"
#include "engine/point.h"

namespace trajecta::cut {

// A move of the tool's tip, in mm in the stock's frame: straight from
// `from` to `to`, or, when `arc`, along the circle of `radius` about
// (centreX, centreY) in the XY plane, from the angle of `from` to the angle
// of `to`, clockwise or not, the shorter of the two ways never asked for:
// the turning direction decides (the same angle at both ends is no turn).
// Z goes linearly along the move (a helix where an arc's ends differ in Z).
struct Move {
  Point3 from, to;
  bool arc = false;
  double centreX = 0, centreY = 0, radius = 0;
  bool clockwise = false;
};

// Lowers every cell whose centre the tool's lower surface passes over to
// the lowest height that surface reaches there during the move, kept
// within the stock's bottom and top; gives the volume this move removed,
// in mm³ (each cell's lowering times its area).
// The lowest height is reckoned at each centre exactly, not from samples
// along the path. Only the cells within the tool's radius of the move are
// visited; nothing is allocated.
// REQUIRES: tool.diameter > 0, 0 <= tool.cornerRadius <= tool.diameter / 2.
double cutMove(HeightField& field, const Tool& tool, const Move& move);

}  // namespace trajecta::cut
