// The beginning and the end of the drawing script: one function v that
// draws the path, then its call and a zoom to the whole drawing.
#include "engine/converter.h"
#include "engine/records.h"

namespace trajecta {

void Converter::writePrologue() { writeFrame(records, RecordKind::kPrologue); }

void Converter::writeEpilogue() {
  if (rules->balancedLines ? lineOpen == 1 : mode == kStraight) closeLine();
  writeFrame(records, RecordKind::kEpilogue);
}

}  // namespace trajecta
