// Arcs in the XY plane: one ARC command each, given by its two ends and
// its radius.
#include <cmath>

#include "engine/converter.h"
#include "engine/records.h"

namespace trajecta {

namespace {

// A difference that is not a number counts as zero.
bool isZero(double d) { return d == 0 || std::isnan(d); }

}  // namespace

int Converter::writeArc() {
  double radius = std::sqrt(std::fabs(arcI) * std::fabs(arcI) + std::fabs(arcJ) * std::fabs(arcJ));
  if (rules_->balancedLines ? lineOpen : chainBroken) closeLine();
  if (isZero(current.x - previous.x) && isZero(current.y - previous.y)) {
    writeNotDrawn(records_, previous, blockNumber, NotDrawnReason::kFullCircle);
    return kFullCircle;
  }
  if (mode == kClockwise) {
    // The clockwise arc from previous to current, given from its end.
    writeArcRecord(records_, current, previous.x, previous.y, radius, blockNumber, true);
  } else {
    writeArcRecord(records_, {previous.x, previous.y, current.z}, current.x, current.y, radius,
                   blockNumber, false);
  }
  arcI = 0;
  arcJ = 0;
  return kDealtWith;
}

}  // namespace trajecta
