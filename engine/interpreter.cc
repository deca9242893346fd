// The run loop and the decision of what each block draws.
#include "engine/converter.h"
#include "engine/records.h"

namespace trajecta {

void Converter::run() {
  startScript();
  convertBlocks();
}

void Converter::startScript() {
  current = {double(startPoint.x), double(startPoint.y), double(startPoint.z)};
  previous = current;
  records.begin();
  writePrologue();
}

void Converter::convertBlocks() {
  blocks.begin(*inputFile);
  for (const BlockStream::Batch* batch; (batch = blocks.next()) != nullptr;) {
    for (int k = 0; k < batch->count; ++k) {
      const BlockWords& words = batch->words[k];
      records.atBlock(blocksRead++);
      reportText = batch->text[k];
      takeWords(words, batch->gNumbers.get() + words.gFirst);
      reportResult(processBlock());
      xMissing = yMissing = zMissing = dwellSeen = 0;
    }
  }
  blocks.finish();
  reportText = "";
  writeEpilogue();
  records.finish();
}

int Converter::processBlock() {
  if (xMissing == 1 && yMissing == 1 && zMissing == 1) return kDealtWith;
  if (dwellSeen == 4) {
    dwellSeen = 0;
    return kDealtWith;
  }
  if (firstMove == 1 && pendingTool == 0) writeDefaultLayer(records);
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
    writeNotDrawn(records, previous, blockNumber,
                  code == kArcInXz ? NotDrawnReason::kArcInXz : NotDrawnReason::kArcInYz);
    if (!rules->offPlaneArcEndsAsDrawn) return code;
    reportResult(code);
  }
  previous = current;
  chainBroken = 0;
  return kDealtWith;
}

}  // namespace trajecta
