// Straight moves: one running LINE command, a point per block, closed
// before arcs and tool changes and reopened after them.
#include "engine/converter.h"
#include "script/records.h"

namespace trajecta {

void Converter::closeLine() {
  writeChainClose(script);
  lineOpen = 0;
}

void Converter::beginLine() {
  if (rules->balancedLines && lineOpen == 1) closeLine();
  lineOpen = 1;
}

void Converter::openFirstChain() {
  beginLine();
  writeChainOpen(script, previous);
  writeChainPoint(script, current, blockNumber);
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
    writeChainReopen(script, previous, blockNumber - 1LL);
    reopenAfterArc = 0;
  }
  writeChainPoint(script, current, blockNumber);
}

}  // namespace trajecta
