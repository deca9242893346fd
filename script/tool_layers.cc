// Tool changes: a layer of its own for every use of a tool, coloured by the
// tool number.
#include <climits>

#include "engine/converter.h"
#include "script/records.h"

namespace trajecta {

void Converter::writeToolChange() {
  // A straight chain running when the tool changes is restarted at the end
  // of the tool-change block.
  bool restart = mode == kStraight && firstMove != 1;
  if (rules->balancedLines ? lineOpen == 1 : restart) closeLine();
  int tool = pendingTool;
  if (tool >= 1 && tool <= 99) {
    int count = toolLayerCounters[tool];
    writeToolLayer(script, tool, count);
    writeToolColour(script, tool);
    if (count < INT_MAX) toolLayerCounters[tool] = count + 1;
  } else {
    writeDefaultLayer(script);
    writeWhiteColour(script);
  }
  if (restart) {
    beginLine();
    writeChainRestart(script, current, blockNumber, rules->restartCommentZeroFilled);
  }
}

}  // namespace trajecta
