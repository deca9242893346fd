// Straight moves: one running LINE command, a point per block, closed
// before arcs and tool changes and reopened after them.
#include "engine/converter.h"
#include "engine/records.h"

namespace trajecta {

void Converter::closeLine() {
  writeChainClose(records_);
  lineOpen = false;
}

void Converter::beginLine() {
  if (rules_->balancedLines && lineOpen) closeLine();
  lineOpen = true;
}

void Converter::openFirstChain() {
  beginLine();
  writeChainOpen(records_, previous);
  writeChainPoint(records_, current, blockNumber);
  firstMove = false;
}

void Converter::writeStraightMove() {
  if (firstMove) {
    openFirstChain();
    return;
  }
  // A point outside a LINE command would never be drawn, so a straight move
  // with none open reopens one, even when no G word broke the chain.
  if (chainBroken || (rules_->balancedLines && !lineOpen)) {
    beginLine();
    writeChainReopen(records_, previous, blockNumber - 1LL);
    reopenAfterArc = false;
  }
  writeChainPoint(records_, current, blockNumber);
}

}  // namespace trajecta
