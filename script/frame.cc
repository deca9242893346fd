// The beginning and the end of the drawing script: one function v that
// draws the path, then its call and a zoom to the whole drawing.
#include "engine/converter.h"
#include "script/records.h"

namespace trajecta {

void Converter::writePrologue() {
  writeFrameText(script, "(defun v()\n");
  writeFrameText(script, "(setvar \"cmdecho\" 0)\n");
  writeFrameText(script, "(command \"_UCS\" \"3\" \"0,0,0\" \"1,0,0\" \"0,1,0\")\n");
}

void Converter::writeEpilogue() {
  if (rules->balancedLines ? lineOpen == 1 : mode == kStraight) closeLine();
  writeFrameText(script, "\n)\n");
  writeFrameText(script, "(command (v))\n");
  writeFrameText(script, "(command \"_Zoom\" \"_All\")\n");
}

}  // namespace trajecta
