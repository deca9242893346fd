/*
 * Packs each event of the drawing into one Record and adds it to the stream, which passes it to
 * the writers in the order of these calls. Fields not named in an initialiser keep their defaults,
 * and add() itself stamps blockIndex, so only the caller's `block` is passed here. The stream must
 * have begun; a call that fills a batch may also write it out before returning.
 */
#include "engine/records.h"

#include "engine/record_stream.h"

namespace trajecta {

void writeDefaultLayer(RecordStream& out) { out.add({.kind = RecordKind::kDefaultLayer}); }

void writeWhiteColour(RecordStream& out) { out.add({.kind = RecordKind::kWhiteColour}); }

void writeToolLayer(RecordStream& out, int tool, int count) {
  out.add({.kind = RecordKind::kToolLayer, .tool = tool, .count = count});
}

void writeToolColour(RecordStream& out, int tool) {
  out.add({.kind = RecordKind::kToolColour, .tool = tool});
}

void writeChainOpen(RecordStream& out, const Point3& from) {
  out.add({.kind = RecordKind::kChainOpen, .at = from});
}

void writeChainPoint(RecordStream& out, const Point3& at, long long block) {
  out.add({.kind = RecordKind::kChainPoint, .block = block, .at = at});
}

void writeChainReopen(RecordStream& out, const Point3& from, long long block) {
  out.add({.kind = RecordKind::kChainReopen, .block = block, .at = from});
}

void writeChainRestart(RecordStream& out, const Point3& at, long long block) {
  out.add({.kind = RecordKind::kChainRestart, .block = block, .at = at});
}

void writeChainClose(RecordStream& out) { out.add({.kind = RecordKind::kChainClose}); }

void writeArcRecord(RecordStream& out, const Point3& start, double endX, double endY,
                    double radius, long long block, bool clockwise) {
  // Designated initialisers must follow the order in which Record declares its fields. The end has
  // no Z here; only the start carries one.
  out.add({.kind = RecordKind::kArc,
           .clockwise = clockwise,
           .block = block,
           .at = start,
           .endX = endX,
           .endY = endY,
           .radius = radius});
}

// The kind is passed on unchecked and is all the record holds, so it must be one that needs no
// other field.
void writeFrame(RecordStream& out, RecordKind prologueOrEpilogue) { out.add({.kind = prologueOrEpilogue}); }

void writeNotDrawn(RecordStream& out, const Point3& at, long long block, NotDrawnReason reason) {
  out.add({.kind = RecordKind::kNotDrawn, .reason = reason, .block = block, .at = at});
}

void writeLeftOut(RecordStream& out, const Point3& from, const Point3& to, long long block) {
  // The end is spread over endX, endY and endZ, beside the start in `at`.
  out.add({.kind = RecordKind::kLeftOut, .block = block, .at = from, .endX = to.x, .endY = to.y, .endZ = to.z});
}

}  // namespace trajecta
