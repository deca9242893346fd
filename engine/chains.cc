// Straight moves: one running LINE command, a point per block, closed
// before arcs and tool changes and reopened after them.
#include "engine/converter.h"
#include "engine/records.h"

namespace trajecta {

void Converter::closeLine() {
  writeChainClose(records);
  lineOpen = 0;
}

void Converter::beginLine() {
  if (rules->balancedLines && lineOpen == 1) closeLine();
  lineOpen = 1;
}

void Converter::openFirstChain() {
  beginLine();
  writeChainOpen(records, previous);
  writeChainPoint(records, current, blockNumber);
  firstMove = 0;
}

void Converter::writeStraightMove() {
  if (firstMove == 1) {
    openFirstChain();
    return;
  }
  // A point outside a LINE command would never be drawn, so a straight move
  // with none open reopens one, even when no G word broke the chain.
  if (chainBroken == 1 || (rules->balancedLines && lineOpen == 0)) {
    beginLine();
    writeChainReopen(records, previous, blockNumber - 1LL);
    reopenAfterArc = 0;
  }
  writeChainPoint(records, current, blockNumber);
}

}  // namespace trajecta
