// The beginning and the end of the drawing script: one function v that
// draws the path, then its call and a zoom to the whole drawing.
#include "engine/converter.h"
#include "engine/records.h"

namespace trajecta {

void Converter::writePrologue() { writeFrame(records_, RecordKind::kPrologue); }

void Converter::writeEpilogue() {
  if (rules_->balancedLines ? lineOpen : mode == kStraight) closeLine();
  writeFrame(records_, RecordKind::kEpilogue);
}

}  // namespace trajecta
