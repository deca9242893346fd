// The run loop and the decision of what each block draws.
#include <cstring>

#include "engine/converter.h"
#include "script/records.h"

namespace trajecta {

namespace {

// Copies one block text into another, whole: a copy of fixed size costs
// less than finding the terminator first.
void copyText(char* to, const char* from) { std::memcpy(to, from, kBlockTextSize); }

}  // namespace

void Converter::run() {
  startScript();
  convertBlocks();
}

void Converter::startScript() {
  current = {double(startPoint.x), double(startPoint.y), double(startPoint.z)};
  previous = current;
  writePrologue();
}

void Converter::convertBlocks() {
  blockLine = inputFile->readLine(blockText) ? blockText : nullptr;
  if (blockLine != nullptr) copyText(reportText, blockText);
  nextLine = inputFile->readLine(nextText) ? nextText : nullptr;
  while (blockLine != nullptr) {
    parseBlock(blockText);
    reportResult(processBlock());
    if (nextLine != nullptr) {
      copyText(blockText, nextText);
      copyText(reportText, blockText);
      xMissing = yMissing = zMissing = dwellSeen = 0;
    } else {
      blockLine = nullptr;
    }
    nextLine = inputFile->readLine(nextText) ? nextText : nullptr;
  }
  writeEpilogue();
}

int Converter::processBlock() {
  if (xMissing == 1 && yMissing == 1 && zMissing == 1) return kDealtWith;
  if (dwellSeen == 4) {
    dwellSeen = 0;
    return kDealtWith;
  }
  if (firstMove == 1 && pendingTool == 0) writeDefaultLayer(*outputFile);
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
