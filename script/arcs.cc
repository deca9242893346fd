// Arcs in the XY plane: one ARC command each, given by its two ends and
// its radius.
#include <cmath>

#include "engine/converter.h"
#include "script/records.h"

namespace trajecta {

namespace {

// A difference that is not a number counts as zero.
bool isZero(double d) { return d == 0 || std::isnan(d); }

}  // namespace

int Converter::writeArc() {
  double radius = std::sqrt(std::fabs(arcI) * std::fabs(arcI) + std::fabs(arcJ) * std::fabs(arcJ));
  if (rules->balancedLines ? lineOpen == 1 : chainBroken == 1) closeLine();
  if (isZero(current.x - previous.x) && isZero(current.y - previous.y)) return kFullCircle;
  if (mode == kClockwise) {
    // The clockwise arc from previous to current, given from its end.
    writeArcRecord(script, current, previous.x, previous.y, radius, blockNumber,
                   rules->clockwiseArcGap);
  } else {
    writeArcRecord(script, {previous.x, previous.y, current.z}, current.x, current.y, radius,
                   blockNumber, rules->counterClockwiseArcGap);
  }
  arcI = 0;
  arcJ = 0;
  return kDealtWith;
}

}  // namespace trajecta
