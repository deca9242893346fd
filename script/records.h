// The records of the drawing script, each written in this one place. Every
// \n is stored as CR LF by the TextOutput.
#pragma once

#include "engine/converter.h"
#include "platform/text_io.h"

namespace trajecta {

// (command "_LAYER" "_MAKE" "1" "_SET" "1" "")
void writeDefaultLayer(TextOutput& out);
// (command "_COLOR" "white")
void writeWhiteColour(TextOutput& out);
// (command "_LAYER" "_NEW" "t<tool>_<count>" "_SET" "t<tool>_<count>" "")
void writeToolLayer(TextOutput& out, int tool, int count);
// (command "_COLOR" "<tool>")
void writeToolColour(TextOutput& out, int tool);
// (command "_LINE" and the first point, without a comment.
void writeChainOpen(TextOutput& out, const Point3& from);
// One point of the running LINE command, commented with the block.
void writeChainPoint(TextOutput& out, const Point3& at, long long block);
// (command "_LINE" and its first point, commented with `block`.
void writeChainReopen(TextOutput& out, const Point3& from, long long block);
// (command "_LINE" with an extra CR, and its first point with three
// decimals, commented with `block` plain or zero-filled.
void writeChainRestart(TextOutput& out, const Point3& at, long long block, bool zeroFilled);
// The empty string that ends the points of a LINE command, and its ")".
void writeChainClose(TextOutput& out);
// (command "_ARC" start "_E" end "_R" radius), `gap` the spaces after "_E".
void writeArcRecord(TextOutput& out, const Point3& start, double endX, double endY,
                    double radius, long long block, const char* gap);

}  // namespace trajecta
