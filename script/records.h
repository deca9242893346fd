// The records of the drawing script. The converter notes each record, with
// the values it shows, as it decides it; formatRecord makes its text, every
// record's in this one place, maybe later and on another thread.
#pragma once

#include "engine/point.h"
#include "script/number_format.h"

namespace trajecta {

class ScriptStream;

// The kinds of record, each with the fields of ScriptRecord it uses.
enum class RecordKind : unsigned char {
  kText,          // text: a fixed text of the script
  kToolLayer,     // tool, count
  kToolColour,    // tool
  kChainOpen,     // at
  kChainPoint,    // at, block
  kChainReopen,   // at, block
  kChainRestart,  // at, block, zeroFilled
  kArc,           // at (the start), endX, endY, radius, block, text (the gap)
};

// One record of the script as noted, before its text is made.
struct ScriptRecord {
  RecordKind kind = RecordKind::kText;
  bool zeroFilled = false;
  int tool = 0;
  int count = 0;
  long long block = 0;
  Point3 at{};
  double endX = 0;
  double endY = 0;
  double radius = 0;
  const char* text = "";
};

// Room for the stored text of any one record.
constexpr long kRecordTextSize = 6 * kFixedTextSize + 300;

// Writes the stored text of `record` (a CR before every LF) to `out`; gives
// its length.
// REQUIRES: `out` has room for kRecordTextSize bytes; a kText's text or an
// arc's gap is one of the texts of the functions below.
long formatRecord(const ScriptRecord& record, char* out);

// (command "_LAYER" "_MAKE" "1" "_SET" "1" "")
void writeDefaultLayer(ScriptStream& out);
// (command "_COLOR" "white")
void writeWhiteColour(ScriptStream& out);
// (command "_LAYER" "_NEW" "t<tool>_<count>" "_SET" "t<tool>_<count>" "")
void writeToolLayer(ScriptStream& out, int tool, int count);
// (command "_COLOR" "<tool>")
void writeToolColour(ScriptStream& out, int tool);
// (command "_LINE" and the first point, without a comment.
void writeChainOpen(ScriptStream& out, const Point3& from);
// One point of the running LINE command, commented with the block.
void writeChainPoint(ScriptStream& out, const Point3& at, long long block);
// (command "_LINE" and its first point, commented with `block`.
void writeChainReopen(ScriptStream& out, const Point3& from, long long block);
// (command "_LINE" with an extra CR, and its first point with three
// decimals, commented with `block` plain or zero-filled.
void writeChainRestart(ScriptStream& out, const Point3& at, long long block, bool zeroFilled);
// The empty string that ends the points of a LINE command, and its ")".
void writeChainClose(ScriptStream& out);
// (command "_ARC" start "_E" end "_R" radius), `gap` the spaces after "_E".
// REQUIRES: `gap` is a text of at most 8 characters that lives as long as
// the stream.
void writeArcRecord(ScriptStream& out, const Point3& start, double endX, double endY,
                    double radius, long long block, const char* gap);
// One of the fixed lines of the script's frame.
// REQUIRES: `text` lives as long as the stream and has at most 100 characters.
void writeFrameText(ScriptStream& out, const char* text);

}  // namespace trajecta
