// The beginning and the end of the drawing script: one function v that
// draws the path, then its call and a zoom to the whole drawing.
#include "engine/converter.h"
#include "script/records.h"

namespace trajecta {

void Converter::writePrologue() {
  outputFile->write("(defun v()\n");
  outputFile->write("(setvar \"cmdecho\" 0)\n");
  outputFile->write("(command \"_UCS\" \"3\" \"0,0,0\" \"1,0,0\" \"0,1,0\")\n");
}

void Converter::writeEpilogue() {
  if (rules->balancedLines ? lineOpen == 1 : mode == kStraight) closeLine();
  outputFile->write("\n)\n");
  outputFile->write("(command (v))\n");
  outputFile->write("(command \"_Zoom\" \"_All\")\n");
}

}  // namespace trajecta
