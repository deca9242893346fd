// Taking the words of one block into the converter, and acting on its G
// words.
#include <cstring>

#include "engine/converter.h"
#include "engine/word_reader.h"

namespace trajecta {

using namespace address;

// Axis words are increments, summed here: with a unitScale of 0.01, a word of 250 moves the
// position by 2.5.
void Converter::readAxis(float value, float& raw, double& step, double& position) {
  raw = value;
  step = double(raw) * unitScale;
  position += step;
}

void Converter::parseBlock(char* text) {
  xMissing = yMissing = zMissing = false;
  dwellSeen = 0;
  BlockWords words;
  int gNumbers[kMaxGWords];
  readWords(text, words, gNumbers);
  takeWords(words, gNumbers);
  // Cut only now, since readWords needs the G words that the cut hides.
  if (char* g = std::strchr(text, 'G')) *g = '\0';
}

void Converter::takeWords(const BlockWords& words, const int* gNumbers) {
  auto has = [read = words.read](Letter l) { return (read >> l & 1) != 0; };
  const float* lengths = words.lengths;
  const int* integers = words.integers;
  if (has(kN)) blockNumber = integers[kN - kN];
  // A missing axis keeps its position; its step becomes 0, so that a G4 in the block takes nothing
  // back.
  if (has(kX)) readAxis(lengths[kX], rawX, lastStep.x, current.x); else xMissing = true, lastStep.x = 0;
  if (has(kY)) readAxis(lengths[kY], rawY, lastStep.y, current.y); else yMissing = true, lastStep.y = 0;
  if (has(kZ)) readAxis(lengths[kZ], rawZ, lastStep.z, current.z); else zMissing = true, lastStep.z = 0;
  arcI = 0;
  if (has(kI)) rawI = lengths[kI], arcI = double(rawI) * unitScale;
  arcJ = 0;
  if (has(kJ)) rawJ = lengths[kJ], arcJ = double(rawJ) * unitScale;
  if (colourByTool_) {
    toolWord = 0;
    if (has(kT)) toolWord = pendingTool = integers[kT - kN];
  }
  // The G words are acted on after the others, in the order of the line.
  for (int k = 0; k < words.gCount; ++k) {
    gNumber = gNumbers[k];
    actOnG();
  }
}

void Converter::actOnG() {
  switch (gNumber) {
    case 1:
      // G1 breaks the chain when it ends an arc mode; repeated in straight mode, it clears the
      // mark.
      chainBroken = mode != kStraight;
      mode = kStraight;
      break;
    case 2:
    case 3:
      if (mode == kStraight) {
        chainBroken = true;
        reopenAfterArc = true;
      } else {
        chainBroken = false;
      }
      mode = gNumber;
      break;
    case 4:
      // The X of a G4 is a dwell time, but takeWords has already added it as a move: 500 at 0.01
      // put 5 on current.x, which comes off here.
      current.x = current.x - lastStep.x;
      dwellSeen = 4;
      break;
    case kPlaneXy:
    case kPlaneXz:
    case kPlaneYz:
      plane = gNumber;
      break;
    default:
      break;
  }
}

}  // namespace trajecta
