// The records of a drawing: what the converter decides each block draws,
// noted with the values it shows, in the order of the drawing script. The
// writers (the AutoLISP script, the DXF, the preview) make their text of
// the same records, so that their drawings cannot differ.
#pragma once

#include "engine/point.h"

namespace trajecta {

class RecordStream;

// The kinds of record, each with the fields of Record it uses.
enum class RecordKind : unsigned char {
  kPrologue,      // the beginning of the script
  kEpilogue,      // the end of the script, after the last LINE command is closed
  kDefaultLayer,  // layer "1" made and set
  kWhiteColour,   // the colour set to white
  kToolLayer,     // tool, count: layer t<tool>_<count> made and set
  kToolColour,    // tool: the colour set to the tool's number
  kChainOpen,     // at: a LINE command begun at the start of the path
  kChainPoint,    // at, block: the next point of the running LINE command
  kChainReopen,   // at, block: a LINE command begun again after arcs
  kChainRestart,  // at, block: a LINE command begun after a tool change
  kChainClose,    // the running LINE command ended
  kArc,           // at (the start), endX, endY, radius, block, clockwise
  kNotDrawn,      // at (where the path was), block, reason: a block drawing nothing
  // at (from), endX, endY, endZ (to), block: a move the drawing leaves out
  // (a tool change's own, a dwell's Y or Z, an arc's in the XZ or YZ plane,
  // a full circle's block), from the reader's position before the block
  // to after it; noted only when notes are looked for (engine/notes.h),
  // and drawn by none of the script, the DXF and the figures.
  kLeftOut,
  // at (from), endX, endY, endZ (to), radius (an arc's, 0 for a straight
  // move), clockwise, tool, count (MoveKind bits), block: the move the
  // tool makes for a block that moves (engine/moves.h, toolMoveOf); noted
  // only when moves are asked for, and drawn by no writer of the drawing.
  kMove,
  // block (the line), count (the column), tool (the block's size),
  // clockwise (numbered): where the block of the kMove record before it
  // stands (movePlaceOf): after the move of a tool change, a dwell or a
  // G0 block, or after every move where the front end asks.
  kMovePlace,
};

// Why a block that would draw draws nothing.
enum class NotDrawnReason : unsigned char {
  kFullCircle,  // an arc that ends where it starts
  kArcInXz,     // an arc in the XZ plane (G18)
  kArcInYz,     // an arc in the YZ plane (G19)
};

// One record as noted. Plain data, copied into batches by the thousand.
struct Record {
  RecordKind kind = RecordKind::kPrologue;
  bool clockwise = false;  // an arc noted for G2, whose start is the block's end
  NotDrawnReason reason = NotDrawnReason::kFullCircle;
  int tool = 0;
  int count = 0;
  // The block that noted it, counted from 0 in the order the blocks are
  // read (set by the stream; held at its largest beyond 2^31 blocks).
  int blockIndex = 0;
  long long block = 0;  // its number N, as the script's comments show it
  Point3 at{};
  double endX = 0;
  double endY = 0;
  double radius = 0;
  double endZ = 0;
};

// (command "_LAYER" "_MAKE" "1" "_SET" "1" "")
void writeDefaultLayer(RecordStream& out);
// (command "_COLOR" "white")
void writeWhiteColour(RecordStream& out);
// (command "_LAYER" "_NEW" "t<tool>_<count>" "_SET" "t<tool>_<count>" "")
void writeToolLayer(RecordStream& out, int tool, int count);
// (command "_COLOR" "<tool>")
void writeToolColour(RecordStream& out, int tool);
// (command "_LINE" and the first point, without a comment.
void writeChainOpen(RecordStream& out, const Point3& from);
// One point of the running LINE command, commented with the block.
void writeChainPoint(RecordStream& out, const Point3& at, long long block);
// (command "_LINE" and its first point, commented with `block`.
void writeChainReopen(RecordStream& out, const Point3& from, long long block);
// (command "_LINE" with an extra CR, and its first point with three
// decimals, commented with `block`.
void writeChainRestart(RecordStream& out, const Point3& at, long long block);
// The empty string that ends the points of a LINE command, and its ")".
void writeChainClose(RecordStream& out);
// (command "_ARC" start "_E" end "_R" radius), for G2 (`clockwise`) or G3.
void writeArcRecord(RecordStream& out, const Point3& start, double endX, double endY,
                    double radius, long long block, bool clockwise);
// The beginning or the end of the script.
void writeFrame(RecordStream& out, RecordKind prologueOrEpilogue);
// A block that draws nothing for `reason`, the path standing `at`.
void writeNotDrawn(RecordStream& out, const Point3& at, long long block, NotDrawnReason reason);
// The move of `block` from `from` to `to`, which the drawing leaves out.
void writeLeftOut(RecordStream& out, const Point3& from, const Point3& to, long long block);
// Where a kLeftOut record's move ends.
inline Point3 leftOutEnd(const Record& r) { return {r.endX, r.endY, r.endZ}; }

}  // namespace trajecta
