// The tool's moves: noted by the converter block by block, as records,
// and the arcs they follow.
#include "engine/moves.h"

#include <cmath>
#include <cstring>

#include "engine/arc_units.h"
#include "engine/converter.h"
#include "engine/record_stream.h"

namespace trajecta {

ToolMove toolMoveOf(const Record& r) {
  ToolMove m;
  m.from = r.at;
  m.to = {r.endX, r.endY, r.endZ};
  m.tool = r.tool;
  m.kinds = r.count;
  m.block = r.block;
  m.blockIndex = r.blockIndex;
  if (r.radius > 0) {
    m.arc = true;
    m.radius = r.radius;
    m.clockwise = r.clockwise;
    // The centre on the left of the chord for a counter-clockwise arc, on
    // its right for a clockwise one: the shorter way either way. The
    // radius may fall a rounding short of half the chord, which the
    // drawing's decimals still draw: a half circle then.
    double dx = m.to.x - m.from.x, dy = m.to.y - m.from.y;
    double chord = std::hypot(dx, dy);
    double half = chord / 2;
    double rise = r.radius > half ? std::sqrt(r.radius - half) * std::sqrt(r.radius + half) : 0;
    double side = r.clockwise ? -rise : rise;
    m.centreX = (m.from.x + m.to.x) / 2 - dy / chord * side;
    m.centreY = (m.from.y + m.to.y) / 2 + dx / chord * side;
  }
  return m;
}

MovePlace movePlaceOf(const Record& r) {
  return {.line = r.block, .column = r.count, .size = r.tool, .numbered = r.clockwise};
}

void writeMove(RecordStream& out, const Point3& from, const Point3& to, double radius, bool clockwise, int tool,
               int kinds, long long block) {
  out.add({.kind = RecordKind::kMove,
           .clockwise = clockwise,
           .tool = tool,
           .count = kinds,
           .block = block,
           .at = from,
           .endX = to.x,
           .endY = to.y,
           .radius = radius,
           .endZ = to.z});
}

void writeMovePlace(RecordStream& out, const MovePlace& place) {
  out.add({.kind = RecordKind::kMovePlace,
           .clockwise = place.numbered,
           .tool = place.size,
           .count = place.column,
           .block = place.line});
}

Converter::ToolStep Converter::readToolStep(const BlockWords& words, const int* gNumbers) {
  ToolStep step;
  bool dwell = dwellSeen == 4;
  step.moves = dwell ? !yMissing || !zMissing : !(xMissing && yMissing && zMissing);
  // As the reader takes a T word with colours by tool: the last one read
  // waits for the next block that moves and is not a dwell; a T0 takes
  // back one waiting.
  if ((words.read & kToolWordRead) != 0) movePending_ = words.integers[1];
  if (step.moves && !dwell && movePending_ != 0) {
    moveTool_ = movePending_;
    movePending_ = 0;
    step.kinds |= kMoveToolChange;
  }
  if (dwell) step.kinds |= kMoveDwell;
  for (int k = 0; k < words.gCount; ++k)
    if (gNumbers[k] == 0) step.kinds |= kMoveRapid;
  // The radius as the arc's block draws it, taken before the arc's
  // drawing spends I and J.
  step.arc = !dwell && mode != kStraight && plane == kPlaneXy;
  if (step.arc) step.radius = std::sqrt(std::fabs(arcI) * std::fabs(arcI) + std::fabs(arcJ) * std::fabs(arcJ));
  return step;
}

void Converter::noteMove(const ToolStep& step, const BlockStream::Batch& batch, int k) {
  bool arc = step.arc && arcDrawable(blockStart.x, blockStart.y, current.x, current.y, step.radius);
  writeMove(records_, blockStart, current, arc ? step.radius : 0, mode == kClockwise, moveTool_, step.kinds,
            blockNumber);
  ++moveRecords_;
  if (step.kinds == 0 && !findMovePlaces_) return;
  const BlockStart& start = batch.starts[k];
  int size = int(std::strlen(batch.text[k]));
  if (size > 0 && batch.text[k][size - 1] == '\n') --size;
  writeMovePlace(records_, {.line = start.line, .column = start.column, .size = size, .numbered = numbered_});
  ++moveRecords_;
}

}  // namespace trajecta
