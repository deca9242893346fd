// The run loop and the decision of what each block draws.
#include "engine/converter.h"
#include "script/records.h"

namespace trajecta {

void Converter::run() {
  startScript();
  convertBlocks();
}

void Converter::startScript() {
  current = {double(startPoint.x), double(startPoint.y), double(startPoint.z)};
  previous = current;
  script.begin(*outputFile);
  writePrologue();
}

void Converter::convertBlocks() {
  blocks.begin(*inputFile);
  for (const BlockStream::Batch* batch; (batch = blocks.next()) != nullptr;) {
    for (int k = 0; k < batch->count; ++k) {
      const BlockWords& words = batch->words[k];
      reportText = batch->text[k];
      takeWords(words, batch->gNumbers.get() + words.gFirst);
      reportResult(processBlock());
      xMissing = yMissing = zMissing = dwellSeen = 0;
    }
  }
  blocks.finish();
  reportText = "";
  writeEpilogue();
  script.finish();
}

int Converter::processBlock() {
  if (xMissing == 1 && yMissing == 1 && zMissing == 1) return kDealtWith;
  if (dwellSeen == 4) {
    dwellSeen = 0;
    return kDealtWith;
  }
  if (firstMove == 1 && pendingTool == 0) writeDefaultLayer(script);
  if (pendingTool != 0) {
    writeToolChange();
    if (firstMove == 1) {
      openFirstChain();
      previous = current;
    }
    pendingTool = 0;
    return kDealtWith;
  }
  if (mode == kStraight) {
    writeStraightMove();
  } else if (plane == kPlaneXy) {
    reportResult(writeArc());
  } else {
    int code = plane == kPlaneXz ? kArcInXz : kArcInYz;
    if (!rules->offPlaneArcEndsAsDrawn) return code;
    reportResult(code);
  }
  previous = current;
  chainBroken = 0;
  return kDealtWith;
}

}  // namespace trajecta
