// Tool changes: a layer of its own for every use of a tool, coloured by the
// tool number.
#include <climits>

#include "engine/converter.h"
#include "engine/records.h"

namespace trajecta {

void Converter::writeToolChange() {
  // A straight chain running when the tool changes is restarted at the end
  // of the tool-change block.
  bool restart = mode == kStraight && !firstMove;
  if (rules_->balancedLines ? lineOpen : restart) closeLine();
  int tool = pendingTool;
  if (tool >= 1 && tool <= 99) {
    int count = toolLayerCounters[tool];
    writeToolLayer(records_, tool, count);
    writeToolColour(records_, tool);
    if (count < INT_MAX) toolLayerCounters[tool] = count + 1;
  } else {
    writeDefaultLayer(records_);
    writeWhiteColour(records_);
  }
  if (restart) {
    beginLine();
    writeChainRestart(records_, current, blockNumber);
  }
}

}  // namespace trajecta
