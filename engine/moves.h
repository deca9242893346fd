// The tool's moves: what every block that moves makes the tool do, as the
// reader has it, for a writer that follows the tool rather than the
// drawing (the cut). Each block that moves takes the tool from the reader's
// position before the block to the one after it, the moves the drawing
// leaves out included (a tool change's own, a dwell's Y or Z): straight,
// or, for a block in arc mode in the XY plane, along the arc the drawing
// draws for such a block (its radius from I and J, its turning direction,
// the shorter way), straight again where the drawing can draw no arc (its
// ends one point, a radius too short for the chord) and for arcs in the XZ
// or YZ plane. The tool of a move is the T word in force as the reader has
// it with colours by tool, whether or not colours are asked for: a T word
// takes effect at the block that would carry the tool change (the block
// itself when it moves, else the next block that moves and is not a
// dwell), and that block's move is made by the new tool. Tool 0 is the one
// before the first T word.
//
// Noted only when the front end asks (ConverterSetup::findMoves), as records of
// their own (RecordKind::kMove, and kMovePlace after the move of a tool
// change, a dwell or a G0 block, or of every block with
// ConverterSetup::findMovePlaces); the drawing's writers pass them over.
#pragma once

#include "engine/point.h"
#include "engine/records.h"

namespace trajecta {

// What a block's move is besides a move: bits of ToolMove::kinds.
enum MoveKind : int {
  kMoveToolChange = 1,  // the block carries a tool change
  kMoveDwell = 2,       // a G4 block's Y or Z
  kMoveRapid = 4,       // the block has a G0, which the reader draws as a feed
};

// One move of the tool's tip, in mm, in the program's coordinates.
struct ToolMove {
  Point3 from;
  Point3 to;
  // An arc in the XY plane about (centreX, centreY), from the angle of
  // `from` to the angle of `to` the shorter way, turning clockwise or not;
  // Z goes linearly along it.
  bool arc = false;
  double centreX = 0;
  double centreY = 0;
  double radius = 0;
  bool clockwise = false;
  int tool = 0;
  int kinds = 0;        // MoveKind bits
  long long block = 0;  // the block's N as the reader has it
  int blockIndex = 0;   // counted from 0, as records' are
};

// Where the block of a move stands in the program, for a note about it.
struct MovePlace {
  long long line = 1;  // 1-based
  int column = 0;      // 0-based byte offset of the block in its line
  int size = 0;        // the block's bytes, its line feed left out
  bool numbered = false;  // an N word read by the block or one before it
};

// The move of a kMove record.
// REQUIRES: r.kind == RecordKind::kMove.
ToolMove toolMoveOf(const Record& r);
// The place of a kMovePlace record.
// REQUIRES: r.kind == RecordKind::kMovePlace.
MovePlace movePlaceOf(const Record& r);

// The records themselves: the move from `from` to `to` (an arc where
// `radius` > 0), and the place of its block.
void writeMove(RecordStream& out, const Point3& from, const Point3& to, double radius, bool clockwise, int tool,
               int kinds, long long block);
void writeMovePlace(RecordStream& out, const MovePlace& place);

}  // namespace trajecta
